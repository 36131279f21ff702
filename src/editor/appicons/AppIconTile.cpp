/*
 * Paints one gallery tile from a state value and passes dropped files to its owner. New states
 * come in through setState, which skips equal ones, renews the button's texts in describe and asks
 * for a repaint. The paint works from that state, the workspace picture and the hover and drag
 * marks. The tile never edits its own state: a click does not toggle it, and the drop handler's
 * answer decides whether a drop counts as accepted.
 */
#include "AppIconTile.h"

#include "AppIconSymbol.h"
#include "editor/kit/PlainToolTip.h"
#include "preview/ButtonAccessible.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr qreal radius = 10;

// The tile to a screen reader: its name, the hint of what a press does, its state as the value, selected while it
// is the inspected one.
class AppIconTileAccessible : public ButtonAccessible
{
public:
    explicit AppIconTileAccessible(AppIconTile* tile) : ButtonAccessible(tile, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        // Starts from what the base class reports and only adds the selection flags, so nothing of
        // the button's own state is lost.
        QAccessible::State state = ButtonAccessible::state();
        state.selectable = true;
        state.selected = tile()->state().isSelected;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return tile()->state().statusDescription();
        if (kind == QAccessible::Description)
            return QStringLiteral("Selects this icon for editing");
        return ButtonAccessible::text(kind);
    }

private:
    // The cast holds because the constructor takes nothing but an AppIconTile.
    AppIconTile* tile() const { return static_cast<AppIconTile*>(button()); }
};

constexpr int padding = 8;
constexpr int spacing = 7;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The one local file of a drag, or nothing when it carries another count or no files.
QString singleFile(const QMimeData* data)
{
    // Null data, a remote address and several files all give an empty string, which dropEvent
    // takes as a refusal.
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

} // namespace

AppIconTile::AppIconTile(const AppIconTileState& state, AcceptImage acceptImage, QWidget* parent)
    : QAbstractButton(parent), m_state(state), m_acceptImage(std::move(acceptImage))
{
    ButtonAccessible::install<AppIconTile, AppIconTileAccessible>();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    describe();
}

void AppIconTile::setState(const AppIconTileState& state)
{
    if (state == m_state)
        return;
    // Has to be worked out before m_state is overwritten. When the artwork goes, the held
    // workspace picture is dropped too, so the tile shows the "app" symbol until
    // setOriginalArtwork brings a picture.
    const bool artworkGone = m_state.artwork && !state.artwork;
    m_state = state;
    if (artworkGone)
        m_originalArtwork = QImage();
    describe();
    // The icon size is part of the state and feeds sizeHint, so the layout has to ask again.
    updateGeometry();
    update();
}

void AppIconTile::setOriginalArtwork(const QImage& image)
{
    // Images that share their data have the same cache key, which spares a comparison of pixels.
    if (image.cacheKey() == m_originalArtwork.cacheKey())
        return;
    m_originalArtwork = image;
    update();
}

void AppIconTile::describe()
{
    // Setting the text derives a shortcut from an "&" in it, so clearing the shortcut has to come
    // after this call.
    setText(m_state.app.name());
    // The name is the app's own: an "&" in it makes no keyboard shortcut.
    setShortcut(QKeySequence());
    setAccessibleName(m_state.app.name());
    setToolTip(PlainToolTip::of(m_state.help()));
    // nextCheckState is empty, so a click leaves the check alone and it changes only here, with
    // the state.
    setChecked(m_state.isSelected);
}

int AppIconTile::minimumHeight(double iconSize)
{
    return int(std::ceil(iconSize)) + 37;
}

QSize AppIconTile::sizeHint() const
{
    const int icon = int(std::ceil(m_state.iconSize));
    // The larger of the fixed minimum and the real content wins. An icon of 54 with a font height
    // of 17 gives max(91, 16 + 54 + 7 + 17) = 94; up to a font height of 14 the minimum of 91
    // holds.
    const int height = std::max(minimumHeight(m_state.iconSize), padding * 2 + icon + spacing + fontMetrics().height());
    return {icon + padding * 2, height};
}

void AppIconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPalette& colors = palette();
    const QColor text = colors.color(QPalette::WindowText);
    const QColor accent = colors.color(QPalette::Highlight);
    // Half a pixel inwards puts the one pixel wide outline on whole pixels and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.fillPath(shape, withAlpha(text, m_hovered ? 0.085 : 0.035));
    const bool emphasised = m_state.isSelected || m_targeted || m_state.isCustomized || m_state.isPending;
    if (emphasised)
        painter.fillPath(shape, withAlpha(accent, 0.13));
    painter.setPen(QPen(m_state.isSelected || m_targeted ? accent : withAlpha(text, 0.075), 1));
    painter.drawPath(shape);
    if (hasFocus()) {
        painter.setPen(QPen(accent, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    }

    const qreal side = m_state.iconSize;
    // Centres picture, gap and name as one block: at a height of 94, an icon of 54 and a font
    // height of 17, top is (94 - 78) / 2 = 8.
    const qreal top = (height() - (side + spacing + fontMetrics().height())) / 2;
    const QRectF iconBox((width() - side) / 2, top, side, side);
    painter.setOpacity(m_state.lockReason ? 0.52 : 1);
    const QImage& image = m_state.artwork ? *m_state.artwork : m_originalArtwork;
    if (!image.isNull()) {
        const QSizeF fitted = QSizeF(image.size()).scaled(iconBox.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(iconBox.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                           scaledPicture(image, fitted), QRectF());
    } else {
        // The placeholder grows with the font but never beyond the icon: a font height of 17 gives
        // 37.4 in a box of 54.
        const qreal symbol = std::min<qreal>(side, fontMetrics().height() * 2.2);
        AppIconSymbol::paint(painter, QStringLiteral("app"),
                             QRectF(iconBox.center() - QPointF(symbol / 2, symbol / 2), QSizeF(symbol, symbol)),
                             colors.color(QPalette::PlaceholderText));
    }
    painter.setOpacity(1);

    QFont caption = font();
    caption.setWeight(QFont::Medium);
    painter.setFont(caption);
    painter.setPen(text);
    const QRect nameBox(padding, int(iconBox.bottom() + spacing), width() - padding * 2, fontMetrics().height());
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(caption).elidedText(m_state.app.name(), Qt::ElideRight, nameBox.width()));

    // The badges in the top-trailing corner.
    const qreal badge = 10 * logicalDpiY() / 72.0;
    // The right edge of the next badge, moving left by a badge and a gap of 4 each time. At 96 dpi
    // a badge is 13.3 pixels, so in a tile 70 wide the first ends at 62 and the second at about
    // 44.7.
    qreal right = width() - padding;
    const auto drawBadge = [&](const QString& symbol, const QColor& color) {
        AppIconSymbol::paint(painter, symbol, QRectF(right - badge, padding, badge, badge), color);
        right -= badge + 4;
    };
    if (m_state.badge)
        drawBadge(*m_state.badge, colors.color(QPalette::PlaceholderText));
    // Pending wins over customized, as in statusDescription, so the two marks never stand side by
    // side.
    if (m_state.isPending)
        drawBadge(QStringLiteral("clock.fill"), accent);
    else if (m_state.isCustomized)
        drawBadge(QStringLiteral("checkmark.circle.fill"), accent);
}

const QPixmap& AppIconTile::scaledPicture(const QImage& image, const QSizeF& box)
{
    const qreal ratio = devicePixelRatioF();
    // Works in device pixels: a box of 54 at a ratio of 2 needs 108. A new image or another pixel
    // size rebuilds the one cached pixmap, so the returned reference shows the latest call's
    // picture.
    const QSize pixels = (box * ratio).toSize();
    if (image.cacheKey() != m_scaledKey || pixels != m_scaledSize) {
        m_scaled = QPixmap::fromImage(image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledKey = image.cacheKey();
        m_scaledSize = pixels;
    }
    return m_scaled;
}

void AppIconTile::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void AppIconTile::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void AppIconTile::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag ignored here would bring no drop. Any URLs pass at this point; their number and kind
    // are checked in dropEvent.
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A locked tile takes the drop to its handler but never lights up for it.
    m_targeted = !m_state.lockReason;
    update();
}

void AppIconTile::dragLeaveEvent(QDragLeaveEvent* event)
{
    QAbstractButton::dragLeaveEvent(event);
    m_targeted = false;
    update();
}

void AppIconTile::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the highlight has to be cleared here,
    // whatever becomes of the file.
    m_targeted = false;
    update();
    const QString path = singleFile(event->mimeData());
    if (path.isEmpty() || !m_acceptImage || !m_acceptImage(path)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}
