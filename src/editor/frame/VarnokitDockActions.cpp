/*
 * Creates the view with the Dock actions for one reset area.
 */
#include "DockActionsView.h"
#include "Varnokit.h"

QWidget* Varnokit::dockActions(DockResetArea area, QWidget* parent)
{
    return new DockActionsView(this, area, parent);
}
