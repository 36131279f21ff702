/*
 * Creates each widget with the caller's parent and keeps no pointer; with a null parent the caller
 * owns it.
 */
#include "DockViews.h"

#include "BackgroundImageControls.h"
#include "TintPermissionStatus.h"

QWidget* DockViews::tintPermissionStatus(Varnokit& editor, QWidget* parent)
{
    return new TintPermissionStatus(&editor, parent);
}

QWidget* DockViews::backgroundImageControls(Varnokit& editor, QWidget* parent)
{
    return new BackgroundImageControls(&editor, parent);
}
