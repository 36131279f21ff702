/*
 * Captures one window as an image, checking the permission before the window server is asked for a
 * picture.
 */
#include "ScreenshotManager.h"

#include "ScreenCaptureAccess.h"
#include "WindowServer.h"

Result<QImage> ScreenshotManager::captureImage(const ShareableWindow& window, const StreamConfiguration& configuration)
{
    if (!ScreenCaptureAccess::preflight())
        return FileError::described(FileError::Code::NoPermission,
                                    QStringLiteral("Dock Vantrel isn’t allowed to record the screen."));
    const std::optional<QImage> picture = WindowServer::grab(window.windowID);
    if (!picture)
        return FileError::system(QStringLiteral("The window can’t be captured."));
    // Both sides are forced to the configured size, so an 800 by 600 window is squeezed when 400
    // by 400 is configured.
    return picture->scaled(configuration.width, configuration.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
