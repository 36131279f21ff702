#pragma once

#include "Result.h"
#include "ShareableWindow.h"

#include <QList>

// The windows the screen-capture interface offers. On the stand-in Mac they are the X server's client windows
// (see WindowServer): the window manager's _NET_CLIENT_LIST, or, when no window manager keeps one, the mapped
// children of the root window that carry a _NET_WM_PID or a WM_NAME.
class ShareableContent
{
public:
    // Fails when there is no X server to ask (DISPLAY unset or unreachable).
    static Result<QList<ShareableWindow>> current(bool excludingDesktopWindows, bool onScreenWindowsOnly);
};
