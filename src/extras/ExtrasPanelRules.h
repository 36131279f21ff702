#pragma once

#include "DockHoverPreviews.h"

#include <QString>

// What the Window Previews and Dock Widgets pages show, worked out from the engine's and the widget set's state
// without a window.
namespace ExtrasPanelRules {

// The Dock Hover box's status line: "Off" while the hover toggle is off, else the missing permissions, else the
// engine's own status.
QString hoverStatusLine(bool showHoverPreviews, bool hasAccessibility, bool hasScreenRecording,
                        DockHoverPreviews::Status status);

// A permission row's label and its symbol; a missing permission also gets a "Grant Access…" button.
QString permissionLabel(bool granted);
QString permissionSymbol(bool granted);
QString grantButtonText();
// The button's accessibility label, e.g. "Grant Screen Recording Access".
QString grantAccessibleName(const QString& permission);

// "Start enabled widgets at login" works only with a widget selected; otherwise its help says why.
bool loginToggleEnabled(qsizetype selectedWidgets);
QString loginToggleHelp(qsizetype selectedWidgets);

} // namespace ExtrasPanelRules
