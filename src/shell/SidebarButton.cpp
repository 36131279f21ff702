/*
 * Draws and drives a checkless button that carries its own selected state. The owner sets that
 * state through setSelected(), which repaints the row and tells accessibility; a click does not
 * change it here. The size hints and paintEvent() share the padding constants and the font's line
 * height, so a change to the layout must be made in both.
 */
#include "SidebarButton.h"

#include "editor/kit/DockVantrelStyle.h"
#include "editor/kit/PageSymbol.h"
#include "preview/ButtonAccessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 9;
constexpr int verticalPadding = 7;
constexpr int gap = 7;

class SidebarButtonAccessible : public ButtonAccessible
{
public:
    explicit SidebarButtonAccessible(SidebarButton* button) : ButtonAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = ButtonAccessible::state();
        state.selectable = true;
        // Read from the button at each query, so no second copy of the state has to be kept in
        // step.
        state.selected = static_cast<SidebarButton*>(button())->isSelected();
        return state;
    }
};

} // namespace

SidebarButton::SidebarButton(const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    ButtonAccessible::install<SidebarButton, SidebarButtonAccessible>();
    setText(title);
    // The keyboard reaches it; a click changes the page without leaving a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarButton::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    update();
}

void SidebarButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // Stored before the event goes out: the event only names which state changed, and a listener
    // reads the new value through state().
    m_selected = selected;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QSize SidebarButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    // The symbol's box is a square as high as the text line. With a line of 16 and a title 60 wide
    // this gives 9*2 + 16 + 7 + 60 = 101 by 16 + 7*2 = 30.
    return {horizontalPadding * 2 + line + gap + metrics.horizontalAdvance(text()), line + verticalPadding * 2};
}

QSize SidebarButton::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    // Leaves the title out, so a narrow sidebar can squeeze the row and paintEvent() cuts the text
    // short.
    return {horizontalPadding * 2 + line, line + verticalPadding * 2};
}

void SidebarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected || isDown()) {
        QColor highlight = palette().color(QPalette::Highlight);
        // Pressing an unselected row shows a fainter highlight; a selected row keeps its full one
        // while pressed.
        highlight.setAlphaF(isDown() && !m_selected ? 0.1F : 0.18F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        painter.drawRoundedRect(frame, 7, 7);
    }
    if (hasFocus() && m_keyboardFocus)
        DockVantrelStyle::drawFocusRing(&painter, frame.adjusted(1, 1, -1, -1), 7, palette());

    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    const int line = fontMetrics().height();
    const QRectF symbolBox(horizontalPadding, (height() - line) / 2.0, line, line);
    PageSymbol::paint(painter, m_symbol, symbolBox.adjusted(1, 1, -1, -1), ink);

    // One line: shrunk to 0.9 of the font before it is cut short.
    const int left = horizontalPadding + line + gap;
    const int room = width() - left - horizontalPadding;
    QFont font = this->font();
    if (QFontMetrics(font).horizontalAdvance(text()) > room)
        font.setPointSizeF(font.pointSizeF() * 0.9);
    painter.setFont(font);
    painter.setPen(ink);
    const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, room);
    painter.drawText(QRect(left, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void SidebarButton::focusInEvent(QFocusEvent* event)
{
    // Other reasons, such as the window becoming active again, clear the flag, so the row can have
    // focus without showing the ring.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SidebarButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base class handles Space but not Return or Enter, so these click here.
        click();
        return;
    case Qt::Key_Down:
        // Moves along the tab order, so the arrows match the rows on screen only while the tab
        // order does.
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}
