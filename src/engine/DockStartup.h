#pragma once

#include "ActionResult.h"

#include <QString>
#include <optional>

class DockStartup
{
public:
    static inline const QString argument = QStringLiteral("--restore-dock-at-login");
    static inline const QString backgroundAppArgument = QStringLiteral("--dock-vantrel-login-window");

    // Whether reapply at login is on, waits for approval or failed in this boot session.
    struct State
    {
        bool enabled = false;
        bool needsApproval = false;
        std::optional<QString> loginFailure{};
        QString detail = QStringLiteral("Reapply the saved appearance after you log in or the Dock restarts.");

        bool operator==(const State&) const = default;
    };

    // Never fails; takes no lock.
    static State state();
    // Blocking: applies the saved look under the store lock.
    static ActionResult reapplySaved();

    // The login agent's loop; returns when there is nothing more to reapply.
    static void runAgent();
};
