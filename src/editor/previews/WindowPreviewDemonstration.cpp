/*
 * Stages a small desktop with a large sample window, a row of window cards and a Dock, above a
 * caption. Pointer and click signals don't touch the widgets directly: each goes through change(),
 * which edits m_state and then has refresh() copy the whole state back to the widgets. The
 * pictures live in m_media, which the painting code reads by reference.
 */
#include "WindowPreviewDemonstration.h"

#include "DemonstrationButton.h"
#include "SampleWindowView.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double desktopRadius = 12;
constexpr double dockRadius = 10;
constexpr int dockMargin = 6;
constexpr int dockSpacing = 8;

// The desktop's background: the desktop photo filling it under a veil of black, else the under-page colour.
class Desktop : public QWidget
{
public:
    // Holds a reference to the caller's optional photo, which must stay in place for as long as
    // the desktop paints.
    Desktop(const std::optional<QImage>& photo, QWidget* parent) : QWidget(parent), m_photo(photo)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()), desktopRadius);
        if (!m_photo) {
            painter.fillPath(shape, palette().color(QPalette::Mid));
            return;
        }
        painter.setClipPath(shape);
        painter.drawImage(QPointF(0, 0), filled());
        // The veil's alpha is 0.35 * 255 = 89.25, rounded to 89.
        painter.fillPath(shape, QColor(0, 0, 0, qRound(0.35 * 255)));
    }

private:
    // The photo scaled to cover the desktop exactly and cropped to it, kept while the size stays.
    const QImage& filled()
    {
        // Works in device pixels, so the picture is sharp on dense screens and is remade when the
        // ratio changes the pixel size. A desktop of 400 by 200 points at ratio 2 needs 800 by 400
        // pixels; a photo of 1600 by 1000 scales to 800 by 500 and loses 50 rows at the top and 50
        // at the bottom.
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (m_filled.size() != pixels) {
            const QImage scaled = m_photo->scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            m_filled = scaled.copy((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2,
                                   pixels.width(), pixels.height());
            // Marks the pixels as dense, so drawing at the origin covers the desktop's size in
            // points instead of twice that at ratio 2.
            m_filled.setDevicePixelRatio(ratio);
        }
        return m_filled;
    }

    const std::optional<QImage>& m_photo;
    QImage m_filled;
};

} // namespace

WindowPreviewDemonstration::WindowPreviewDemonstration(QWidget* parent)
    : WindowPreviewDemonstration(DemonstrationMedia::standard(), parent)
{
}

// The media is moved into the member before any child is made, because the desktop and the large
// window keep references into m_media, not copies.
WindowPreviewDemonstration::WindowPreviewDemonstration(DemonstrationMedia media, QWidget* parent)
    : QWidget(parent), m_media(std::move(media))
{
    setObjectName(QStringLiteral("windowPreviewDemonstration"));
    m_desktop = new Desktop(m_media.desktopPhoto, this);
    m_desktop->setObjectName(QStringLiteral("demonstrationDesktop"));
    auto* rows = new QVBoxLayout(m_desktop);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(8);

    m_largeWindow = new SampleWindowView(m_media, largeWindowSize, m_desktop);
    m_largeWindow->setObjectName(QStringLiteral("demonstrationLargeWindow"));
    rows->addWidget(m_largeWindow, 0, Qt::AlignHCenter);

    m_cardRow = new QWidget(m_desktop);
    m_cardRow->setObjectName(QStringLiteral("demonstrationCards"));
    QSizePolicy keepsPlace = m_cardRow->sizePolicy();
    // The hidden row keeps its space. Otherwise the Dock would shift whenever the cards come or
    // go, possibly out from under the pointer that has just entered it.
    keepsPlace.setRetainSizeWhenHidden(true);
    m_cardRow->setSizePolicy(keepsPlace);
    auto* cards = new QHBoxLayout(m_cardRow);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(9);
    // Cards are stored in the order of m_state.names(); card() and refresh() match them to names
    // by index.
    for (const QString& name : m_state.names()) {
        m_cards.append(makeCard(name));
        cards->addWidget(m_cards.last());
    }
    rows->addWidget(m_cardRow, 0, Qt::AlignHCenter);

    m_dock = makeDock();
    rows->addWidget(m_dock, 0, Qt::AlignHCenter);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("demonstrationCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setWordWrap(true);
    m_caption->setForegroundRole(QPalette::PlaceholderText);
    QFont captionFont = m_caption->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
    m_caption->setFont(captionFont);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_desktop);
    column->addWidget(m_caption);
    // Needs every widget above to exist, and gives them their first content from the initial
    // state.
    refresh();
}

