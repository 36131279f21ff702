/*
 * Gathers the button's selection, press, hover, focus and enabled state into a surface value and
 * paints that, while events and setters only update flags and ask for a repaint.
 */
#include "PreviewChoiceButton.h"

#include "ButtonAccessible.h"

#include <QChildEvent>
#include <QPainter>

namespace {

// The tile as accessibility sees it: a button, a check box or radio button where the tile is checkable.
class ChoiceButtonAccessible : public ButtonAccessible
{
public:
    explicit ChoiceButtonAccessible(PreviewChoiceButton* button) : ButtonAccessible(button, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        // Worked out on every query, so a later change of checkable or autoExclusive shows in the
        // role.
        if (!button()->isCheckable())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
};

} // namespace

PreviewChoiceButton::PreviewChoiceButton(QWidget* parent) : QAbstractButton(parent)
{
    ButtonAccessible::install<PreviewChoiceButton, ChoiceButtonAccessible>();
    // Makes Qt send the HoverEnter and HoverLeave events that event() tracks.
    setAttribute(Qt::WA_Hover);
}

void PreviewChoiceButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

PreviewChoiceSurface PreviewChoiceButton::surface() const
{
    // The values are matched by position to the struct's five bools; reordering its fields would
    // swap states without a compile error.
    return PreviewChoiceSurface{m_selected, isDown(), isEnabled(), m_hovered, hasFocus()};
}

void PreviewChoiceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    surface().paint(painter, QRectF(rect()), PreviewPalette::fromPalette(palette()));
}

bool PreviewChoiceButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        m_hovered = true;
        update();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void PreviewChoiceButton::childEvent(QChildEvent* event)
{
    // Without this a child under the pointer would receive the click instead of the button. The
    // attribute covers the child's own descendants too.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}
