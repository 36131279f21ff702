/*
 * Places the gallery view beside the tile and turns its signals into page turns, opened windows
 * and peeks. A hover starts a single-shot timer, whose timeout builds a peek panel with a capture
 * of its own; dismissPeek() undoes both. m_hoveredWindowID and m_peek hold the current state, and
 * late timer or capture callbacks are checked against them before they act.
 */
#include "DockWindowPreviewPanel.h"

#include "DockGalleryView.h"
#include "DockWindowCapture.h"
#include "DockWindowGallery.h"
#include "DockWindowPeekPanel.h"
#include "DockWindowThumbnail.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// All four edges count as inside, so a pointer at exactly x plus width is still held.
bool holds(const QRectF& frame, QPointF p)
{
    return p.x() >= frame.x() && p.x() <= frame.x() + frame.width() && p.y() >= frame.y() &&
           p.y() <= frame.y() + frame.height();
}

} // namespace

// The bridge is computed from m_frame, so m_frame must stay declared before m_bridge.
DockWindowPreviewPanel::DockWindowPreviewPanel(DockWindowGallery* gallery, const QRectF& iconFrame,
                                               const DockHoverLocation& location, TurnPage turnPage, Open open)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_gallery(gallery), m_location(location), m_frame(location.panelFrame(gallery->size(), iconFrame)),
      m_bridge(location.bridge(iconFrame, m_frame)), m_view(new DockGalleryView(gallery, this)),
      m_peekTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("windowPreviewPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // Only the widget gets the converted frame; m_frame stays in AppKit coordinates for
    // containsPointer().
    setGeometry(location.topLeftFrame(m_frame).toRect());
    m_view->move(0, 0);
    m_peekTimer->setSingleShot(true);
    m_peekTimer->setInterval(peekDelayMilliseconds);
    connect(m_view, &DockGalleryView::turnPage, this, [turnPage](int step) {
        if (turnPage)
            turnPage(step);
    });
    connect(m_view, &DockGalleryView::open, this, [this, open](int windowID, int tabID) {
        if (!open || windowID < 0 || windowID >= m_gallery->windows().size())
            return;
        // A copy, so the record handed on stays valid whatever the callback does to the gallery.
        const DockPreviewWindow window = m_gallery->windows().at(windowID);
        std::optional<DockPreviewTab> tab;
        // Matched by id, not by index, because tab ids can have gaps. Without a match the window
        // opens with no tab chosen.
        for (const DockPreviewTab& candidate : window.tabs) {
            if (candidate.id == tabID)
                tab = candidate;
        }
        open(window, tab);
    });
    connect(m_view, &DockGalleryView::hover, this, [this](int windowID, bool inside) {
        if (windowID >= 0 && windowID < m_gallery->windows().size())
            hover(m_gallery->windows().at(windowID), inside);
    });
}

DockWindowPreviewPanel::~DockWindowPreviewPanel()
{
    // The peek is a top-level widget without a parent, so Qt does not delete it along with the
    // panel.
    delete m_peek;
}

bool DockWindowPreviewPanel::containsPointer(QPointF point) const
{
    return isVisible() && (holds(m_frame, point) || holds(m_bridge, point));
}

void DockWindowPreviewPanel::present()
{
    show();
    raise();
}

void DockWindowPreviewPanel::hover(const DockPreviewWindow& window, bool inside)
{
    if (!inside) {
        // Only the current card's leave counts. If the pointer enters card 2 before the leave of
        // card 1 arrives, that late leave must not end the hover of card 2.
        if (m_hoveredWindowID == window.id)
            dismissPeek();
        return;
    }
    if (m_hoveredWindowID == window.id)
        return;
    dismissPeek();
    if (!window.window)
        return;
    m_hoveredWindowID = window.id;
    const int id = window.id;
    // Drops the connection of the previous hover. Otherwise hovering cards 2, 5 and 2 again would
    // leave two live handlers for 2 and build two peeks.
    m_peekTimer->disconnect();
    connect(m_peekTimer, &QTimer::timeout, this, [this, id] {
        if (isVisible() && m_hoveredWindowID == id)
            showPeek(m_gallery->windows().at(id));
    });
    m_peekTimer->start();
}

void DockWindowPreviewPanel::showPeek(const DockPreviewWindow& window)
{
    if (!window.window)
        return;
    const QRect frame = window.window->frame.toRect();
    if (frame.isEmpty())
        return;
    bool onScreen = false;
    // Touching one screen is enough; a frame outside all of them gets no peek.
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->geometry().intersects(frame);
    if (!onScreen)
        return;
    m_peek = new DockWindowPeekPanel(frame);
    DockWindowPeekPanel* peek = m_peek;
    const auto display = [this, peek](const QImage& image) {
        // The peek is deleted later, not at once, so a picture can still arrive after dismissal or
        // for an earlier peek; it is ignored.
        if (m_peek != peek || image.isNull())
            return;
        peek->setImage(image);
        if (!peek->isVisible()) {
            peek->show();
            // Showing the peek may put it above the gallery, so the panel is raised again.
            raise();
        }
    };
    // The card's picture first, until the peek's own stream (or its still) has one.
    DockWindowThumbnail* thumbnail = m_gallery->thumbnail(window.id);
    display(thumbnail->image());
    // A child of the peek: dismissPeek() finds it there, and it is destroyed with the peek.
    auto* capture = new DockWindowCapture(*window.window, peekMaximumDimension, peek);
    // A still only while the peek has nothing to show yet.
    capture->setStill(peekStillDelayMilliseconds, [peek] { return !peek->isVisible(); });
    connect(thumbnail, &DockWindowThumbnail::changed, peek, [capture, thumbnail, display] {
        // Once the capture has a picture, the card's updates must no longer replace it.
        if (!capture->hasImage())
            display(thumbnail->image());
    });
    connect(capture, &DockWindowCapture::imageChanged, peek, display);
    // A stream that ends takes the peek with it; a failure ends a peek that shows nothing yet.
    connect(capture, &DockWindowCapture::streamEnded, this, [this, peek] {
        if (m_peek == peek)
            dismissPeek();
    });
    connect(capture, &DockWindowCapture::failed, this, [this, peek] {
        if (m_peek == peek && !peek->isVisible())
            dismissPeek();
    });
    // Started after the connections are made, so that no early signal is missed.
    capture->start();
}

// May be called with no peek shown; it then just ends a pending hover.
void DockWindowPreviewPanel::dismissPeek()
{
    m_hoveredWindowID.reset();
    m_peekTimer->stop();
    if (m_peek) {
        if (auto* capture = m_peek->findChild<DockWindowCapture*>())
            capture->stop();
        m_peek->hide();
        // Deletion is deferred because this can run inside a signal of the capture, which the peek
        // owns.
        m_peek->deleteLater();
        m_peek = nullptr;
    }
}
