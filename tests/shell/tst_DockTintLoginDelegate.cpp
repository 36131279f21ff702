/*
 * Tests the menu bar item and the login behaviour of DockTintLoginDelegate without touching a real
 * Dock, tray or updater. A delegate gets its services from servicesFor(), whose functions answer
 * from a shared FakeSystem and record there what they were asked to do, and its intervals from
 * fast(), so timers fire within milliseconds. A test changes the FakeSystem, lets the event loop
 * run and reads the outcome from the item, the signals or the records. The launch argument for the
 * background application selects the login window behaviour, with its failure watch and tint
 * keeper. The activation policy is shared by the whole process, so init() resets it before each
 * test.
 */
#include "ReleaseFixtures.h"
#include "engine/DockStartup.h"
#include "model/AppSettings.h"
#include "platform/ActivationPolicy.h"
#include "platform/UserDefaults.h"
#include "shell/DockTintLoginDelegate.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>

using Action = MenuBarItem::Action;

namespace {

// Stands first in the argument lists, where a program's own path is expected. Nothing is started
// from it.
const QString exe = QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS/Dock Vantrel");

// One request to the overlay. Both values empty means that the overlay is to be removed; a colour
// without a radius tints without setting the corners.
struct TintCall
{
    std::optional<QColor> color;
    std::optional<double> radius;
};

// What the delegate's services saw and answer; shared with the services, which may outlive a test's stack.
struct FakeSystem
{
    // The startup record as the delegate reads it. Tests change loginFailure in it while a
    // delegate is running to imitate a failure recorded by another process.
    DockStartup::State state{};
    std::optional<DockStyle> saved{};
    ActionResult reapplyResult{true, QStringLiteral("Dock look reapplied.")};
    // Starts closed. With gateReapply set, a reapply waits here until the test releases it, which
    // gives time to look at the menu in between.
    QSemaphore reapplyGate{0};
    bool gateReapply = false;
    // The scripted answers to whether the Dock can be read, one per call in order. The count next
    // to it is atomic, so it can be raised and read from different threads.
    QList<bool> dockReads{};
    std::atomic<int> dockReadCount{0};
    bool blocked = false;
    QList<TintCall> tints{};
    QList<QPair<QString, QString>> alerts{};
    int quits = 0;
    // Whether a tray exists to show the item. Without one an installed item stays invisible.
    bool tray = true;
};

// The functions hold the shared pointer by value, so the FakeSystem lives as long as any of them,
// even one still running in a worker after its test ended. Later changes by the test are seen at
// the next call.
DockTintLoginDelegate::Services servicesFor(const std::shared_ptr<FakeSystem>& system)
{
    DockTintLoginDelegate::Services services;
    services.startupState = [system] {
        return system->state;
    };
    services.lastAppliedAppearance = [system] {
        return system->saved;
    };
    services.reapplySaved = [system] {
        // The result is read after the gate opens, so a test can still change it while the reapply
        // is waiting.
        if (system->gateReapply)
            system->reapplyGate.acquire();
        return system->reapplyResult;
    };
    services.canReadDock = [system] {
        // Past the end of the list the first answer is repeated. For {true, true, false} the calls
        // give true, true, false and then true again; for {true} they give true for good, and an
        // empty list gives false.
        const int index = system->dockReadCount++;
        return index < system->dockReads.size() ? system->dockReads.at(index) : system->dockReads.value(0);
    };
    services.nativeThemingBlocked = [system] {
        return system->blocked;
    };
    services.setTint = [system](const std::optional<QColor>& color, std::optional<double> radius) {
        system->tints.append({color, radius});
    };
    services.showAlert = [system](const QString& message, const QString& informative) {
        system->alerts.append({message, informative});
    };
    services.quit = [system] {
        ++system->quits;
    };
    services.trayAvailable = [system] {
        return system->tray;
    };
    return services;
}

// Intervals short enough for a test to see several ticks. The fields not set here, such as the
// watch's number of ticks, keep their defaults unless a test changes them.
DockTintLoginDelegate::Timing fast()
{
    DockTintLoginDelegate::Timing timing;
    timing.menuRefreshMs = 20;
    timing.watchIntervalMs = 5;
    timing.keeperIntervalMs = 5;
    return timing;
}

} // namespace

class TestDockTintLoginDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuFollowsTheState_data();
    void menuFollowsTheState();
    void menuItemsInOrder();
    void menuBarSettingAtLaunch_data();
    void menuBarSettingAtLaunch();
    void turningTheItemOffAndOnGivesAFreshTimer();
    void refreshTimerReadsTheRecordAgain();
    void loginWindowWatchInstallsTheItemAfterAFailure();
    void loginWindowWatchGivesUp();
    void loginWindowWithoutTrayShowsTheFailureInTheEditor();
    void reapplyFromMenuDisablesItsItemAndAlertsOnFailure();
    void openAndSettingsMakeTheApplicationRegular();
    void reopen_data();
    void reopen();
    void tintKeeper_data();
    void tintKeeper();
    void tintKeeperRemovesTheOverlayWhenAccessibilityIsLost();
    void quitFromMenu();
    void failureAlertIsAWarningThatTheKeyboardCloses_data();
    void failureAlertIsAWarningThatTheKeyboardCloses();
    void scheduledUpdateWithoutTheItemInTheBackgroundIsShown_data();
    void scheduledUpdateWithoutTheItemInTheBackgroundIsShown();

private:
    std::unique_ptr<TestRoot> m_root;
    std::shared_ptr<FakeSystem> m_system;
};

void TestDockTintLoginDelegate::init()
{
    // A new root for each test keeps the settings stored by one test from deciding what the next
    // one shows.
    m_root = std::make_unique<TestRoot>();
    m_system = std::make_shared<FakeSystem>();
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
}

void TestDockTintLoginDelegate::cleanup()
{
    // Frees a reapply that a failed test left waiting at the gate, which would otherwise block its
    // thread for good. Permits left over do no harm, because the next test has its own FakeSystem.
    m_system->reapplyGate.release(100);
    m_root.reset();
}

// One row per state of the item, with the texts it must show. A login failure takes the symbol and
// the tool tip from a waiting update, and reapplying is offered just for a saved look that has a
// runtime appearance.
void TestDockTintLoginDelegate::menuFollowsTheState_data()
{
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("scheduledUpdate");
    QTest::addColumn<int>("saved"); // 0 none, 1 without runtime appearance, 2 with one
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("reapplyTitle");
    QTest::addColumn<bool>("reapplyVisible");
    QTest::addColumn<QString>("updateTitle");

    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    const QString download = QStringLiteral("arrow.down.circle.fill");
    const QString dock = QStringLiteral("dock.rectangle");
    const QString notReapplied = QStringLiteral("Your Dock look wasn’t reapplied after login");
    const QString updateTip = QStringLiteral("Dock Vantrel update available");
    const QString reapply = QStringLiteral("Reapply Dock Look");
    const QString tryAgain = QStringLiteral("Dock Look Not Reapplied — Try Again");
    const QString check = QStringLiteral("Check for Updates…");
    const QString available = QStringLiteral("Update Available…");

    QTest::addRow("plain, no saved look hides reapply")
        << false << false << 0 << dock << QStringLiteral("Dock Vantrel") << reapply << false << check;
    QTest::addRow("saved look without runtime appearance hides reapply")
        << false << false << 1 << dock << QStringLiteral("Dock Vantrel") << reapply << false << check;
    QTest::addRow("saved runtime look shows reapply")
        << false << false << 2 << dock << QStringLiteral("Dock Vantrel") << reapply << true << check;
    QTest::addRow("failed login reapply warns")
        << true << false << 2 << warning << notReapplied << tryAgain << true << check;
    QTest::addRow("scheduled update") << false << true << 2 << download << updateTip << reapply << true << available;
    // The two signals are independent in the menu: the warning wins the symbol, yet the update
    // entry still says that one is available. With no look saved the reapply entry stays hidden
    // although its title has changed.
    QTest::addRow("failure goes before an update")
        << true << true << 0 << warning << notReapplied << tryAgain << false << available;
}

