#include "SetupMac.h"
#include "editor/frame/DockVantrelAppearancePicker.h"
#include "editor/frame/Varnokit.h"
#include "model/AppSettings.h"
#include "model/DockLayout.h"
#include "platform/ActivationPolicy.h"
#include "platform/UserDefaults.h"
#include "shell/AppearanceSettings.h"
#include "shell/AppleDefaultsRecoverySheet.h"
#include "shell/DockVantrelAbout.h"
#include "shell/DockVantrelApp.h"
#include "shell/GettingStarted.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowWatch.h"
#include "shell/ReleaseUpdates.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Goes first in the argument lists, where a program's own path stands; a mode argument, if any,
// follows it.
const QString exe = QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS/Dock Vantrel");

DockTintLoginDelegate::Services quietServices()
{
    DockTintLoginDelegate::Services services;
    services.startupState = [] {
        return DockStartup::State();
    };
    services.lastAppliedAppearance = [] {
        return std::optional<DockStyle>();
    };
    services.reapplySaved = [] {
        return ActionResult{true, QString()};
    };
    services.canReadDock = [] {
        return false;
    };
    services.nativeThemingBlocked = [] {
        return true;
    };
    services.setTint = [](const std::optional<QColor>&, std::optional<double>) {
    };
    services.showAlert = [](const QString&, const QString&) {
    };
    // Does nothing on purpose: a real quit would end the process that still has tests to run.
    services.quit = [] {
    };
    return services;
}

// Shortens the intervals to 5 and 20 ms, so that a change is picked up many times over within the
// waiting time of the QTRY macros. Tests that must show that no poll runs derive their wait from
// the same values.
AppTiming fastTiming()
{
    AppTiming timing;
    timing.trashPollMs = 20;
    timing.delegate.menuRefreshMs = 20;
    timing.delegate.watchIntervalMs = 5;
    timing.delegate.keeperIntervalMs = 5;
    return timing;
}

// Writes a separator as "-", so one list comparison checks the items, their order and their
// grouping together.
QStringList titles(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Looks one level deep, at the items of each top-level menu and not at submenus, and returns the
// first exact match in menu order. The text must agree to the character, including the single "…"
// character. Null when nothing matches.
QAction* action(QMenuBar& bar, const QString& title)
{
    for (QAction* menu : bar.actions()) {
        if (!menu->menu())
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == title)
                return item;
        }
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared, with init() before and
// cleanup() after each one and each data row. A slot ending in _data supplies the rows of the test
// it is named after.
class TestDockVantrelApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editorWindowOpensWithItsCommands();
    void loginWindowModeOpensNoWindowUntilTheMenuOpensTheEditor();
    void aboutAndUpdateCommandsOpenTheAboutPage();
    void gettingStartedPostsTheSetupNotification();
    void colorScheme_data();
    void colorScheme();
    void systemAppearanceIsFollowedWhileTheWindowIsOpen();
    void settingsWindow();
    void appearanceMenuStoresTheChoice();
    void settingsReachTheirHandlers();
    void hoverPreviewsFollowTheWindowAndTheSetting();
    void trashPollFollowsTheDock();
    void recoverySheetFromTheCommand();
    void automaticCheckWhenTheWindowAppears();
    void updateAlertOnTheMainWindow();

private:
    // Held by pointer so that init() can build a fresh one for each test and cleanup() can end it
    // at a fixed moment.
    std::unique_ptr<SetupMac> m_mac;
};

void TestDockVantrelApp::init()
{
    m_mac = std::make_unique<SetupMac>();
    QVERIFY(m_mac->ready());
    // The policy is set through a static call and not on an application object, so a login-window
    // test could leave it at accessory. Tests that expect regular start from a known value this
    // way.
    ActivationPolicy::set(ActivationPolicy::Policy::regular);
    // No release check reaches the network: automatic checks off, and the host a closed port of this machine.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false));
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::releaseListHost),
                                         QStringLiteral("http://127.0.0.1:9")));
}

void TestDockVantrelApp::cleanup()
{
    m_mac.reset();
}

