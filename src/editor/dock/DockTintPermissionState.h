#pragma once

#include <QString>

// Whether the Accessibility row under the background tint is shown, and which: the tint is drawn as an overlay
// that only Accessibility keeps on the Dock.
enum class DockTintPermissionState
{
    hidden,      // the draft uses no tint, whatever the access
    granted,     // a tint, and the last probe could read the Dock
    needsAccess, // a tint, and the last probe could not
};

namespace DockTintPermissionStates {

DockTintPermissionState from(bool useTint, bool hasAccessibility);

inline const QString granted = QStringLiteral("Accessibility access granted.");
inline const QString manage = QStringLiteral("Manage Access");
inline const QString required = QStringLiteral("Accessibility access required");
inline const QString explanation =
    QStringLiteral("Keeps your custom tint aligned with the Dock as it moves or resizes.");
inline const QString previewOnly = QStringLiteral("Preview only");
inline const QString grant = QStringLiteral("Grant Access…");

} // namespace DockTintPermissionStates
