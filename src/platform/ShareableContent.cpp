/*
 * Lists the windows that can be captured, checking the permission first and the window server
 * second, so a missing permission is the error reported when both fail.
 */
#include "ShareableContent.h"

#include "ScreenCaptureAccess.h"
#include "WindowServer.h"

Result<QList<ShareableWindow>> ShareableContent::current(bool excludingDesktopWindows, bool onScreenWindowsOnly)
{
    if (!ScreenCaptureAccess::preflight())
        return FileError::described(FileError::Code::NoPermission,
                                    QStringLiteral("Dock Vantrel isn’t allowed to record the screen."));
    if (!WindowServer::available())
        return FileError::system(
            QStringLiteral("No window server answers (DISPLAY “%1”).").arg(QString::fromLocal8Bit(qgetenv("DISPLAY"))));
    QList<ShareableWindow> windows;
    for (const ShareableWindow& window : WindowServer::clientWindows()) {
        // Layers below 0 count as desktop windows; both filters may apply, and the remaining
        // windows keep the server's order.
        if (excludingDesktopWindows && window.windowLayer < 0)
            continue;
        if (onScreenWindowsOnly && !window.onScreen)
            continue;
        windows.append(window);
    }
    return windows;
}