// The failure and the saved look are set before launch, as a login would have left them; the
// update is announced afterwards through the updater.
void TestDockTintLoginDelegate::menuFollowsTheState()
{
    QFETCH(bool, failed);
    QFETCH(bool, scheduledUpdate);
    QFETCH(int, saved);
    if (failed)
        m_system->state.loginFailure = QStringLiteral("The Dock didn’t restart.");
    if (saved == 1) {
        m_system->saved = DockStyle::apple();
        // Checks the fixture itself: a look with a runtime appearance here would turn this row
        // into the next one.
        QVERIFY(!m_system->saved->runtimeAppearance());
    } else if (saved == 2) {
        m_system->saved = Looks::style(20);
        QVERIFY(m_system->saved->runtimeAppearance());
    }
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    if (scheduledUpdate)
        delegate.installerUpdater().willShowUpdate(false);

    MenuBarItem* item = delegate.statusItem();
    QVERIFY(item);
    // The delegate's own answers are compared as well, so a wrong title can be told from a wrong
    // state.
    QCOMPARE(delegate.loginReapplyFailed(), failed);
    QCOMPARE(delegate.hasScheduledUpdate(), scheduledUpdate);
    QTEST(item->symbol(), "symbol");
    QTEST(item->toolTip(), "toolTip");
    QTEST(item->entry(Action::reapply).title, "reapplyTitle");
    QTEST(item->entry(Action::reapply).visible, "reapplyVisible");
    QTEST(item->entry(Action::update).title, "updateTitle");

    // The update session's end takes the update signal back.
    delegate.installerUpdater().willFinishUpdateSession();
    QCOMPARE(item->entry(Action::update).title, QStringLiteral("Check for Updates…"));
}

// Installs the menu directly, without a launch. A separator before an entry is written as a
// leading "-", so the one comparison covers titles, order and separators. Hidden entries are
// listed too: no look is saved here, yet the reapply entry comes first.
void TestDockTintLoginDelegate::menuItemsInOrder()
{
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    delegate.installMenu();
    QVERIFY(delegate.statusItem());
    QStringList titles;
    for (const MenuBarItem::Entry& entry : delegate.statusItem()->entries())
        titles << (entry.separatorBefore ? QStringLiteral("-") : QString()) + entry.title;
    QCOMPARE(titles, (QStringList{QStringLiteral("Reapply Dock Look"), QStringLiteral("Open Dock Vantrel"),
                                  QStringLiteral("Settings…"), QStringLiteral("Check for Updates…"),
                                  QStringLiteral("-Quit Dock Vantrel")}));
    QCOMPARE(delegate.statusItem()->entry(Action::settings).keyEquivalent, QStringLiteral(","));
}

void TestDockTintLoginDelegate::menuBarSettingAtLaunch_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("loginWindow");
    QTest::addColumn<bool>("shown");
    // An invalid QVariant stands for a setting that was never stored; the test then writes
    // nothing, and the item is expected by default.
    QTest::addRow("unset: shown") << QVariant() << false << true;
    QTest::addRow("turned off: none, even after a failure") << QVariant(false) << false << false;
    QTest::addRow("turned on") << QVariant(true) << false << true;
    // Text isn't read as a yes or no. A value of the wrong type counts as unset, so even "no"
    // leaves the item shown.
    QTest::addRow("not a Bool: shown") << QVariant(QStringLiteral("no")) << false << true;
    QTest::addRow("login window, turned on") << QVariant(true) << true << true;
}

void TestDockTintLoginDelegate::menuBarSettingAtLaunch()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, loginWindow);
    QFETCH(bool, shown);
    if (stored.isValid())
        QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), stored));
    // A failure is present in all rows, which shows that it doesn't bring back an item the user
    // turned off. In the login window that is left to the watch, which hasn't ticked yet when the
    // checks run.
    m_system->state.loginFailure = QStringLiteral("failed");
    QStringList arguments{exe};
    if (loginWindow)
        arguments << DockStartup::backgroundAppArgument;
    DockTintLoginDelegate delegate(arguments, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    QCOMPARE(delegate.statusItem() != nullptr, shown);
    // A normal launch stays a regular application, while the login window launch turns into an
    // accessory. The failure watch goes with the latter alone.
    QCOMPARE(ActivationPolicy::current(),
             loginWindow ? ActivationPolicy::Policy::accessory : ActivationPolicy::Policy::regular);
    QCOMPARE(delegate.failureWatch() != nullptr, loginWindow);
}

