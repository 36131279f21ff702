/*
 * Runs the application's background side: it starts the updater, shows or removes the menu-bar
 * item, and carries out the menu's commands. Two flags, a failed login reapply and a waiting
 * update, are refreshed from several places and turned into symbol and titles by
 * refreshUpdateMenu() alone. In a login launch a timer also polls for a recorded failure, and a
 * LoginTintKeeper is started. Calls to the engine and desktop go largely through m_services, whose
 * entries are mostly tested before use. The application must store its open callbacks before
 * applicationDidFinishLaunching(), because the watch can need them soon after.
 */
#include "DockTintLoginDelegate.h"

#include "LoginTintKeeper.h"
#include "MenuBarTray.h"
#include "UpdateChecks.h"
#include "engine/DockShelfTint.h"
#include "engine/DockVantrelSetup.h"
#include "model/AppSettings.h"
#include "platform/ActivationPolicy.h"
#include "platform/Background.h"

#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace {

bool isAccessory()
{
    return ActivationPolicy::current() == ActivationPolicy::Policy::accessory;
}

} // namespace

// updaterFactory is left empty here, so the updater is built without a controller.
DockTintLoginDelegate::Services DockTintLoginDelegate::Services::standard()
{
    Services services;
    services.startupState = [] {
        return DockStartup::state();
    };
    services.lastAppliedAppearance = [] {
        return DockStartup::lastAppliedAppearance();
    };
    services.reapplySaved = [] {
        return DockStartup::reapplySaved();
    };
    services.canReadDock = [] {
        return DockShelfTint::canReadDock();
    };
    services.nativeThemingBlocked = [] {
        return DockVantrelSetup::read().featureBlock().has_value();
    };
    services.setTint = [](const std::optional<QColor>& color, std::optional<double> radius) {
        DockShelfTint::shared().set(color, radius);
    };
    services.showAlert = [](const QString& message, const QString& informative) {
        QMessageBox alert;
        alert.setIcon(QMessageBox::Warning);
        alert.setWindowTitle(QStringLiteral("Dock Vantrel"));
        alert.setText(message);
        alert.setInformativeText(informative);
        alert.setTextFormat(Qt::PlainText);
        // exec() runs its own event loop and returns only once the alert is dismissed, so the
        // caller waits here while other events are still handled.
        alert.exec();
    };
    services.quit = [] {
        QCoreApplication::quit();
    };
    services.trayAvailable = [] {
        return MenuBarTray::available();
    };
    return services;
}

// m_installerUpdater is declared before m_services, so it copies its factory out of the parameter
// before the rest is moved away. Swapping the two members would hand it a moved-from factory.
DockTintLoginDelegate::DockTintLoginDelegate(QStringList arguments, Services services, Timing timing, QObject* parent)
    : QObject(parent), m_installerUpdater(services.updaterFactory), m_services(std::move(services)), m_timing(timing),
      m_launchesAtLogin(arguments.contains(DockStartup::backgroundAppArgument))
{
}

DockTintLoginDelegate::~DockTintLoginDelegate()
{
    // The callback goes first, so the updater cannot report into a delegate that is being taken
    // apart.
    m_installerUpdater.scheduledUpdateAvailable = {};
    delete m_statusItem;
}

bool DockTintLoginDelegate::automaticUpdateChecks()
{
    return UpdateChecks::automaticChecksEnabled();
}

void DockTintLoginDelegate::applicationDidFinishLaunching()
{
    setMenuVisible(AppSettings::showsMenuBarIcon());
    // A login launch stays an accessory until a menu command or a reported failure makes the
    // application regular.
    if (m_launchesAtLogin)
        ActivationPolicy::set(ActivationPolicy::Policy::accessory);
    QPointer<DockTintLoginDelegate> self(this);
    // The callback is stored before start(), so a report made during the start is not lost. The
    // guarded pointer turns a late report into nothing.
    m_installerUpdater.scheduledUpdateAvailable = [self](bool available) {
        if (self)
            self->scheduledUpdateChanged(available);
    };
    (void)m_installerUpdater.start(automaticUpdateChecks());
    if (!m_launchesAtLogin)
        return;
    m_watchCount = 0;
    m_watch = new QTimer(this);
    m_watch->setInterval(m_timing.watchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &DockTintLoginDelegate::watchTick);
    m_watch->start();
    // Without a tray nothing else could show a failure already recorded: the watch looks at once.
    if (!(m_services.trayAvailable && m_services.trayAvailable()))
        QTimer::singleShot(0, this, &DockTintLoginDelegate::watchTick);
    QTimer::singleShot(0, this, &DockTintLoginDelegate::startTintKeeper);
}