// Covers a normal launch from end to end: the window, the objects it shares with the application,
// the section binding and the exact content of the menus.
void TestDockVantrelApp::editorWindowOpensWithItsCommands()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    // Set before launch(), because an editor launch opens its window there and needs the factory
    // to make it.
    app.setWindowFactory(MainWindow::create);
    app.launch();
    MainWindow* window = MainWindow::of(app);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Dock Vantrel"));
    QCOMPARE(window->size(), QSize(880, 730));
    QCOMPARE(app.section(), EditorSection::overview);
    QVERIFY(app.loginDelegate().statusItem());
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);
    // The editor gets the application's own objects, not copies.
    QCOMPARE(window->editor()->updateCheck(), &app.updateCheck());
    QCOMPARE(window->editor()->dockWidgets(), &app.dockWidgets());
    QCOMPARE(window->editor()->hoverPreviews(), &app.hoverPreviews());
    // A section without its page shows no page; writes through the editor's binding reach the application.
    QVERIFY(!window->aboutPage());
    window->editor()->bindings().section.write(EditorSection::about);
    QCOMPARE(app.section(), EditorSection::about);
    QVERIFY(window->aboutPage());
    // Goes back to the overview so that the first screenshot below shows that page and not the
    // About page.
    window->editor()->bindings().section.write(EditorSection::overview);

    QMenuBar* bar = window->menuBar();
    QCOMPARE(titles(bar->actions()),
             (QStringList{QStringLiteral("Dock Vantrel"), QStringLiteral("Appearance"), QStringLiteral("Help")}));
    QCOMPARE(titles(bar->actions().at(0)->menu()->actions()),
             (QStringList{QStringLiteral("About Dock Vantrel"), QStringLiteral("-"),
                          QStringLiteral("Check for Updates…"), QStringLiteral("Automatically Check for Updates"),
                          QStringLiteral("-"), QStringLiteral("Settings…"), QStringLiteral("Restore Apple Defaults…"),
                          QStringLiteral("-"), QStringLiteral("Quit Dock Vantrel")}));
    QCOMPARE(titles(bar->actions().at(1)->menu()->actions()),
             (QStringList{QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")}));
    QCOMPARE(titles(bar->actions().at(2)->menu()->actions()), QStringList{QStringLiteral("Getting Started and SIP…")});
    // Only the platform's own Settings and Quit items carry shortcuts.
    for (QAction* item : bar->actions().at(0)->menu()->actions()) {
        // The two items are left out because their shortcuts come from the platform and may differ
        // or be missing; the others must have none.
        if (item->text() != QLatin1String("Settings…") && item->text() != QLatin1String("Quit Dock Vantrel"))
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
    }

    QVERIFY(Screenshots::save(window->grab().toImage(), QStringLiteral("editor-window")));
    app.setSection(EditorSection::about);
    QVERIFY(Screenshots::save(window->grab().toImage(), QStringLiteral("editor-window-about")));
    window->close();
    // The window may go away only once the event loop runs, so its absence is polled and not
    // checked right after close().
    QTRY_VERIFY(!MainWindow::of(app));
}

// The background argument turns the launch into login-window mode: a menu-bar item and the
// accessory policy, but no window. Opening the editor later from that item must also lift the
// policy to regular.
void TestDockVantrelApp::loginWindowModeOpensNoWindowUntilTheMenuOpensTheEditor()
{
    DockVantrelApp app({exe, DockStartup::backgroundAppArgument}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    QVERIFY(app.launchesAtLogin());
    app.launch();
    QVERIFY(!MainWindow::of(app));
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::accessory);
    QVERIFY(app.loginDelegate().failureWatch());
    // MainWindow::of() knows only the main window, so this loop looks at all top-level widgets to
    // catch any other that became visible.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));

    QVERIFY(app.loginDelegate().statusItem());
    app.loginDelegate().statusItem()->trigger(MenuBarItem::Action::open);
    QTRY_VERIFY(MainWindow::of(app));
    // The item's open action lands on the Dock section, while a normal launch starts on the
    // overview.
    QCOMPARE(app.section(), EditorSection::dock);
    QCOMPARE(ActivationPolicy::current(), ActivationPolicy::Policy::regular);
    // This action selects the settings section in the open editor, unlike the menu bar's Settings…
    // command, which opens a window of its own.
    app.loginDelegate().statusItem()->trigger(MenuBarItem::Action::settings);
    QCOMPARE(app.section(), EditorSection::settings);
}

// Checks both ways to the About page: with no window, where showAbout() has to open one itself,
// and from a command in a window that shows another section.
void TestDockVantrelApp::aboutAndUpdateCommandsOpenTheAboutPage()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    // A QPointer turns null when its object is destroyed, so the wait below proves that the window
    // was deleted and not merely hidden.
    QPointer<MainWindow> first = MainWindow::of(app);
    QVERIFY(first);
    first->close();
    QTRY_VERIFY(!first);

    app.showAbout();
    QVERIFY(MainWindow::of(app));
    QCOMPARE(app.section(), EditorSection::about);
    QVERIFY(MainWindow::of(app)->aboutPage());
    MainWindow::of(app)->close();
    QTRY_VERIFY(!MainWindow::of(app));

    // The application keeps its section while no window is open. Without this reset it would still
    // be about, and the comparison after the trigger would pass even if the command did nothing.
    app.setSection(EditorSection::overview);
    QAction* check = nullptr;
    app.openWindow();
    QVERIFY(MainWindow::of(app));
    check = action(*MainWindow::of(app)->menuBar(), QStringLiteral("Check for Updates…"));
    QVERIFY(check);
    check->trigger();
    QCOMPARE(app.section(), EditorSection::about);
    // The request reaches the release list, whose host here refuses the connection.
    QTRY_COMPARE(app.updateCheck().status().kind(), UpdateNotice::Kind::failed);
}

// The command must bring up the setup sheet and set showSetup in the editor's state; rejecting the
// sheet removes it again. Without a window the same request must neither open one nor leave a
// sheet behind.
void TestDockVantrelApp::gettingStartedPostsTheSetupNotification()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    MainWindow* window = MainWindow::of(app);
    action(*window->menuBar(), QStringLiteral("Getting Started and SIP…"))->trigger();
    // The sheet follows from a notification, so it is waited for and not expected as soon as
    // trigger() returns.
    QTRY_VERIFY(window->setupSheet());
    QVERIFY(window->editor()->state().showSetup);
    window->setupSheet()->reject();
    QTRY_VERIFY(!window->setupSheet());
    window->close();
    QTRY_VERIFY(!MainWindow::of(app));
    // With the window closed the command changes nothing.
    app.showSetup();
    QVERIFY(!MainWindow::of(app));
    // Searches below the application object, where a sheet made without a window as its parent
    // could otherwise go unnoticed.
    QVERIFY(!qApp->findChild<GettingStarted*>());
}