// Turning the item off must destroy it together with its timer, and turning it on again must build
// both anew. Repeating a setting changes nothing and sends no signal.
void TestDockTintLoginDelegate::turningTheItemOffAndOnGivesAFreshTimer()
{
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    QSignalSpy changes(&delegate, &DockTintLoginDelegate::statusItemChanged);
    delegate.setMenuVisible(true);
    // QPointer becomes null when its object is destroyed, so the checks further down can ask about
    // the old item and timer without touching freed memory.
    QPointer<MenuBarItem> first = delegate.statusItem();
    QPointer<QTimer> firstTimer = first->refreshTimer();
    QVERIFY(firstTimer->isActive());
    QCOMPARE(firstTimer->interval(), 20);

    delegate.setMenuVisible(true);
    QCOMPARE(delegate.statusItem(), first.data());
    QCOMPARE(changes.size(), 1);

    delegate.setMenuVisible(false);
    QVERIFY(!delegate.statusItem());
    // No event loop runs between hiding and this check, so the item has to be deleted at once; a
    // deferred deletion would fail here.
    QVERIFY(!first);
    QVERIFY(!firstTimer);
    delegate.setMenuVisible(false);
    // One signal for turning on and one for turning off; the repeated calls in both states added
    // none.
    QCOMPARE(changes.size(), 2);

    delegate.setMenuVisible(true);
    QVERIFY(delegate.statusItem());
    QVERIFY(delegate.statusItem()->refreshTimer());
    QVERIFY(delegate.statusItem()->refreshTimer()->isActive());
    QCOMPARE(changes.size(), 3);
}

void TestDockTintLoginDelegate::refreshTimerReadsTheRecordAgain()
{
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    MenuBarItem* item = delegate.statusItem();
    QVERIFY(item);
    QCOMPARE(item->symbol(), QStringLiteral("dock.rectangle"));
    m_system->state.loginFailure = QStringLiteral("failed");
    // Nothing tells the delegate of the new record. The item changes because its refresh timer, at
    // 20 ms here, reads the record again.
    QTRY_COMPARE(item->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
    QCOMPARE(item->entry(Action::reapply).title, QStringLiteral("Dock Look Not Reapplied — Try Again"));
    // Opening the menu reads the record too.
    m_system->state.loginFailure.reset();
    // Called without running the event loop first, so the refresh timer can't be what brings the
    // plain symbol back.
    item->aboutToShow();
    QCOMPARE(item->symbol(), QStringLiteral("dock.rectangle"));
}

// With the icon turned off, the watch is what brings the item out: it polls the startup record and
// installs the item once a failure appears. A failed login would otherwise go unnoticed.
void TestDockTintLoginDelegate::loginWindowWatchInstallsTheItemAfterAFailure()
{
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), false));
    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    QVERIFY(!delegate.statusItem());
    QVERIFY(delegate.failureWatch());
    m_system->state.loginFailure = QStringLiteral("failed");
    QTRY_VERIFY(delegate.statusItem());
    QCOMPARE(delegate.statusItem()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
    QCOMPARE(delegate.statusItem()->toolTip(), QStringLiteral("Your Dock look wasn’t reapplied after login"));
    QCOMPARE(delegate.statusItem()->entry(Action::reapply).title,
             QStringLiteral("Dock Look Not Reapplied — Try Again"));
    // The watch has done its work with the first failure, so it must not go on polling beside the
    // item's own refresh timer.
    QVERIFY(!delegate.failureWatch());
}

void TestDockTintLoginDelegate::loginWindowWatchGivesUp()
{
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), false));
    DockTintLoginDelegate::Timing timing = fast();
    // Three ticks of 5 ms: with no failure recorded, the watch ends after roughly 15 ms instead of
    // polling for the whole session.
    timing.watchTicks = 3;
    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), timing);
    delegate.applicationDidFinishLaunching();
    QTRY_VERIFY(!delegate.failureWatch());
    // A failure recorded after the watch ended is not signalled.
    m_system->state.loginFailure = QStringLiteral("failed");
    QCoreApplication::processEvents();
    QVERIFY(!delegate.statusItem());

    // With the item already shown the watch ends at its first tick.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), true));
    // A second delegate on the same services, now with the icon turned on. The failure is still
    // recorded, but the item already signals it, so the watch has nothing to add.
    DockTintLoginDelegate shown({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), timing);
    shown.applicationDidFinishLaunching();
    QPointer<MenuBarItem> item = shown.statusItem();
    QTRY_VERIFY(!shown.failureWatch());
    // Still the same object: the ending watch must not replace an item that is already there.
    QCOMPARE(shown.statusItem(), item.data());
}