void DockTintLoginDelegate::scheduledUpdateChanged(bool available)
{
    m_hasScheduledUpdate = available;
    refreshUpdateMenu();
    // With an item, the symbol and title announce the update. An accessory without one has nowhere
    // to show it, so the updater's own check is started instead.
    if (!available || m_statusItem || !isAccessory())
        return;
    QTimer::singleShot(0, this, [this] {
        // The conditions are tested again because the update, the item or the setting may have
        // changed before the event loop got here.
        if (m_hasScheduledUpdate && !m_statusItem && automaticUpdateChecks())
            (void)m_installerUpdater.checkForUpdates(true);
    });
}

void DockTintLoginDelegate::setMenuVisible(bool visible)
{
    if (visible) {
        if (!m_statusItem)
            installMenu();
        return;
    }
    if (!m_statusItem)
        return;
    // The item takes its menu and refresh timer with it.
    delete m_statusItem;
    m_statusItem = nullptr;
    Q_EMIT statusItemChanged(nullptr);
}

void DockTintLoginDelegate::installMenu()
{
    // Calling this while an item exists replaces it; deleting null is harmless.
    delete m_statusItem;
    auto* item = new MenuBarItem(this);
    m_statusItem = item;
    connect(item, &MenuBarItem::menuNeedsUpdate, this, &DockTintLoginDelegate::menuNeedsUpdate);
    connect(item, &MenuBarItem::triggered, this, [this](MenuBarItem::Action action) {
        switch (action) {
        case MenuBarItem::Action::reapply:
            reapplyFromMenu();
            break;
        case MenuBarItem::Action::open:
            openFromMenu();
            break;
        case MenuBarItem::Action::settings:
            settingsFromMenu();
            break;
        case MenuBarItem::Action::update:
            checkFromMenu();
            break;
        case MenuBarItem::Action::quit:
            quitFromMenu();
            break;
        }
    });
    if (MenuBarTray::available())
        new MenuBarTray(*item);
    // The failure and the titles are filled in before the timer starts and the signal goes out, so
    // listeners receive a finished item.
    menuNeedsUpdate();
    item->startRefreshTimer(m_timing.menuRefreshMs);
    Q_EMIT statusItemChanged(item);
}

void DockTintLoginDelegate::readLoginFailure()
{
    // Without the service the flag becomes false; it is never left at an older value.
    m_loginReapplyFailed = m_services.startupState && m_services.startupState().loginFailure.has_value();
}

void DockTintLoginDelegate::menuNeedsUpdate()
{
    readLoginFailure();
    refreshUpdateMenu();
}

void DockTintLoginDelegate::refreshUpdateMenu()
{
    if (!m_statusItem)
        return;
    using Action = MenuBarItem::Action;
    // A failure outranks an update in the symbol, but the titles are independent. With both flags
    // set, the triangle is shown, the reapply entry has its failed title and the update entry
    // still says that one is available.
    if (m_loginReapplyFailed)
        m_statusItem->setSymbol(QStringLiteral("exclamationmark.triangle.fill"),
                                QStringLiteral("Your Dock look wasn’t reapplied after login"));
    else if (m_hasScheduledUpdate)
        m_statusItem->setSymbol(QStringLiteral("arrow.down.circle.fill"),
                                QStringLiteral("Dock Vantrel update available"));
    else
        m_statusItem->setSymbol(QStringLiteral("dock.rectangle"), QStringLiteral("Dock Vantrel"));
    m_statusItem->setTitle(Action::reapply,
                           m_loginReapplyFailed ? MenuBarItem::reapplyFailedTitle : MenuBarItem::reapplyTitle);
    const std::optional<DockStyle> saved =
        m_services.lastAppliedAppearance ? m_services.lastAppliedAppearance() : std::nullopt;
    // The entry is hidden when nothing was saved or the saved style has no runtime appearance, as
    // there would be nothing to reapply.
    m_statusItem->setVisible(Action::reapply, saved && saved->runtimeAppearance().has_value());
    m_statusItem->setTitle(Action::update,
                           m_hasScheduledUpdate ? MenuBarItem::updateAvailableTitle : MenuBarItem::checkTitle);
}

