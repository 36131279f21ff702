/*
 * Adds the button's checkable, checked and pressed flags, its text as a fallback name, and its
 * press and toggle actions to what QAccessibleWidget reports.
 */
#include "ButtonAccessible.h"

ButtonAccessible::ButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    return state;
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    QString text = QAccessibleWidget::text(kind);
    // Just the name falls back to the button's text; an empty description stays empty.
    if (kind == QAccessible::Name && text.isEmpty())
        text = button()->text();
    return text;
}

QStringList ButtonAccessible::actionNames() const
{
    // The first is the one a screen reader offers.
    const QStringList names =
        button()->isCheckable() ? QStringList{toggleAction(), pressAction()} : QStringList{pressAction()};
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& name)
{
    if (name != pressAction() && name != toggleAction())
        return QAccessibleWidget::doAction(name);
    // Both actions end in click(), so slots on clicked() run for a toggle too.
    if (button()->isEnabled())
        button()->click();
}
