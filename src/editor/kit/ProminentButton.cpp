/*
 * Paints an enabled button by hand and leaves a disabled one to the style. paintEvent() lays down
 * the filled bezel first, then has the style draw the label in white on top, and last the focus
 * ring; fill() supplies the colour from the role and the current palette.
 */
#include "ProminentButton.h"

#include "DockVantrelStyle.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int textPadding = 8;

// A dark scheme's window colour is dark.
bool darkScheme(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

ProminentButton::ProminentButton(const QString& text, Role role, QWidget* parent)
    : QPushButton(text, parent), m_role(role)
{
    setDefault(true);
}

QColor ProminentButton::fill(Role role, const QPalette& palette)
{
    // Reds dark enough for white text to read 4.5 : 1.
    if (role == Role::destructive)
        return darkScheme(palette) ? QColor(0xd9, 0x2d, 0x20) : QColor(0xd7, 0x00, 0x15);
    // The active group is read whatever the window's state, so the fill stays the same in an
    // inactive window.
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QSize ProminentButton::sizeHint() const
{
    return QPushButton::sizeHint() + QSize(2 * textPadding, 0);
}

QSize ProminentButton::minimumSizeHint() const
{
    return QPushButton::minimumSizeHint() + QSize(2 * textPadding, 0);
}

void ProminentButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!isEnabled()) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    // With the focus the bezel leaves room for the ring, a gap apart from the fill of the same colour.
    const qreal inset = hasFocus() ? DockVantrelStyle::focusInset + 0.5 : 1.5;
    // Without the focus a button of 100 by 30 gets a bezel of 97 by 27.
    const QRectF bezel = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor colour = fill(m_role, palette());
    if (isDown())
        colour = colour.darker(115);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(110), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(bezel, 5, 5);
    // Changes just this paint's copy of the palette, not the widget's own.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        option.palette.setColor(group, QPalette::ButtonText, Qt::white);
    // Only the label is drawn: the whole control would put the style's own bezel over the fill.
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus())
        DockVantrelStyle::drawFocusRing(&painter, QRectF(rect()), 7, palette());
}
