#pragma once

#include <QString>

class DockShelfTint
{
public:
    static inline const QString permissionCheckArgument = QStringLiteral("--check-dock-access");

    // Whether the Dock's Accessibility children can be read, answered in this process.
    static bool probeDockAccess();
};
