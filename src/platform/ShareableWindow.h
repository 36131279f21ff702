#pragma once

#include <QRectF>
#include <QString>
#include <optional>

// One window that the screen-capture interface can capture. On the stand-in Mac it is a top-level window of the
// X server: its X window id is the window number.
struct ShareableWindow
{
    quint32 windowID = 0;
    // The process that owns the window (_NET_WM_PID); 0 when the window does not say.
    qint32 owningProcessID = 0;
    // _NET_WM_NAME, else WM_NAME; nothing when the window has neither.
    std::optional<QString> title;
    // Top-left-origin global coordinates (the X screen's), without the window manager's frame.
    QRectF frame;
    // 0 for normal windows; docks, desktops and other special kinds lie on other layers.
    int windowLayer = 0;
    bool onScreen = false;

    bool operator==(const ShareableWindow&) const = default;
};
