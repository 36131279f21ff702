/*
 * Names the files that hold the trust state and the Dock's tree, and answers trust questions
 * through a permission file object made anew for each one.
 */
#include "Accessibility.h"

#include "DockProcess.h"
#include "MacRoot.h"
#include "PermissionFile.h"

namespace {

PermissionFile trustFile()
{
    return PermissionFile(Accessibility::trustPath(), QStringLiteral("trusted"), QStringLiteral("promptCount"));
}

} // namespace

QString Accessibility::directory()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/accessibility"));
}

QString Accessibility::trustPath()
{
    return directory() + QStringLiteral("/trust.plist");
}

QString Accessibility::dockTreePath()
{
    return directory() + QStringLiteral("/dock-tree.plist");
}

bool Accessibility::isProcessTrusted()
{
    return trustFile().granted();
}

bool Accessibility::isProcessTrustedWithPrompt()
{
    return trustFile().ask();
}

std::optional<QString> Accessibility::treePath(qint32 processIdentifier)
{
    // Looked up at each call, so when the Dock comes back under another id, elements holding the
    // old id find no tree.
    const std::optional<qint32> dock = DockProcess::processIdentifier();
    if (!dock || *dock != processIdentifier)
        return std::nullopt;
    return dockTreePath();
}