// Each row pairs a stored choice with the system's look and gives the choice as read back and the
// resulting darkness. An invalid QVariant means that nothing is stored.
void TestDockVantrelApp::colorScheme_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<DockVantrelAppearance>("appearance");
    QTest::addColumn<bool>("dark");
    QTest::addRow("unset follows a light system") << QVariant() << false << DockVantrelAppearance::system << false;
    QTest::addRow("System follows a dark system")
        << QVariant(QStringLiteral("System")) << true << DockVantrelAppearance::system << true;
    QTest::addRow("Light on a dark system")
        << QVariant(QStringLiteral("Light")) << true << DockVantrelAppearance::light << false;
    QTest::addRow("Dark on a light system")
        << QVariant(QStringLiteral("Dark")) << false << DockVantrelAppearance::dark << true;
    // The match is case-sensitive: "dark" is not "Dark". On a dark system both readings end up
    // dark, so the appearance column, which expects system, is what tells them apart.
    QTest::addRow("unknown string reads as System")
        << QVariant(QStringLiteral("dark")) << true << DockVantrelAppearance::system << true;
    QTest::addRow("not a string reads as System") << QVariant(3) << false << DockVantrelAppearance::system << false;
}

void TestDockVantrelApp::colorScheme()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, systemDark);
    // Stored before the application is constructed, so that it starts with the value. The unset
    // row writes nothing, which is a different case from storing an empty value.
    if (stored.isValid())
        QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::appearance), stored));
    // macOS has this key only while the dark look is on, so a light system is shown by leaving it
    // out and not by writing "Light".
    if (systemDark)
        m_mac->root().writePreferences(QStringLiteral(".GlobalPreferences"),
                                       {{QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}});
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    QTEST(app.settings().appearance(), "appearance");
    QTEST(app.editorColorSchemeIsDark(), "dark");
    QFETCH(bool, dark);
    QVERIFY(MainWindow::of(app));
    // Lightness runs from 0 to 255, so below 128 is the dark half. Reading the window's own
    // palette shows that the scheme reached the window and not just the application's flag.
    QCOMPARE(MainWindow::of(app)->palette().color(QPalette::Window).lightness() < 128, dark);
}