// The order here is the order of the icons in the sample Dock, from left to right.
QStringList WindowPreviewDemonstration::dockBundleIdentifiers()
{
    return {QStringLiteral("com.apple.finder"), QStringLiteral("com.apple.Safari"), QStringLiteral("com.apple.Photos")};
}

// Returns null for a name that isn't among the state's windows.
DemonstrationButton* WindowPreviewDemonstration::card(const QString& name) const
{
    const qsizetype index = m_state.names().indexOf(name);
    return index < 0 ? nullptr : m_cards.value(index);
}

// The face reads the palette and media when it paints, so it follows palette changes. The handlers
// hold their own copy of the name; the inner functions may borrow it by reference because change()
// runs them before returning.
DemonstrationButton* WindowPreviewDemonstration::makeCard(const QString& name)
{
    auto* card = new DemonstrationButton(
        [this, name](QPainter& painter, const QRectF& frame, bool highlighted) {
            SampleWindowPainter(palette(), m_media).paint(painter, frame, name, highlighted);
        },
        cardSize, m_cardRow);
    card->setObjectName(QStringLiteral("demonstrationCard"));
    card->setAccessibleName(QStringLiteral("Bring sample ") + name + QStringLiteral(" window forward"));
    connect(card, &DemonstrationButton::pointerEntered, this,
            [this, name] { change([&name](auto& state) { state.pointerEntered(name); }); });
    connect(card, &DemonstrationButton::pointerLeft, this,
            [this, name] { change([&name](auto& state) { state.pointerLeft(name); }); });
    connect(card, &QAbstractButton::clicked, this,
            [this, name] { change([&name](auto& state) { state.click(name); }); });
    return card;
}

// Apps without an icon in the media are left out and the Dock narrows to match. Three icons give 2
// * 6 + 3 * iconSide + 2 * 8 points; with none, qMax keeps the gap count at 0 instead of -1, and
// the width is 12. The face repeats the same margin and spacing, so the sizes must change
// together.
DemonstrationButton* WindowPreviewDemonstration::makeDock()
{
    QList<QImage> icons;
    for (const QString& identifier : dockBundleIdentifiers()) {
        if (m_media.dockAppIcons.contains(identifier))
            icons.append(m_media.dockAppIcons.value(identifier));
    }
    const qsizetype count = icons.size();
    const int width = int(2 * dockMargin + count * iconSide + qMax<qsizetype>(0, count - 1) * dockSpacing);
    const int height = int(2 * dockMargin + iconSide);
    auto* dock = new DemonstrationButton(
        [this, icons](QPainter& painter, const QRectF& frame, bool) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.fillPath(ContinuousRoundedRect::path(frame, dockRadius),
                             PreviewPalette::fromPalette(palette()).material);
            double x = frame.left() + dockMargin;
            for (const QImage& icon : icons) {
                painter.drawImage(QRectF(x, frame.top() + dockMargin, iconSide, iconSide), icon);
                x += iconSide + dockSpacing;
            }
        },
        QSize(width, height), m_desktop);
    dock->setObjectName(QStringLiteral("demonstrationDock"));
    dock->setAccessibleName(QStringLiteral("Show sample Finder windows"));
    // Entering and clicking do the same, so the Dock also works from the keyboard. Its leaving
    // signal isn't connected: moving off the Dock by itself leaves the state as it is.
    connect(dock, &DemonstrationButton::pointerEntered, this,
            [this] { change([](auto& state) { state.showCards(); }); });
    connect(dock, &QAbstractButton::clicked, this, [this] { change([](auto& state) { state.showCards(); }); });
    return dock;
}

// Edits to the state after construction go through here, so the widgets are brought up to date
// after each one.
void WindowPreviewDemonstration::change(const std::function<void(WindowPreviewDemonstrationState&)>& edit)
{
    edit(m_state);
    refresh();
}

// Sets everything from the state without asking what changed; the large window and the cards skip
// the repaint when their values are the same.
void WindowPreviewDemonstration::refresh()
{
    m_largeWindow->display(m_state.largeWindow(), m_state.largeWindowHighlighted());
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setHighlighted(m_state.cardHighlighted(m_state.names()[i]));
    m_cardRow->setEnabled(m_state.gallery());
    m_cardRow->setVisible(m_state.gallery());
    m_caption->setText(m_state.caption());
}