void TestDockTintLoginDelegate::loginWindowWithoutTrayShowsTheFailureInTheEditor()
{
    // The item is installed at launch, but no tray shows it: the watch goes on and opens the editor instead.
    m_system->tray = false;
    DockTintLoginDelegate::Timing timing = fast();
    timing.menuRefreshMs = 60000; // only the watch reads the record
    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), timing);
    QStringList shown;
    delegate.showLoginFailure = [&shown](const QString& status) {
        shown.append(status);
    };
    delegate.applicationDidFinishLaunching();
    QVERIFY(delegate.statusItem());
    // Time for several ticks of 5 ms. With a tray the watch would have ended at the first one
    // because the item exists; here it has to be still running, and nothing may be shown without a
    // failure.
    QTest::qWait(30);
    QVERIFY(delegate.failureWatch());
    QVERIFY(shown.isEmpty());
    m_system->state.loginFailure = QStringLiteral("The Dock didn’t restart.");
    QTRY_VERIFY(!delegate.failureWatch());
    // The status is made of a fixed opening and the recorded reason. Comparing the whole list also
    // shows that the editor was opened once and not again at later ticks.
    QCOMPARE(shown,
             QStringList{QStringLiteral("Your Dock look wasn’t reapplied after login. The Dock kept its previous "
                                        "settings. The Dock didn’t restart.")});
    // An accessory has no place in the Dock, so the application has to become regular for the
    // editor to be used like a normal window.
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);
    QVERIFY(delegate.statusItem());
    QCOMPARE(delegate.statusItem()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
}

// Holds a failing reapply at the gate to look at the menu while it runs, then lets it end, and
// repeats it with success.
void TestDockTintLoginDelegate::reapplyFromMenuDisablesItsItemAndAlertsOnFailure()
{
    m_system->saved = Looks::style(20);
    m_system->gateReapply = true;
    m_system->reapplyResult = {false, QStringLiteral("The Dock didn’t restart.")};
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    MenuBarItem* item = delegate.statusItem();
    QSignalSpy finished(&delegate, &DockTintLoginDelegate::reapplyFinished);

    // Returns while the gate is still closed, so the reapply has to run away from this thread. On
    // this thread it would block here, before the test could release it.
    item->trigger(Action::reapply);
    QVERIFY(!item->entry(Action::reapply).enabled);
    // A disabled item does nothing when picked again.
    item->trigger(Action::reapply);
    // Written before the gate opens: when the reapply ends, the delegate reads the record again
    // and has to find the failure in it.
    m_system->state.loginFailure = QStringLiteral("The Dock didn’t restart.");
    m_system->reapplyGate.release();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(item->entry(Action::reapply).enabled);
    // The title and the failure state come from the record, the alert's text from the result of
    // the call. The test sets both, as a real failure would.
    QVERIFY(delegate.loginReapplyFailed());
    QCOMPARE(item->entry(Action::reapply).title, QStringLiteral("Dock Look Not Reapplied — Try Again"));
    QCOMPARE(m_system->alerts.size(), 1);
    QCOMPARE(m_system->alerts.at(0).first, QStringLiteral("Your Dock look couldn’t be reapplied"));
    QCOMPARE(m_system->alerts.at(0).second, QStringLiteral("The Dock didn’t restart."));

    m_system->gateReapply = false;
    m_system->reapplyResult = {true, QStringLiteral("Dock look reapplied.")};
    // The failure has to leave the record as well. A successful result with the old failure still
    // recorded would keep the "Try Again" title.
    m_system->state.loginFailure.reset();
    item->trigger(Action::reapply);
    QTRY_COMPARE(finished.size(), 2);
    // Still the alert from the first attempt: success is reported by the signal and the menu,
    // without a message box.
    QCOMPARE(m_system->alerts.size(), 1);
    QCOMPARE(item->entry(Action::reapply).title, QStringLiteral("Reapply Dock Look"));
}