// The system's look is polled only while a window is open. The first half expects a change to
// arrive by itself; the second expects it to be missed with the main window closed and read afresh
// when one opens.
void TestDockVantrelApp::systemAppearanceIsFollowedWhileTheWindowIsOpen()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    app.openSettings();
    QVERIFY(!app.editorColorSchemeIsDark());
    const QString global = QStringLiteral(".GlobalPreferences");
    m_mac->root().writePreferences(global, {{QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}});
    // Waited for, because the change arrives with a later poll; once it is in, the scheme follows
    // without a further wait.
    QTRY_VERIFY(app.macOSUsesDarkAppearance());
    QVERIFY(app.editorColorSchemeIsDark());
    // Both windows switch; Qt may hand a window the application's new palette through the event loop.
    QTRY_VERIFY(MainWindow::of(app)->palette().color(QPalette::Window).lightness() < 128);
    QTRY_VERIFY(app.settingsWindow()->palette().color(QPalette::Window).lightness() < 128);

    MainWindow::of(app)->close();
    QTRY_VERIFY(!MainWindow::of(app));
    // Empty preferences have no style key, which means a light system.
    m_mac->root().writePreferences(global, {});
    // Three poll intervals, 3 × 20 = 60 ms: a poll still running would have noticed the light
    // system by then. The old dark value must survive, which shows that polling stopped.
    QTest::qWait(3 * app.timing().trashPollMs);
    QVERIFY(app.macOSUsesDarkAppearance());
    app.openWindow();
    // Checked without a wait: opening the window reads the system's look at once and does not
    // leave it to the first poll.
    QVERIFY(!app.macOSUsesDarkAppearance());
}

// Changes settings in the settings window and checks that the stored value, the application and
// the window's own controls agree after each step. The same setting is then changed from the
// editor to prove that the switch listens to the setting and not only to its own clicks.
void TestDockVantrelApp::settingsWindow()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    QVERIFY(MainWindow::of(app));
    QAction* openSettings = action(*MainWindow::of(app)->menuBar(), QStringLiteral("Settings…"));
    QVERIFY(openSettings);
    openSettings->trigger();
    AppearanceSettings* settings = app.settingsWindow();
    QVERIFY(settings);
    QVERIFY(settings->isVisible());
    QCOMPARE(settings->size(), QSize(390, 150));
    QCOMPARE(settings->picker()->comboBox()->currentText(), QStringLiteral("System"));
    // The button returns the choice to System, so it is off while System is already chosen, and
    // comes on once Dark is picked below.
    QVERIFY(!settings->useSystemButton()->isEnabled());

    settings->picker()->comboBox()->setCurrentIndex(2);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the test emits it to stand for the click. Index 2 is Dark in the order System, Light, Dark.
    Q_EMIT settings->picker()->comboBox()->activated(2);
    QCOMPARE(UserDefaults::standard().string(AppSettings::name(AppSettings::Key::appearance)),
             std::optional<QString>(u"Dark"_qs));
    QVERIFY(app.editorColorSchemeIsDark());
    QVERIFY(settings->useSystemButton()->isEnabled());
    settings->useSystemButton()->click();
    QCOMPARE(app.settings().appearance(), DockVantrelAppearance::system);
    QVERIFY(!settings->useSystemButton()->isEnabled());

    // The menu-bar switch: the item goes, and comes back as a new one.
    QVERIFY(settings->menuBarSwitch()->isChecked());
    settings->menuBarSwitch()->click();
    QVERIFY(!app.loginDelegate().statusItem());
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::showsMenuBarIcon)),
             std::optional<bool>(false));
    settings->menuBarSwitch()->click();
    QVERIFY(app.loginDelegate().statusItem());
    // The editor's binding changes the same setting, and the switch follows.
    MainWindow::of(app)->editor()->bindings().showsMenuBarIcon.write(false);
    QVERIFY(!settings->menuBarSwitch()->isChecked());
    QVERIFY(!app.loginDelegate().statusItem());
}

