#pragma once

#include "InstallerUpdater.h"
#include "MenuBarItem.h"
#include "engine/ActionResult.h"
#include "engine/DockStartup.h"
#include "model/DockStyle.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class LoginTintKeeper;
class QTimer;

// The delegate's intervals; tests make them short.
struct LoginDelegateTiming
{
    int menuRefreshMs = 15000;
    int watchIntervalMs = 10000;
    int watchTicks = 60;
    int keeperIntervalMs = 3000;
};

// The application's delegate: the launch steps, the menu-bar item with its menu and refresh timer, the updater,
// and in login-window mode the watch for a failed login reapply and the tint keeper that shows the saved look's
// tint while the application stays in the background. Main thread only.
class DockTintLoginDelegate : public QObject
{
    Q_OBJECT

public:
    using Timing = LoginDelegateTiming;

    // The engine and desktop calls the delegate makes; standard() makes the real ones. Tests hand in their own.
    struct Services
    {
        std::function<DockStartup::State()> startupState;
        std::function<std::optional<DockStyle>()> lastAppliedAppearance;
        // Blocking; run off the main thread.
        std::function<ActionResult()> reapplySaved;
        // Blocking; run off the main thread.
        std::function<bool()> canReadDock;
        // Whether native Dock theming is blocked on this Mac; runs the system tools on the main thread.
        std::function<bool()> nativeThemingBlocked;
        std::function<void(const std::optional<QColor>& color, std::optional<double> radius)> setTint;
        // The modal alert of a failed reapply from the menu.
        std::function<void(const QString& message, const QString& informative)> showAlert;
        std::function<void()> quit;
        // Whether the desktop shows the menu-bar item; without it a failed login reapply is shown in the editor.
        std::function<bool()> trayAvailable;
        // The software-update framework's controller; none on this platform.
        InstallerUpdater::ControllerFactory updaterFactory;

        static Services standard();
    };

    static inline const QString reapplyFailedAlert = QStringLiteral("Your Dock look couldn’t be reapplied");
    static inline const QString loginFailureStatus =
        QStringLiteral("Your Dock look wasn’t reapplied after login. The Dock kept its previous settings.");

    DockTintLoginDelegate(QStringList arguments, Services services = Services::standard(), Timing timing = {},
                          QObject* parent = nullptr);
    ~DockTintLoginDelegate() override;

    InstallerUpdater& installerUpdater() { return m_installerUpdater; }
    // The menu-bar item while it is shown.
    MenuBarItem* statusItem() const { return m_statusItem; }
    bool loginReapplyFailed() const { return m_loginReapplyFailed; }
    bool hasScheduledUpdate() const { return m_hasScheduledUpdate; }
    bool launchesAtLogin() const { return m_launchesAtLogin; }

    // Stored by the application: open the editor on the Dock page, or on its Settings page.
    std::function<void()> openEditor;
    std::function<void()> openPreferences;
    // Stored by the application: open the editor with the status line showing the failed login reapply.
    std::function<void(const QString& status)> showLoginFailure;

    void applicationDidFinishLaunching();
    // Installs the item when there is none, or removes it with its timer; anything else changes nothing.
    void setMenuVisible(bool visible);
    void installMenu();
    void refreshUpdateMenu();
    void menuNeedsUpdate();

    void reapplyFromMenu();
    void checkFromMenu();
    void openFromMenu();
    void settingsFromMenu();
    void quitFromMenu();

    // True for the platform's own reopen handling.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    static bool automaticUpdateChecks();

    // The failed-login watch while it runs; the tint keeper while a pass is due or running.
    const QTimer* failureWatch() const { return m_watch; }
    bool tintKeeperRunning() const;

Q_SIGNALS:
    // A new item was installed, or the item was removed (null).
    void statusItemChanged(MenuBarItem* item);
    // The menu's reapply ended with the engine's outcome.
    void reapplyFinished(bool success, const QString& message);
    void tintKeeperStopped();

private:
    void scheduledUpdateChanged(bool available);
    void readLoginFailure();
    void watchTick();
    void startTintKeeper();

    InstallerUpdater m_installerUpdater;
    Services m_services;
    Timing m_timing;
    bool m_launchesAtLogin;
    QPointer<MenuBarItem> m_statusItem;
    bool m_loginReapplyFailed = false;
    bool m_hasScheduledUpdate = false;
    QTimer* m_watch = nullptr;
    int m_watchCount = 0;
    LoginTintKeeper* m_keeper = nullptr;
};
