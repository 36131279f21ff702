#pragma once

#include <QList>

// The window server's list of on-screen windows. On the stand-in Mac: the X server's stacking order,
// _NET_CLIENT_LIST_STACKING when a window manager keeps it, else the root window's mapped children.
class WindowList
{
public:
    // Window numbers of the on-screen windows, frontmost first; empty without an X server.
    static QList<quint32> onScreenWindowNumbers();
};