// The three items act as one choice: picking Light must store it, check its item and uncheck
// System.
void TestDockVantrelApp::appearanceMenuStoresTheChoice()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    QVERIFY(MainWindow::of(app));
    // Index 1 is Appearance, after the application's own menu at 0; the size check keeps the
    // access below in range.
    const QList<QAction*> menus = MainWindow::of(app)->menuBar()->actions();
    QVERIFY(menus.size() > 1);
    QMenu* menu = menus.at(1)->menu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), DockVantrelAppearancePicker::title);
    menu->actions().at(1)->trigger();
    QCOMPARE(app.settings().appearance(), DockVantrelAppearance::light);
    QVERIFY(menu->actions().at(1)->isChecked());
    QVERIFY(!menu->actions().at(0)->isChecked());
    // A change made elsewhere is checked when the menu opens.
    app.settings().setAppearance(DockVantrelAppearance::dark);
    // The menu is never shown in the test, so the signal that refreshes its check marks is emitted
    // by hand.
    Q_EMIT menu->aboutToShow();
    QVERIFY(menu->actions().at(2)->isChecked());
}

// The menu item and the editor's binding are two views of one stored setting, so a change through
// either must show in the other.
void TestDockVantrelApp::settingsReachTheirHandlers()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    QAction* automatic = action(*MainWindow::of(app)->menuBar(), QStringLiteral("Automatically Check for Updates"));
    QVERIFY(automatic->isCheckable());
    QVERIFY(!automatic->isChecked());
    // Triggering a checkable action toggles it: init() stored false, so this stores true.
    automatic->trigger();
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::automaticUpdateChecks)),
             std::optional<bool>(true));
    // The editor's binding writes the same setting; the command's check follows.
    MainWindow::of(app)->editor()->bindings().automaticUpdates.write(false);
    QVERIFY(!automatic->isChecked());
}

// The sampling timer exists only while a window is open and the setting is on; null means off. The
// test takes away first the window, then the setting, and then gives both back.
void TestDockVantrelApp::hoverPreviewsFollowTheWindowAndTheSetting()
{
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::hoverPreviews), true));
    DockVantrelApp app({exe, DockStartup::backgroundAppArgument}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    // No window in login-window mode, so the previews stay off.
    QVERIFY(!app.hoverPreviews().samplingTimer());
    app.openWindow();
    QVERIFY(app.hoverPreviews().samplingTimer());
    MainWindow::of(app)->editor()->bindings().showHoverPreviews.write(false);
    QVERIFY(!app.hoverPreviews().samplingTimer());
    QCOMPARE(UserDefaults::standard().boolean(AppSettings::name(AppSettings::Key::hoverPreviews)),
             std::optional<bool>(false));
    MainWindow::of(app)->close();
    QTRY_VERIFY(!MainWindow::of(app));
    // Written straight to the defaults while no window is open, so only openWindow() can bring the
    // timer back, by reading the stored setting again.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::hoverPreviews), true));
    app.openWindow();
    QVERIFY(app.hoverPreviews().samplingTimer());
}

