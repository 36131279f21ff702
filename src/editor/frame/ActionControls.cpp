/*
 * Enables or disables a set of registered widgets together, recalculating them all on each busy
 * change, each add() and each explicit refresh().
 */
#include "ActionControls.h"

#include "Varnokit.h"

ActionControls::ActionControls(Varnokit* editor, QObject* parent) : QObject(parent), m_editor(editor)
{
    connect(editor, &Varnokit::busyChanged, this, &ActionControls::refresh);
}

void ActionControls::add(QWidget* control, std::function<bool()> enabledWhenIdle)
{
    m_controls.append({control, std::move(enabledWhenIdle)});
    refresh();
}

void ActionControls::refresh()
{
    const bool busy = m_editor->busy();
    for (const Control& control : std::as_const(m_controls)) {
        // The QPointer turns null once its widget is destroyed, so such entries are passed over.
        if (control.widget)
            control.widget->setEnabled(!busy && (!control.enabledWhenIdle || control.enabledWhenIdle()));
    }
}
