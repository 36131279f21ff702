#pragma once

#include <QString>

class DockStartup
{
public:
    static inline const QString argument = QStringLiteral("--restore-dock-at-login");
    static inline const QString backgroundAppArgument = QStringLiteral("--dock-vantrel-login-window");

    // The login agent's loop; returns when there is nothing more to reapply.
    static void runAgent();
};