// The Dock's preferences carry a trash-full flag, 0 for empty and 1 for full. The first value is
// read when the application is built, the second only through the poll.
void TestDockVantrelApp::trashPollFollowsTheDock()
{
    m_mac->root().writePreferences(DockLayout::domain(), {{QStringLiteral("trash-full"), 0}});
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    QCOMPARE(app.trashAppearance().state, std::optional<TrashIconState>(TrashIconState::empty));
    app.launch();
    QVERIFY(QTest::qWaitForWindowActive(MainWindow::of(app)));
    // The flag is changed only once the window is active and its watch reports polling, so the new
    // state is known to come from a running poll.
    QTRY_VERIFY(MainWindow::of(app)->watch() && MainWindow::of(app)->watch()->pollsTrash());
    m_mac->root().writePreferences(DockLayout::domain(), {{QStringLiteral("trash-full"), 1}});
    QTRY_COMPARE(app.trashAppearance().state, std::optional<TrashIconState>(TrashIconState::full));
}

void TestDockVantrelApp::recoverySheetFromTheCommand()
{
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    action(*MainWindow::of(app)->menuBar(), QStringLiteral("Restore Apple Defaults…"))->trigger();
    AppleDefaultsRecoverySheet* sheet = MainWindow::of(app)->recoverySheet();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->state().area(), AppleDefaultsRecovery::Area::dock);
    // Moves away from the starting area, so that a sheet which kept its state would show finder at
    // the next opening and fail the last check.
    sheet->state().setArea(AppleDefaultsRecovery::Area::finder);
    sheet->reject();
    QTRY_VERIFY(!MainWindow::of(app)->recoverySheet());
    // Each opening starts again.
    app.showAppleDefaultsRecovery();
    QCOMPARE(MainWindow::of(app)->recoverySheet()->state().area(), AppleDefaultsRecovery::Area::dock);
}

void TestDockVantrelApp::automaticCheckWhenTheWindowAppears()
{
    // Overrides the false stored by init(). It has to come before launch(), since the check starts
    // when the window appears.
    QVERIFY(UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), true));
    DockVantrelApp app({exe}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    // The check starts inside launch(), and its answer needs the event loop, which has not run
    // since; so checking can be compared directly and only the failure is waited for.
    QCOMPARE(app.updateCheck().status().kind(), UpdateNotice::Kind::checking);
    QTRY_COMPARE(app.updateCheck().status().kind(), UpdateNotice::Kind::failed);
    // A failed check is not a completed one: the next window checks again.
    QVERIFY(!UserDefaults::standard().contains(AppSettings::name(AppSettings::Key::lastUpdateCheck)));
}

// An alert asked for before any window exists must be kept and shown by the first window.
// Rejecting it clears the flag, and setting the flag again must show a new alert.
void TestDockVantrelApp::updateAlertOnTheMainWindow()
{
    DockVantrelApp app({exe, DockStartup::backgroundAppArgument}, quietServices(), fastTiming());
    app.setWindowFactory(MainWindow::create);
    app.launch();
    ReleaseUpdates::Update update;
    update.release.tagName = QStringLiteral("v9.0.0");
    update.release.body = QStringLiteral("Faster.");
    app.updateCheck().setStatus(UpdateNotice::available(update));
    // With no window there is nothing to show it on; the window shows it when it opens.
    app.updateCheck().setShowUpdateAlert(true);
    app.openWindow();
    auto* alert = MainWindow::of(app)->findChild<QMessageBox*>(QStringLiteral("updateAlert"));
    QVERIFY(alert);
    QCOMPARE(alert->text(), QStringLiteral("Dock Vantrel update available"));
    alert->reject();
    // The flag has to be false before it is set again below; setting it while still true would be
    // no change for the window to react to.
    QTRY_VERIFY(!app.updateCheck().showUpdateAlert());
    app.updateCheck().setShowUpdateAlert(true);
    QTRY_VERIFY(MainWindow::of(app)->findChild<QMessageBox*>(QStringLiteral("updateAlert")));
}

// The tests make widgets, menus and palettes, so this main function creates a full QApplication.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDockVantrelApp)
#include "tst_DockVantrelApp.moc"