// Opening the editor or the settings from the menu of a background launch first turns the
// accessory into a regular application.
void TestDockTintLoginDelegate::openAndSettingsMakeTheApplicationRegular()
{
    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::accessory);
    // Before the application stores its actions the items only change the policy.
    QVERIFY(delegate.statusItem());
    // No action is stored yet, so the delegate has to check for an empty function; calling an
    // empty std::function would throw.
    delegate.statusItem()->trigger(Action::settings);
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);

    QStringList opened;
    delegate.openEditor = [&opened] {
        opened << QStringLiteral("editor");
    };
    delegate.openPreferences = [&opened] {
        opened << QStringLiteral("settings");
    };
    // The trigger before this already made the application regular. Going back to accessory lets
    // the next check show that opening the editor changes the policy too.
    ActivationPolicy::set(ActivationPolicy::Policy::accessory);
    delegate.statusItem()->trigger(Action::open);
    // The editor opens on a later turn of the event loop, so nothing has happened directly after
    // the trigger. The settings entry acts at once, which is why its check doesn't wait.
    QVERIFY(opened.isEmpty());
    QTRY_COMPARE(opened, QStringList{QStringLiteral("editor")});
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);
    delegate.statusItem()->trigger(Action::settings);
    QCOMPARE(opened, (QStringList{QStringLiteral("editor"), QStringLiteral("settings")}));
    // Without the framework the update item does nothing.
    delegate.statusItem()->trigger(Action::update);
    QVERIFY(!delegate.installerUpdater().hasController());
}

// A result of true leaves the reopening to the platform's default handling; false means that the
// delegate took it over and opens the editor itself.
void TestDockTintLoginDelegate::reopen_data()
{
    QTest::addColumn<bool>("loginWindow");
    QTest::addColumn<bool>("visibleWindow");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("opens");
    QTest::addRow("normal launch, no window: default handling") << false << false << true << false;
    QTest::addRow("login window, no window: opens the editor") << true << false << false << true;
    QTest::addRow("login window with a visible window: default handling") << true << true << true << false;
}

void TestDockTintLoginDelegate::reopen()
{
    QFETCH(bool, loginWindow);
    QFETCH(bool, visibleWindow);
    QStringList arguments{exe};
    if (loginWindow)
        arguments << DockStartup::backgroundAppArgument;
    DockTintLoginDelegate delegate(arguments, servicesFor(m_system), fast());
    delegate.applicationDidFinishLaunching();
    int opened = 0;
    delegate.openEditor = [&opened] {
        ++opened;
    };
    QWidget window;
    if (visibleWindow)
        window.show();
    QTEST(delegate.applicationShouldHandleReopen(!visibleWindow), "handled");
    QFETCH(bool, opens);
    if (opens) {
        // Opening is deferred to the event loop, hence the retrying check here. In the other case
        // the pending events are run first, so that a wrongly deferred opening would be counted
        // before the comparison with 0.
        QTRY_COMPARE(opened, 1);
        QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);
    } else {
        QCoreApplication::processEvents();
        QCOMPARE(opened, 0);
    }
}

// The overlay needs all of these: reapplying at login turned on, a look with a tint, and a Dock
// that can be read. Blocked native theming doesn't prevent it but leaves out the radius.
void TestDockTintLoginDelegate::tintKeeper_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("useTint");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("sets");
    QTest::addColumn<bool>("withRadius");
    QTest::addRow("tinted look: overlay with its radius") << true << true << true << false << true << true;
    QTest::addRow("native theming blocked: overlay without the radius")
        << true << true << true << true << true << false;
    QTest::addRow("reapply at login off: nothing") << false << true << true << false << false << false;
    QTest::addRow("look without tint: nothing") << true << false << true << false << false << false;
    QTest::addRow("no Accessibility at first: nothing") << true << true << false << false << false << false;
}

