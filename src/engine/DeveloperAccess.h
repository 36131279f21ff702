#pragma once

#include <QString>
#include <chrono>
#include <optional>

// Password-free reapply at login: developer mode on, and the user in "admin" or "_developer". Switching it on
// and off goes through the stand-in tools and one administrator approval, and remembers in the user defaults what
// it changed so that switching off undoes exactly that; a run that fails part-way records what took effect. All
// calls block while a tool or the prompt runs; they belong to the main thread.
class DeveloperAccess
{
public:
    static inline const QString modeKey = QStringLiteral("developerModeEnabledByDockVantrel");
    static inline const QString groupKey = QStringLiteral("developerGroupJoinedByDockVantrel");

    // Read from DevToolsSecurity at most once per 5 seconds.
    static bool developerModeEnabled();
    static bool isMember(const QString& group);
    static bool allowsWithoutPassword();
    static bool changedByDockVantrel();
    // For access on, true only when access now holds.
    static bool set(bool allowed);

    // Letters, digits, ".", "_" and "-", not starting with "-": the login names that may go into the command line.
    static bool acceptsLoginName(const QString& name);

private:
    struct CachedMode
    {
        bool enabled = false;
        std::chrono::steady_clock::time_point readAt;
    };

    // Nothing when the tool cannot be started.
    static std::optional<bool> askDeveloperMode();
    static bool readDeveloperMode();
    // After a privileged line that failed part-way: records the changes that took effect.
    static void recordPartialRun(bool allowed, bool changesMode, bool changesGroup);

    static inline std::optional<CachedMode> cachedMode;
};
