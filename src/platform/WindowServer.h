#pragma once

#include "ShareableWindow.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <optional>

// The X server that stands for the Mac's window server: the display named by DISPLAY, reached with xcb. One
// connection per process, made on first use and made again when the server went away. The window list, capture,
// and the Accessibility interface of apps' windows go through here. Safe from any thread.
class WindowServer
{
public:
    // Whether an X server answers.
    static bool available();

    // The client windows: the window manager's _NET_CLIENT_LIST, else the root's children that carry a _NET_WM_PID or
    // a WM_NAME and are mapped or iconic (WM_STATE), leaving out override-redirect and input-only windows, in the
    // server's order (bottom first).
    static QList<ShareableWindow> clientWindows();
    // The window numbers, frontmost first: _NET_CLIENT_LIST_STACKING reversed, else the root's mapped children from
    // the top of the server's stacking order.
    static QList<quint32> stackingOrder();
    static std::optional<ShareableWindow> window(quint32 windowID);
    // What grab does with the pad byte of a 24-bit window's pixels, which the server leaves as it likes: sets it, so
    // the picture is the opaque Format_RGB32 it claims to be, or leaves it for a caller whose next step sets it
    // anyway (a smooth scaling down writes opaque pixels) and who calls makeOpaque otherwise.
    enum class PadByte
    {
        opaque,
        asRead
    };
    // The window's picture at its own size, from its Composite pixmap where the server has the extension (covered
    // and off-screen parts included), else from the screen; nothing when the window is gone or not viewable.
    static std::optional<QImage> grab(quint32 windowID, PadByte pad = PadByte::opaque);
    // Sets the pad byte of every pixel of a Format_RGB32 picture; other formats are left as they are.
    static void makeOpaque(QImage& image);

    // True when the window is iconic (WM_STATE, or _NET_WM_STATE_HIDDEN) or unmapped.
    static bool isMinimized(quint32 windowID);
    // Maps an unmapped window and asks the window manager to show it (_NET_ACTIVE_WINDOW); with no window manager
    // running, also sets its WM_STATE to Normal, as one would.
    static bool unminimize(quint32 windowID);
    // Whether a button of the server's pointer is held down, over any client's window or none (QueryPointer's mask,
    // buttons 1 to 3); nothing without a server.
    static std::optional<bool> pointerButtonHeld();
    // _NET_ACTIVE_WINDOW when a window manager keeps it, else the window holding the input focus; 0 for none.
    static quint32 activeWindow();
    // Sends _NET_ACTIVE_WINDOW for the window and, as no window manager may act on it, raises it (ConfigureWindow
    // stack mode Above) and gives it the input focus. False when the window is gone.
    static bool activate(quint32 windowID);
    // ConfigureWindow stack mode Above; false when the window is gone.
    static bool raise(quint32 windowID);
};