void DockTintLoginDelegate::reapplyFromMenu()
{
    // The entry is disabled until the result is in, so the menu cannot start a second reapply
    // meanwhile.
    if (m_statusItem)
        m_statusItem->setEnabled(MenuBarItem::Action::reapply, false);
    inBackground(
        this,
        [work = m_services.reapplySaved] {
            // The worker holds its own copy of the function and does not touch the delegate.
            return work ? work() : ActionResult{false, QString()};
        },
        [this](const ActionResult& result) {
            // The item may have been removed or replaced during the work, so it is looked up
            // again.
            if (m_statusItem)
                m_statusItem->setEnabled(MenuBarItem::Action::reapply, true);
            readLoginFailure();
            refreshUpdateMenu();
            Q_EMIT reapplyFinished(result.success, result.message);
            if (result.success)
                return;
            ActivationPolicy::activate();
            if (m_services.showAlert)
                m_services.showAlert(reapplyFailedAlert, result.message);
        });
}

void DockTintLoginDelegate::checkFromMenu()
{
    (void)m_installerUpdater.checkForUpdates(automaticUpdateChecks());
}

void DockTintLoginDelegate::openFromMenu()
{
    // The opening waits for the next turn of the event loop, so the menu's handler returns first.
    // The policy becomes regular before the editor is opened.
    QTimer::singleShot(0, this, [this] {
        ActivationPolicy::set(ActivationPolicy::Policy::regular);
        ActivationPolicy::activate();
        if (openEditor)
            openEditor();
    });
}

void DockTintLoginDelegate::settingsFromMenu()
{
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
    ActivationPolicy::activate();
    if (openPreferences)
        openPreferences();
}

void DockTintLoginDelegate::quitFromMenu()
{
    if (m_services.quit)
        m_services.quit();
}

// The argument is ignored in favour of a stricter test: only a visible window of plain type
// Qt::Window counts. If just a popup or a dialog is up, the editor is opened here and false tells
// the caller to do nothing more.
bool DockTintLoginDelegate::applicationShouldHandleReopen(bool)
{
    if (!m_launchesAtLogin)
        return true;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return true;
    }
    openFromMenu();
    return false;
}

void DockTintLoginDelegate::watchTick()
{
    // The single shot queued at launch can arrive after the watch has ended.
    if (!m_watch)
        return;
    ++m_watchCount;
    auto stop = [this] {
        delete m_watch;
        m_watch = nullptr;
    };
    // Without a tray the item cannot be seen, so the watch goes on while it exists.
    const bool tray = m_services.trayAvailable && m_services.trayAvailable();
    // A visible item reads the failure itself, so the watch is not needed. Otherwise the default
    // timing gives 60 looks, 10 seconds apart, and tick 61 ends the watch after about ten minutes.
    // Without a tray the immediate first look uses up one of the 60.
    if ((m_statusItem && tray) || m_watchCount > m_timing.watchTicks) {
        stop();
        return;
    }
    const std::optional<QString> failure =
        m_services.startupState ? m_services.startupState().loginFailure : std::nullopt;
    m_loginReapplyFailed = failure.has_value();
    if (!failure)
        return;
    stop();
    if (m_statusItem)
        refreshUpdateMenu();
    else
        installMenu();
    // With a tray the item now shows the failure and the application stays in the background.
    // Without one it comes forward and reports in the editor.
    if (tray)
        return;
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
    ActivationPolicy::activate();
    // An empty failure text gives the fixed sentence alone; otherwise the reason follows it after
    // a space.
    if (showLoginFailure)
        showLoginFailure(failure->isEmpty() ? loginFailureStatus : loginFailureStatus + QLatin1Char(' ') + *failure);
}

void DockTintLoginDelegate::startTintKeeper()
{
    // The keeper gets copies of five services and is owned by the delegate.
    m_keeper = new LoginTintKeeper({m_services.startupState, m_services.lastAppliedAppearance, m_services.canReadDock,
                                    m_services.nativeThemingBlocked, m_services.setTint},
                                   m_timing.keeperIntervalMs, this);
    connect(m_keeper, &LoginTintKeeper::stopped, this, &DockTintLoginDelegate::tintKeeperStopped);
    m_keeper->start();
}

bool DockTintLoginDelegate::tintKeeperRunning() const
{
    return m_keeper && m_keeper->running();
}
