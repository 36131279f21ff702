/*
 * Answers whether screen capture is allowed, and asks for it, through a permission file. Both
 * calls build a new PermissionFile, so no state is kept here between them.
 */
#include "ScreenCaptureAccess.h"

#include "MacRoot.h"
#include "PermissionFile.h"

namespace {

PermissionFile permissionFile()
{
    return PermissionFile(ScreenCaptureAccess::path(), QStringLiteral("granted"), QStringLiteral("requestCount"));
}

} // namespace

QString ScreenCaptureAccess::path()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/screen-capture.plist"));
}

bool ScreenCaptureAccess::preflight()
{
    return permissionFile().granted();
}

bool ScreenCaptureAccess::request()
{
    return permissionFile().ask();
}