void TestDockTintLoginDelegate::tintKeeper()
{
    QFETCH(bool, enabled);
    QFETCH(bool, useTint);
    QFETCH(bool, readable);
    QFETCH(bool, blocked);
    m_system->state.enabled = enabled;
    DockStyle look = Looks::style(20);
    look.details = DockThemeDetails();
    look.details->useTint = useTint;
    // Without a tint in use these two values must have no effect, so they are set in all rows.
    look.details->tint = QStringLiteral("FF8000");
    look.details->tintOpacity = 50;
    m_system->saved = look;
    m_system->dockReads = {readable};
    m_system->blocked = blocked;
    // Keeps the menu bar item out of these tests; the keeper has to work without it.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), false));

    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), fast());
    // Connected before launch, because the keeper may stop very early when there is nothing for it
    // to do.
    QSignalSpy stopped(&delegate, &DockTintLoginDelegate::tintKeeperStopped);
    delegate.applicationDidFinishLaunching();
    QFETCH(bool, sets);
    if (!sets) {
        // Waiting for the end of the keeper makes the empty list meaningful; checked directly
        // after launch, it would be empty in any case.
        QTRY_COMPARE(stopped.size(), 1);
        QVERIFY(m_system->tints.isEmpty());
        return;
    }
    QTRY_COMPARE(m_system->tints.size(), 1);
    const TintCall call = m_system->tints.at(0);
    QVERIFY(call.color);
    QCOMPARE(call.color->rgb(), QColor(0xFF, 0x80, 0x00).rgb());
    // The 50 percent of the look has to arrive as an alpha of 0.5. QColor keeps its channels as
    // integers, so the value is compared with a small tolerance.
    QVERIFY(qAbs(call.color->alphaF() - 0.5f) < 0.001f);
    QFETCH(bool, withRadius);
    // The 20 is the radius given to Looks::style(). When native theming is blocked the overlay
    // gets no radius at all, which isn't the same as a radius of 0.
    QCOMPARE(call.radius, withRadius ? std::optional<double>(20) : std::nullopt);
    // It keeps checking every interval while the application stays an accessory, and ends once it is not.
    QTRY_VERIFY(m_system->dockReadCount >= 3);
    QVERIFY(delegate.tintKeeperRunning());
    // The keeper notices the new policy at its next check and stops by itself; the test doesn't
    // call it.
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
    QTRY_COMPARE(stopped.size(), 1);
    // Still one request after at least three reads: the keeper doesn't set an unchanged tint
    // again, and stopping for this reason leaves the overlay in place.
    QCOMPARE(m_system->tints.size(), 1);
}

void TestDockTintLoginDelegate::tintKeeperRemovesTheOverlayWhenAccessibilityIsLost()
{
    m_system->state.enabled = true;
    DockStyle look = Looks::style(20);
    look.details = DockThemeDetails();
    look.details->useTint = true;
    m_system->saved = look;
    // The first read lets the overlay be set, the second changes nothing, and the third reports
    // the loss. The overlay is then removed and the keeper ends.
    m_system->dockReads = {true, true, false};
    DockTintLoginDelegate delegate({exe, DockStartup::backgroundAppArgument}, servicesFor(m_system), fast());
    QSignalSpy stopped(&delegate, &DockTintLoginDelegate::tintKeeperStopped);
    delegate.applicationDidFinishLaunching();
    QTRY_COMPARE(stopped.size(), 1);
    // One request to set and one to remove. The second carries neither a colour nor a radius,
    // which is how the overlay is taken away.
    QCOMPARE(m_system->tints.size(), 2);
    QVERIFY(m_system->tints.at(0).color);
    QVERIFY(!m_system->tints.at(1).color);
    QVERIFY(!m_system->tints.at(1).radius);
    // Exactly three: a fourth read would get true again from the scripted list, so a keeper that
    // went on after the loss could set the overlay once more.
    QCOMPARE(m_system->dockReadCount.load(), 3);
}

// Quitting goes through the services, so the test counts the request and its own process stays
// alive.
void TestDockTintLoginDelegate::quitFromMenu()
{
    DockTintLoginDelegate delegate({exe}, servicesFor(m_system), fast());
    delegate.installMenu();
    QVERIFY(delegate.statusItem());
    delegate.statusItem()->trigger(Action::quit);
    QCOMPARE(m_system->quits, 1);
}

namespace {

// An updater controller without any framework behind it. It remembers the automatic setting and
// counts the checks in an integer owned by the test, which has to outlive the controller.
class CountingController : public InstallerUpdater::Controller
{
public:
    explicit CountingController(int& checks) : m_checks(checks) {}
    void startUpdater() override {}
    bool automaticallyChecksForUpdates() const override { return m_automatic; }
    void setAutomaticallyChecksForUpdates(bool checks) override { m_automatic = checks; }
    void checkForUpdates() override { ++m_checks; }

private:
    int& m_checks;
    bool m_automatic = false;
};

} // namespace

