#pragma once

#include "AXError.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

// The Accessibility interface of apps other than the Dock, answered from their X server windows (WindowServer).
//
// The application element of a process: "AXRole" "AXApplication"; "AXWindows" its client windows (_NET_WM_PID),
// frontmost first; "AXFocusedWindow" the active window when it is one of them (noValue otherwise; settable: the
// window is activated); "AXFrontmost" whether it owns the active window (setting true activates its frontmost
// window). A window element: "AXRole" "AXWindow", "AXSubrole" "AXStandardWindow", "AXTitle", "AXPosition",
// "AXSize", "AXMinimized" (settable: false maps and shows the window), "AXMain" and "AXFocused" (whether it is
// the active window; setting "AXMain" true activates it), and the action "AXRaise" (stacked above its siblings).
// Without an X server every request fails with cannotComplete; a window that is gone, or a process without
// windows, with invalidUIElement. The window number 0 names the application element. Element values, read or
// set, are Window values, which AXUIElement turns into and from its window elements.
class WindowServerAccessibility
{
public:
    struct Window
    {
        qint32 processIdentifier = 0;
        quint32 number = 0;
    };

    static AXError copyAttributeValue(qint32 processIdentifier, quint32 windowNumber, const QString& name,
                                      QVariant& value);
    static AXError setAttributeValue(qint32 processIdentifier, quint32 windowNumber, const QString& name,
                                     const QVariant& value);
    static AXError performAction(qint32 processIdentifier, quint32 windowNumber, const QString& action);
};

Q_DECLARE_METATYPE(WindowServerAccessibility::Window)
