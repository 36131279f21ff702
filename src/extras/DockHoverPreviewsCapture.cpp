// The capture half of DockHoverPreviews: listing the hovered app's windows, the gallery panel, the live pictures
// of the visible cards and the raise of a clicked card.
#include "DockHoverPreviews.h"
#include "DockPreviewLog.h"
#include "DockWindowCapture.h"
#include "DockWindowGallery.h"
#include "DockWindowPreviewPanel.h"
#include "DockWindowRaise.h"
#include "DockWindowThumbnail.h"
#include "platform/Background.h"

#include <QPointer>

void DockHoverPreviews::startCapture(const RunningApplications::Application& app, const QRectF& iconFrame,
                                     const DockHoverLocation& location)
{
    Q_EMIT captureStarted(app);
    // Each capture gets a new flag. Setting an old one back to false would revive a cancelled job
    // that still holds it.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_captureCancelled = cancelled;
    // Copied on the main thread, so the pool thread never reads m_lister while setWindowLister
    // replaces it.
    const WindowLister lister = m_lister;
    const auto pid = static_cast<qint32>(app.processIdentifier);
    inBackground(
        this, [lister, pid, cancelled] { return lister(pid, [cancelled] { return cancelled->load(); }); },
        [this, cancelled, app, iconFrame, location](Result<QList<DockPreviewWindow>> windows) {
            // Must come before the result is looked at: a cancelled lister returns an empty list,
            // which would otherwise be reported as noWindow, and a full list could open a gallery
            // for a tile the pointer has left.
            if (cancelled->load())
                return;
            if (!windows) {
                setStatus(Status::failed);
                qCWarning(dockPreviewLog, "Could not list preview windows: %s %lld",
                          qUtf8Printable(DockWindowCapture::errorDomain(windows.error())),
                          static_cast<long long>(DockWindowCapture::errorCode(windows.error())));
                return;
            }
            if (windows->isEmpty()) {
                setStatus(Status::noWindow);
                return;
            }
            showGallery(app, *windows, iconFrame, location);
        });
}

void DockHoverPreviews::showGallery(const RunningApplications::Application& app, QList<DockPreviewWindow> windows,
                                    const QRectF& iconFrame, const DockHoverLocation& location)
{
    const QString title = app.localizedName.value_or(QStringLiteral("Open Windows"));
    // Taken before the list is moved into the gallery.
    const qsizetype count = windows.size();
    m_gallery = new DockWindowGallery(title, std::move(windows), location.screenFrame.width(), this);
    QPointer<DockHoverPreviews> engine(this);
    m_previewPanel = new DockWindowPreviewPanel(
        m_gallery, iconFrame, location,
        [engine](int step) {
            // After endHover the panel lives on until its deferred deletion, while m_gallery is
            // already null; a page turn arriving in between is ignored.
            if (!engine || !engine->m_gallery)
                return;
            engine->m_previewPanel->dismissPeek();
            // The old page's streams stop before the turn, and new ones start after it, because
            // captureVisibleWindows takes whichever page is visible when it runs.
            engine->stopPage();
            engine->m_gallery->turnPage(step);
            engine->captureVisibleWindows();
        },
        [engine, app](const DockPreviewWindow& window, const std::optional<DockPreviewTab>& tab) {
            if (engine)
                engine->open(window, app, tab);
        });
    setStatus(Status::showing);
    m_previewPanel->present();
    qCInfo(dockPreviewLog, "Presented a Dock window gallery with %lld items.", static_cast<long long>(count));
    captureVisibleWindows();
}

// Adds to m_streams without clearing it, so a caller changing pages has to call stopPage first or
// the old captures keep running.
void DockHoverPreviews::captureVisibleWindows()
{
    if (!m_gallery)
        return;
    for (const DockPreviewWindow& window : m_gallery->visibleWindows()) {
        if (!window.window)
            continue;
        DockWindowThumbnail* thumbnail = m_gallery->thumbnail(window.id);
        // Clears what an earlier visit to this page left on the card.
        thumbnail->setUnavailable(false);
        thumbnail->setImage(QImage());
        // A stopped capture sends nothing more, so late frames of an old page never reach these cards.
        auto* capture = new DockWindowCapture(*window.window, DockWindowCapture::cardMaximumDimension, this);
        connect(capture, &DockWindowCapture::imageChanged, thumbnail, &DockWindowThumbnail::setImage);
        connect(capture, &DockWindowCapture::failed, thumbnail, [thumbnail](const FileError& error) {
            // A failure marks the card only if no picture has arrived; otherwise the last one
            // stays.
            thumbnail->setUnavailable(thumbnail->image().isNull());
            qCWarning(dockPreviewLog, "Window preview failed: %s %lld",
                      qUtf8Printable(DockWindowCapture::errorDomain(error)),
                      static_cast<long long>(DockWindowCapture::errorCode(error)));
        });
        connect(capture, &DockWindowCapture::streamEnded, this, [this, capture, thumbnail](const FileError& error) {
            // stopPage has already taken and released a capture that is no longer listed, so its
            // card must not be touched. For a listed one, the last picture is cleared too, since
            // nothing will refresh it.
            if (!m_streams.removeOne(capture))
                return;
            capture->deleteLater();
            thumbnail->setUnavailable(true);
            thumbnail->setImage(QImage());
            qCWarning(dockPreviewLog, "Window stream ended: %s %lld",
                      qUtf8Printable(DockWindowCapture::errorDomain(error)),
                      static_cast<long long>(DockWindowCapture::errorCode(error)));
        });
        // Listed before it starts, so an end reported from within start() still finds it.
        m_streams.append(capture);
        capture->start();
    }
}

void DockHoverPreviews::stopPage()
{
    // The member is emptied first: a streamEnded raised by stop() then finds no entry and returns,
    // and the loop walks a list nobody else changes.
    const QList<DockWindowCapture*> streams = std::exchange(m_streams, {});
    for (DockWindowCapture* capture : streams) {
        capture->stop();
        capture->deleteLater();
    }
}

void DockHoverPreviews::open(const DockPreviewWindow& window, const RunningApplications::Application& app,
                             const std::optional<DockPreviewTab>& tab)
{
    qCInfo(dockPreviewLog, "Dock preview selection clicked.");
    // Turns showing back into ready, which the failure branch below depends on. app belongs to the
    // closure given to the panel and is still read after this call, another reason for endHover to
    // defer the deletion.
    endHover();
    if (m_focus)
        m_focus->cancel();
    DockWindowRaise* raise = window.open(app, tab, this);
    m_focus = raise;
    connect(raise, &DockWindowRaise::finished, this, [this, raise](bool raised) {
        // A raise replaced by a newer click, or cancelled by turning off, must not report an
        // outcome.
        if (raise->isCancelled())
            return;
        if (raised) {
            qCInfo(dockPreviewLog, "Activated the selected app and raised its window.");
            return;
        }
        // Any other status belongs to a hover begun since the click and is left alone.
        if (m_status == Status::ready)
            setStatus(Status::focusFailed);
        qCWarning(dockPreviewLog, "Could not activate the selected app window.");
    });
}