// An update found in the background must reach the user in one way: through the item if it is
// shown, otherwise by a check that brings up the framework's own window. Turned-off automatic
// checks and a regular application lead to no such check.
void TestDockTintLoginDelegate::scheduledUpdateWithoutTheItemInTheBackgroundIsShown_data()
{
    QTest::addColumn<bool>("menuBarIcon");
    QTest::addColumn<bool>("loginWindow");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("checks");
    QTest::addRow("no item, accessory: the framework shows it") << false << true << true << 1;
    QTest::addRow("no item, accessory, automatic checks off: nothing") << false << true << false << 0;
    QTest::addRow("item shown: the item signals it instead") << true << true << true << 0;
    QTest::addRow("regular application: nothing") << false << false << true << 0;
}

void TestDockTintLoginDelegate::scheduledUpdateWithoutTheItemInTheBackgroundIsShown()
{
    QFETCH(bool, menuBarIcon);
    QFETCH(bool, loginWindow);
    QFETCH(bool, automatic);
    // Has to be in place before the delegate is built and launched, because the test goes on to
    // require an updater with a controller.
    ReleaseFixtures::TestBundle bundle({{QStringLiteral("SUFeedURL"), QStringLiteral("https://example.invalid/feed")}});
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::showsMenuBarIcon), menuBarIcon));
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), automatic));
    // Declared ahead of the services and the delegate, so it is still there when the controller
    // holding a reference to it is destroyed.
    int checks = 0;
    DockTintLoginDelegate::Services services = servicesFor(m_system);
    services.updaterFactory = [&checks](InstallerUpdater&) {
        return std::make_unique<CountingController>(checks);
    };
    QStringList arguments{exe};
    if (loginWindow)
        arguments << DockStartup::backgroundAppArgument;
    DockTintLoginDelegate delegate(arguments, services, fast());
    delegate.applicationDidFinishLaunching();
    QVERIFY(delegate.installerUpdater().hasController());
    delegate.installerUpdater().willShowUpdate(false);
    // The update counts as waiting in all rows, also where no check follows; the rows differ just
    // in how it is brought to the user.
    QVERIFY(delegate.hasScheduledUpdate());
    // Lets a check that was put off to the event loop run before the count is compared, so the
    // rows expecting 0 can't pass just by looking too early.
    QCoreApplication::processEvents();
    QTEST(checks, "checks");
}

// The key travels as a plain int and is turned back into a Qt::Key when it is pressed.
void TestDockTintLoginDelegate::failureAlertIsAWarningThatTheKeyboardCloses_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Escape") << int(Qt::Key_Escape);
}

// The alert the standard services show: a real message box, waiting until the keyboard closes it.
void TestDockTintLoginDelegate::failureAlertIsAWarningThatTheKeyboardCloses()
{
    QFETCH(int, key);
    bool shown = false;
    QString name;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer watch;
    watch.setInterval(20);
    // The alert blocks its caller in an event loop of its own, so the box can't be examined from
    // the lines after the call. This timer fires inside that loop, finds the box, notes its texts
    // and closes it.
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible() || shown)
                continue;
            // Set before the key press, so a later tick neither reads the box again nor sends a
            // second key. One press has to be enough to close it.
            shown = true;
            // Asks the accessibility interface, since what matters is the name a screen reader
            // gets and not just the window title. All three values are read before the key, while
            // the box is still open.
            name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            informative = box->informativeText();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key(key));
        }
    });
    watch.start();
    // Uses the standard services, not those of FakeSystem, and returns once the box is closed. A
    // box that ignored the key would hold the test up here.
    DockTintLoginDelegate::Services::standard().showAlert(DockTintLoginDelegate::reapplyFailedAlert,
                                                          QStringLiteral("The Dock didn’t restart."));
    watch.stop();
    // Without this check an alert that never appeared would show up just as an empty name in the
    // comparison that follows.
    QVERIFY(shown);
    QVERIFY(name.contains(QStringLiteral("Dock Vantrel")));
    QCOMPARE(informative, QStringLiteral("The Dock didn’t restart."));
    QCOMPARE(icon, QMessageBox::Warning);
}

QTEST_MAIN(TestDockTintLoginDelegate)
#include "tst_DockTintLoginDelegate.moc"
