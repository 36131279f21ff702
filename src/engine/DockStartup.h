#pragma once

#include "ActionResult.h"
#include "DockStartupStore.h"
#include "model/DockIconItem.h"
#include "model/DockStyle.h"
#include "platform/AppService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reapply at login, and the applies that keep the login record in step with the Dock: applyManually (which the
// recovery sheet's Dock restore uses) and reapplySaved (Reapply Now) reach the Dock through Backend::updateDock.
// The login agent (DockStartupAgent) calls Backend::updateDock itself, under the same lock. Every operation is
// synchronous on its caller's thread; the ones that change the Dock or the login record hold the store lock.
class DockStartup
{
public:
    static inline const QString argument = QStringLiteral("--restore-dock-at-login");
    static inline const QString backgroundAppArgument = QStringLiteral("--dock-vantrel-login-window");
    static inline const QString agentPropertyList = QStringLiteral("local.varnokit.dock-startup.plist");

    struct State
    {
        static inline const QString defaultDetail =
            QStringLiteral("Reapply the saved appearance after you log in or the Dock restarts.");

        bool enabled = false;
        bool needsApproval = false;
        std::optional<QString> loginFailure{};
        QString detail = defaultDetail;

        bool operator==(const State&) const = default;
    };

    // No lock: reads the record and asks the agent service for its status.
    static State state();
    // The boot session's identifier; nothing when the system does not give one.
    static std::optional<QString> bootID();
    static ActionResult setEnabled(bool on, const DockStyle& appearance);
    static void openLoginItems();
    static std::optional<DockStyle> lastAppliedAppearance();
    static ActionResult reapplySaved();
    static ActionResult applyManually(const DockStyle& style, const QList<DockSpacer>& spacers = {},
                                      bool removeSpacers = false, bool preserveNativeAppearance = false,
                                      const QStringList& resetPreferences = {}, bool useStandardSettings = false);

    // Under the store lock, removes the artwork files that neither the applied look, the login record's look, the
    // looks given (the editor's draft and profiles) nor the last helper run name (DockArtworkFolder::prune).
    static void pruneArtwork(const QList<DockStyle>& kept);

    static AppService agent() { return AppService::agent(agentPropertyList); }
    static DockStartupStore store() { return DockStartupStore::standard(); }

private:
    // applyManually's work; the caller holds the lock.
    static ActionResult applyUnderLock(const DockStyle& style, const QList<DockSpacer>& spacers, bool removeSpacers,
                                       bool preserveNativeAppearance, const QStringList& resetPreferences,
                                       bool useStandardSettings);
    static ActionResult removeRecord();
};
