#pragma once

#include <QtGlobal>

// Which app is the active one, and handing activation to another (NSRunningApplication's isActive, activate,
// isHidden and unhide, NSApplication's yieldActivation). On the stand-in Mac the active app is the process that
// owns the X server's active window (WindowServer::activeWindow); an app is never hidden, as X11 has no app-wide
// hiding.
class ApplicationActivation
{
public:
    static bool isActive(qint64 processIdentifier);
    // Activates the app's frontmost window; false when it has none on the X server.
    static bool activate(qint64 processIdentifier);
    static bool isHidden(qint64 processIdentifier);
    static void unhide(qint64 processIdentifier);
    // Whether this process owns the active window.
    static bool isCurrentApplicationActive();
};
