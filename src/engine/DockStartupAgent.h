#pragma once

#include "ActionResult.h"
#include "DockStartupStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The login agent's run: polls the running Dock on the main thread and, for each Dock process it has not
// finished with, reapplies the recorded look under the store lock when the record calls for it (at most two
// reapplies within 25 seconds), then opens the application in login-window mode unless it is running.
class DockStartupAgent
{
public:
    static constexpr qint64 reapplyWindowMs = 25'000;
    static inline const QString severalRestarts = QStringLiteral("The Dock restarted several times.");
    static inline const QString unverifiedRestart = QStringLiteral("Couldn’t verify the restarted Dock.");

    // The Dock calls of a pass that reapplies (Backend's). They are in the program's library, which the agent opens
    // (ProgramLibrary) only when a pass reapplies, so that an agent that only polls loads no Qt Gui.
    struct DockCalls
    {
        std::optional<qint32> (*currentDockPID)();
        ActionResult (*updateDock)(const DockStyle& look);
        std::optional<qint32> (*appliedDockPID)(const QString& message);
    };
    // The library's entry, of type const DockCalls*().
    static constexpr const char* dockCallsEntry = "dockVantrelAgentDockCalls";

    // The setting "dockVantrelAgentPollInterval" in seconds (3 when unset or unusable).
    static double pollInterval();

    // Watches the running Dock and reapplies the recorded look after a login or a Dock restart. Returns when the
    // record is removed, the agent service is no longer enabled or the store fails.
    void run();

private:
    enum class Answer
    {
        goOn,
        stop,
    };

    // One pass for the Dock process pid under the lock.
    Result<Answer> pass(bool nativeAllowed, qint32 pid);
    static std::optional<qint32> runningDock();
    static void sleep(double seconds);
    static void startLoginAppIfNeeded();

    DockStartupStore m_store = DockStartupStore::standard();
    std::optional<QString> m_boot;
    std::optional<qint32> m_lastSeen;
    QList<qint64> m_recent; // monotonic milliseconds
};
