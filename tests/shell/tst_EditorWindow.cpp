#include "SetupMac.h"
#include "editor/appicons/AppIconLibrary.h"
#include "editor/appicons/AppIconsView.h"
#include "editor/frame/Varnokit.h"
#include "editor/overview/OverviewPanel.h"
#include "editor/permissions/PermissionSummary.h"
#include "editor/permissions/PermissionsPanel.h"
#include "editor/profiles/ProfileBrowser.h"
#include "editor/state/ProfileFile.h"
#include "editor/welcome/WelcomeSheet.h"
#include "model/AppSettings.h"
#include "model/DockPreset.h"
#include "model/ProfileLibrary.h"
#include "model/TrashIconState.h"
#include "platform/UserDefaults.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/PreviewChoiceButton.h"
#include "shell/DockVantrelApp.h"
#include "shell/EditorSidebar.h"
#include "shell/MainWindow.h"
#include "shell/SidebarButton.h"
#include "support/AccessibilityTrust.h"
#include "support/AppearanceHelper.h"
#include "support/EnvironmentVariable.h"
#include "support/StandInDockTree.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

// Lets an EditorSection travel through a QVariant, which addColumn and QFETCH need for the table
// of sections.
Q_DECLARE_METATYPE(EditorSection)

namespace {

// The editor's window on a stand-in Mac made from the template, used with the mouse and keys.
class EditorWindowUser
{
public:
    // Made after the Mac it runs on.
    EditorWindowUser() : m_app({QStringLiteral("dock-vantrel")})
    {
        // No release check reaches the network.
        UserDefaults::standard().set(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
        // The host lies on the loopback interface, so a request made in spite of the switch above
        // would stay on this machine. Both settings are stored before the window is built, but the
        // app object already exists by now, as the initializer list runs before this body.
        UserDefaults::standard().set(AppSettings::name(AppSettings::Key::releaseListHost),
                                     QStringLiteral("http://127.0.0.1:9"));
        m_window = std::make_unique<MainWindow>(m_app);
        m_window->show();
    }
    // Lets pool work finish while the window and the app still exist, then drops the window while
    // the app still exists. Turning the two steps round would let a running task end after the
    // window it may report to is gone.
    ~EditorWindowUser()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_window.reset();
    }

    // Gives false when the window is not exposed in time, so callers wrap it in QVERIFY. Clicks
    // and visibility checks are only meaningful after it has succeeded.
    bool shown() { return QTest::qWaitForWindowExposed(m_window.get()); }
    DockVantrelApp& app() { return m_app; }
    MainWindow& window() { return *m_window; }
    Varnokit& editor() { return *m_window->editor(); }
    SidebarButton* entry(EditorSection section) { return m_window->sidebar()->entry(section); }
    // Looks through the window's descendants by object name and gives null when there is none. A
    // dialog is found this way while it exists as a child of the window, whether it is showing or
    // not, so a null result means that it has been destroyed or was not made.
    template <typename T> T* find(const QString& name) const { return m_window->findChild<T*>(name); }

private:
    // Declared before the window, so it is constructed first and destroyed last. The constructor
    // hands it to MainWindow, so this order has to stay.
    DockVantrelApp m_app;
    std::unique_ptr<MainWindow> m_window;
};

// Finds a button by its exact text. Hidden buttons are passed over, since a page that is not
// showing may hold one with the same title; with no match the result is null.
QPushButton* buttonTitled(const QWidget& parent, const QString& text)
{
    for (QPushButton* button : parent.findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// Reads the library from disk and not from the editor's state, so a check on it shows that a save
// reached the file. If the path cannot be had or the file cannot be opened, the result is empty
// and a check for some content fails.
QByteArray profileFile()
{
    const Result<QString> path = ProfileLibrary::libraryURL();
    QFile file(path ? *path : QString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also when a check failed and
    // the function returned early. Pool work is thus over before the next test makes its own Mac.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void welcomeGreetsAFirstStartAndStagesTheChosenLook();
    void everyPageIsReachedFromTheSidebar_data();
    void everyPageIsReachedFromTheSidebar();
    void sidebarIsWalkedWithTheKeyboard();
    void savedProfileIsLoadedFromItsRowAndFromTheBrowser();
    void browserImportsAProfileFile();
    void permissionsShowGrantedOnceTheMacTrusts();
    void windowKeepsItsMinimumSize();
    void statusBlockShowsOnlyWhileItHasSomethingToSay();
    void trashCardsFollowTheTrashAppearance();
};

// Two starts on one Mac. The inner block ends the first window and app before the second pair is
// made, so the second start has to find out by its own setup check that the user was already
// greeted.
void TestEditorWindow::welcomeGreetsAFirstStartAndStagesTheChosenLook()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    {
        EditorWindowUser user;
        QVERIFY(user.shown());
        // Decided once readiness has arrived: the sheet is not there before.
        QVERIFY(user.editor().state().checkingSetup);
        // Looked at without waiting, while the setup check is still running. The wait on the next
        // line allows 30 seconds in place of QTRY's usual 5, since the sheet comes only when that
        // check has ended.
        QVERIFY(!user.window().welcomeSheet());
        QTRY_VERIFY_WITH_TIMEOUT(user.window().welcomeSheet(), 30000);
        WelcomeSheet* sheet = user.window().welcomeSheet();
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->title()->text(), QStringLiteral("Welcome to Dock Vantrel"));
        QVERIFY(!sheet->backButton()->isVisible());
        QCOMPARE(sheet->mainButton()->text(), QStringLiteral("Continue"));
        QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);

        QCOMPARE(sheet->title()->text(), QStringLiteral("Choose a starting look"));
        QComboBox* styles = sheet->stylePicker();
        QVERIFY(styles->isVisible());
        // The count and the first entry pin the picker's starting point; the key presses below
        // rely on it, as they move by position and not by name.
        QCOMPARE(styles->count(), 7);
        QCOMPARE(styles->currentText(), QStringLiteral("Apple Default"));
        // Tahoe, two below Apple's, chosen with the keys.
        styles->setFocus();
        QTest::keyClick(styles, Qt::Key_Down);
        QTest::keyClick(styles, Qt::Key_Down);
        QCOMPARE(styles->currentText(), QStringLiteral("Tahoe"));
        QCOMPARE(user.editor().state().welcome.welcomeStyle, DockPreset::tahoe);
        // Compares the drawn sample with the style worked out from the preset, so the choice has
        // to reach the picture and not only the state checked above.
        QCOMPARE(sheet->sample()->preview().style(),
                 *DockPresets::applicableAppearance(DockPreset::tahoe, Glass::system, true));
        // Back and on again keeps the choice.
        QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
        QCOMPARE(sheet->title()->text(), QStringLiteral("Welcome to Dock Vantrel"));
        // Two presses with no check between them: the first goes from the greeting to the looks,
        // the second from the looks to the permissions. That the choice outlived the way back is
        // seen further down, where the staged preset is still Tahoe.
        QTest::keyClick(sheet->mainButton(), Qt::Key_Return);
        QTest::keyClick(sheet->mainButton(), Qt::Key_Return);
        QCOMPARE(sheet->title()->text(), QStringLiteral("Optional permissions"));
        QVERIFY(!sheet->sample()->isVisible());
        QCOMPARE(sheet->mainButton()->text(), QStringLiteral("Open Dock Appearance"));

        QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
        // The sheet goes away some time after the click, so its absence is awaited. Once it is
        // gone, setup counts as seen and the choice has been handed to the Dock page.
        QTRY_VERIFY(!user.window().welcomeSheet());
        QVERIFY(user.editor().settings().hasSeenSetup());
        QCOMPARE(user.app().section(), EditorSection::dock);
        QCOMPARE(user.editor().state().dock.dockPane, DockPane::appearance);
        QCOMPARE(user.editor().state().dock.stagedPresetName, DockPresets::rawValue(DockPreset::tahoe));
        // The 26 in this text is the radius of the staged look; the same number has to turn up
        // below as the helper's argument once the look is applied.
        QCOMPARE(user.editor().state().status,
                 QStringLiteral("Previewing Tahoe · 26 pt. Apply to use it on the Dock."));
        // Staged, not applied.
        QVERIFY(AppearanceHelper::runs().isEmpty());

        auto* apply = user.window().dockActionBar()->findChild<QAbstractButton*>(QStringLiteral("applyDock"));
        QVERIFY(apply && apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        // Applying goes on after the click returns, and the editor is busy until it ends. Only
        // then is the outcome read, with the status text as the message should it have failed.
        QTRY_VERIFY_WITH_TIMEOUT(!user.editor().busy(), 60000);
        QVERIFY2(user.editor().state().succeeded, qPrintable(user.editor().state().status));
        const QList<QStringList> runs = AppearanceHelper::runs();
        QCOMPARE(runs.size(), 1);
        // Reads the argument that follows the flag: with the flag at index 3, the value is taken
        // from index 4. If the flag were absent, indexOf would give -1 and the first argument
        // would be compared, and a flag in last place would give an empty string.
        QCOMPARE(runs[0].value(runs[0].indexOf(QStringLiteral("--radius")) + 1), QStringLiteral("26"));
    }

    // The next start greets no one.
    EditorWindowUser again;
    QVERIFY(again.shown());
    // That no sheet appears can only be judged once the setup check has ended, as the sheet is not
    // decided on before. Handling the pending events then gives one that was queued the chance to
    // show up.
    QTRY_VERIFY_WITH_TIMEOUT(!again.editor().state().checkingSetup, 30000);
    QCoreApplication::processEvents();
    QVERIFY(!again.window().welcomeSheet());
    QVERIFY(!again.editor().state().welcome.showWelcome);
    QVERIFY(!again.window().setupSheet());
}

// Makes one row for each section, tagged with its raw value. The raw value also serves as the
// expected title, so renaming a sidebar entry means changing the section's raw value with it.
void TestEditorWindow::everyPageIsReachedFromTheSidebar_data()
{
    QTest::addColumn<EditorSection>("section");
    QTest::addColumn<QString>("title");
    for (EditorSection section : EditorSections::allCases())
        QTest::addRow("%s", qPrintable(EditorSections::rawValue(section)))
            << section << EditorSections::rawValue(section);
}

void TestEditorWindow::everyPageIsReachedFromTheSidebar()
{
    QFETCH(EditorSection, section);
    QFETCH(QString, title);
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    EditorWindowUser user;
    QVERIFY(user.shown());
    // Start elsewhere, with a profile selected and something on the status line.
    const EditorSection start = section == EditorSection::about ? EditorSection::settings : EditorSection::about;
    // The start is About, except when About itself is under test; then it is Settings. The click
    // is therefore a real change of page for each row. The status is set after the start page,
    // because changing the page is expected to clear it.
    user.app().setSection(start);
    user.editor().setStatus(QStringLiteral("Saved “Evening”."), true);
    SidebarButton* entry = user.entry(section);
    QVERIFY(entry);
    QCOMPARE(entry->text(), title);
    // No accessible name is set on the button itself, yet the interface speaks its title: the
    // spoken name follows the text and cannot drift away from it.
    QCOMPARE(entry->accessibleName(), QString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entry);
    QCOMPARE(accessible->text(QAccessible::Name), title);
    // The same interface object is asked again after the click, so it has to report the button's
    // state at that moment and not the state it had when it was fetched.
    QVERIFY(!accessible->state().selected);

    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(user.app().section(), section);
    QVERIFY(entry->isSelected());
    QVERIFY(accessible->state().selected);
    // The highlight has to leave the old entry as well as reach the new one, and the status of the
    // page that was left must not linger on the next.
    QVERIFY(!user.entry(start)->isSelected());
    QCOMPARE(user.editor().state().status, QString());
    QVERIFY(!user.window().statusBlock()->isVisible());
    auto* pages = user.window().findChild<QStackedWidget*>();
    QVERIFY(pages->currentWidget()->isVisible());
}

void TestEditorWindow::sidebarIsWalkedWithTheKeyboard()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    EditorWindowUser user;
    QVERIFY(user.shown());
    user.window().activateWindow();
    // A widget has the keyboard focus only in an active window, and activation comes from the
    // window system later, so the focus is awaited before the first key is sent.
    user.entry(EditorSection::overview)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(user.entry(EditorSection::overview)->hasFocus());
    // Down to each page in turn, Return opening it; Tab reaches the rows too.
    const QList<EditorSection> above{EditorSection::dock,       EditorSection::icons,
                                     EditorSection::appIcons,   EditorSection::windowPreviews,
                                     EditorSection::widgets,    EditorSection::systemAppearance,
                                     EditorSection::permissions};
    // The list begins just below Overview and keeps the order of the sidebar's rows, because each
    // Down has to land on the next one: from Overview to Dock, from Dock to Icons, and so on.
    // Moving a row in the sidebar means moving it here too.
    for (EditorSection section : above) {
        // Keys go to whatever holds the focus, not to a known entry, so a row that failed to pass
        // the focus on would show up in the comparison that follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), user.entry(section));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(user.app().section(), section);
        // The page made in its place takes no focus from the sidebar.
        user.entry(section)->setFocus(Qt::TabFocusReason);
    }
    // The last two rows are reached on their own, to cover the other keys: Space opens a page as
    // Return does, Tab moves on to the next row, and Key_Enter, the one on the keypad, opens it.
    user.entry(EditorSection::settings)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(user.app().section(), EditorSection::settings);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), user.entry(EditorSection::about));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(user.app().section(), EditorSection::about);
}

void TestEditorWindow::savedProfileIsLoadedFromItsRowAndFromTheBrowser()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    EditorWindowUser user;
    QVERIFY(user.shown());
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().state().checkingSetup, 30000);
    EditorSidebar* sidebar = user.window().sidebar();
    // This button belongs to the state without profiles. It is visible while the list is empty and
    // has to be hidden as soon as the first profile is saved below.
    QVERIFY(sidebar->saveCurrentButton()->isVisible());
    QVERIFY(sidebar->profileRows().isEmpty());
    QCOMPARE(sidebar->saveNewProfileButton()->accessibleName(), QStringLiteral("Save New Profile"));
    QCOMPARE(sidebar->saveNewProfileButton()->toolTip(), QStringLiteral("Save current Dock settings as a new profile"));

    // With no profile yet, "Save Current Dock Settings…" opens the sheet over the page shown.
    QTest::mouseClick(sidebar->saveCurrentButton(), Qt::LeftButton);
    // The dialog must exist as soon as the click returns; only its showing is awaited.
    auto* first = user.find<QDialog>(QStringLiteral("saveProfileDialog"));
    QVERIFY(first);
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(user.app().section(), EditorSection::overview);
    first->reject();
    // Found by name, the dialog counts as closed only when it has been destroyed, not just hidden.
    // The flag in the state that asked for it has to be cleared as well.
    QTRY_VERIFY(!user.find<QDialog>(QStringLiteral("saveProfileDialog")));
    QVERIFY(!user.editor().state().profiles.showSaveProfile);

    // The plus opens the Dock page first, then the save sheet.
    user.editor().loadAppearance(DockStyle::tahoe());
    // The draft already holds Tahoe at this point, and that is the look the new profile stores and
    // later gives back.
    QTest::mouseClick(sidebar->saveNewProfileButton(), Qt::LeftButton);
    QCOMPARE(user.app().section(), EditorSection::dock);
    auto* sheet = user.find<QDialog>(QStringLiteral("saveProfileDialog"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("profileName"));
    QTest::keyClicks(name, QStringLiteral("Evening"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!user.find<QDialog>(QStringLiteral("saveProfileDialog")));
    // Searches the file as text, so it depends on JSON written without a space after the colon. It
    // is read without waiting, which means that the save must be complete by the time the dialog
    // is gone.
    QVERIFY(profileFile().contains("\"name\":\"Evening\""));
    QCOMPARE(sidebar->profileRows().size(), 1);
    // Kept and clicked again after changes of page, so the sidebar must hold on to this row object
    // while the list of profiles stays as it is.
    SidebarButton* row = sidebar->profileRows().constFirst();
    QCOMPARE(row->text(), QStringLiteral("Evening"));
    QVERIFY(row->isSelected());
    // A selected profile takes the highlight from the pages.
    QVERIFY(!user.entry(EditorSection::dock)->isSelected());
    QVERIFY(!sidebar->saveCurrentButton()->isVisible());

    // Another look in the draft, then the row loads the saved one back.
    QTest::mouseClick(user.entry(EditorSection::overview), Qt::LeftButton);
    QVERIFY(!row->isSelected());
    user.editor().loadAppearance(DockStyle::apple());
    // The radius stands for the whole look in this test. It has to differ between Apple's and
    // Tahoe's, or finding Tahoe's radius after the click would not show that the profile was
    // loaded.
    QVERIFY(user.editor().currentStyle().radius != DockStyle::tahoe().radius);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(user.app().section(), EditorSection::dock);
    QCOMPARE(user.editor().currentStyle().radius, DockStyle::tahoe().radius);
    QCOMPARE(user.editor().state().status, QStringLiteral("Loaded “Evening”. Apply to use it on the Dock."));
    QVERIFY(row->isSelected());

    // From the Overview's card, the browser loads it too.
    QTest::mouseClick(user.entry(EditorSection::overview), Qt::LeftButton);
    user.editor().loadAppearance(DockStyle::apple());
    auto* overview = user.find<OverviewPanel>(QStringLiteral("overviewPanel"));
    QVERIFY(overview);
    // The card is picked by position, as the last one on the page. Clicking it opens the browser
    // over the Overview and leaves the section as it was; the page changes only when a row is
    // chosen.
    QTest::mouseClick(overview->cards().constLast(), Qt::LeftButton);
    QCOMPARE(user.app().section(), EditorSection::overview);
    ProfileBrowser* browser = user.window().profileBrowser();
    QVERIFY(browser);
    QTRY_VERIFY(browser->isVisible());
    QCOMPARE(browser->rows().size(), 1);
    QVERIFY(!browser->rows().constFirst()->isSelected());
    QTest::mouseClick(browser->rows().constFirst(), Qt::LeftButton);
    // Choosing a row closes the browser and loads the profile in one go, so the page, the radius
    // and the active profile are looked at after the browser has gone.
    QTRY_VERIFY(!user.window().profileBrowser());
    QCOMPARE(user.app().section(), EditorSection::dock);
    QCOMPARE(user.editor().currentStyle().radius, DockStyle::tahoe().radius);
    QCOMPARE(user.editor().activeProfile()->name, QStringLiteral("Evening"));
}

void TestEditorWindow::browserImportsAProfileFile()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    const QString path = mac.root().path(QStringLiteral("Shared Look.json"));
    DockStyle look = DockStyle::tahoe();
    look.radius = 31;
    // The name is written with spaces around it on purpose: "  Shared Look " has to arrive as
    // "Shared Look" in the state, in the library file and in the sidebar. The radius of 31
    // replaces Tahoe's own, so it can only have come from this file.
    QVERIFY(ProfileFile::write(path, DockProfile{QUuid::createUuid(), QStringLiteral("  Shared Look "), look}));
    EditorWindowUser user;
    QVERIFY(user.shown());
    QTRY_VERIFY_WITH_TIMEOUT(!user.editor().state().checkingSetup, 30000);
    QString askedFrom;
    // Stands in for the file panel: it answers at once with the prepared path and notes the object
    // name of the widget it was asked from. Both locals are captured by reference, so they have to
    // be alive whenever a panel is asked for.
    user.editor().setProfilePanels(
        [&path, &askedFrom](QWidget* parent) {
            askedFrom = parent ? parent->objectName() : QString();
            return path;
        },
        {});

    // Opens the browser through the state and not by a click. The window reacts to the change
    // before the call returns, so the browser can be fetched on the next line.
    user.editor().changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = true; });
    ProfileBrowser* browser = user.window().profileBrowser();
    QVERIFY(browser);
    QTRY_VERIFY(browser->isVisible());
    QVERIFY(browser->emptyText()->isVisible());
    QVERIFY(!browser->list()->isVisible());
    QTest::mouseClick(browser->importButton(), Qt::LeftButton);
    QTRY_COMPARE(user.editor().state().profiles.list.size(), 1);
    // The panel has to be asked from the main window and not from the browser, which the import
    // closes.
    QCOMPARE(askedFrom, QStringLiteral("mainWindow"));
    QVERIFY(!user.window().profileBrowser());
    QCOMPARE(user.editor().state().profiles.list.constFirst().name, QStringLiteral("Shared Look"));
    QVERIFY(profileFile().contains("\"name\":\"Shared Look\""));
    QCOMPARE(user.editor().currentStyle().radius, 31);
    QCOMPARE(user.app().section(), EditorSection::dock);
    QCOMPARE(user.window().sidebar()->profileRows().constFirst()->text(), QStringLiteral("Shared Look"));
}

void TestEditorWindow::permissionsShowGrantedOnceTheMacTrusts()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    // The Accessibility probe is the program started with its check argument, on this Mac.
    const EnvironmentVariable program("DOCK_VANTREL_EXECUTABLE",
                                      qEnvironmentVariable("DOCK_VANTREL_BIN") + QStringLiteral("/dock-vantrel"));
    // Trust is withheld before the window exists, so the page first shows "Not granted" and the
    // later change is one that it has to notice by itself.
    AccessibilityTrust::write(mac.root(), false);
    // The inner rectangle lies within the Dock's: 410 to 470 of 400 to 1000 across, and 1005 to
    // 1065 of 1000 to 1070 down.
    StandInDockTree::write(mac.root(), StandInDockTree::dock(QRectF(400, 1000, 600, 70), {QRectF(410, 1005, 60, 60)}));
    StandInDockTree::runDock(mac.root(), 500);
    EditorWindowUser user;
    QVERIFY(user.shown());
    QTest::mouseClick(user.entry(EditorSection::permissions), Qt::LeftButton);
    auto* panel = user.find<PermissionsPanel>(QStringLiteral("permissionsPanel"));
    QVERIFY(panel);
    QTRY_COMPARE(panel->sipLabel()->text(), QStringLiteral("SIP is disabled"));
    // The same row object is read before and after the change, so the panel has to update it in
    // place.
    PermissionSummary* accessibility = panel->accessibilityRow();
    QCOMPARE(accessibility->stateText(), QStringLiteral("Not granted"));
    QCOMPARE(panel->screenRecordingRow()->stateText(), QStringLiteral("Not granted"));

    // Granted in System Settings while the page shows: the window's monitor sees it within its period.
    AccessibilityTrust::write(mac.root(), true);
    QTRY_COMPARE_WITH_TIMEOUT(accessibility->stateText(), QStringLiteral("Granted"), 10000);
    // The row speaks as one element: its title, state and explanation are joined into a single
    // name. It has no accessible children, so a screen reader does not read the parts a second
    // time.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(accessibility);
    QCOMPARE(spoken->text(QAccessible::Name),
             QStringLiteral("Accessibility, Granted, Aligns background tint and selects windows from Dock previews."));
    QCOMPARE(spoken->childCount(), 0);

    QTest::mouseClick(buttonTitled(*panel, QStringLiteral("Window Preview Settings…")), Qt::LeftButton);
    QCOMPARE(user.app().section(), EditorSection::windowPreviews);
}

void TestEditorWindow::windowKeepsItsMinimumSize()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    EditorWindowUser user;
    QVERIFY(user.shown());
    QCOMPARE(user.window().size(), QSize(880, 730));
    for (EditorSection section : EditorSections::allCases()) {
        // A page may raise the window's minimum to fit its content but may not bring it below 760
        // by 660, hence the lower bounds and not exact sizes.
        QTest::mouseClick(user.entry(section), Qt::LeftButton);
        QVERIFY(user.window().minimumWidth() >= 760);
        QVERIFY(user.window().minimumHeight() >= 660);
    }
    // Asks for far less than the minimum. Qt holds a resize to the minimum size, so the window has
    // to stay at 760 by 660 or more.
    user.window().resize(300, 200);
    QVERIFY(user.window().width() >= 760);
    QVERIFY(user.window().height() >= 660);
    const EditorSidebar* sidebar = user.window().sidebar();
    QVERIFY(sidebar->width() >= 200 && sidebar->width() <= 260);
}

void TestEditorWindow::statusBlockShowsOnlyWhileItHasSomethingToSay()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    AppSettings::setHasSeenSetup(true);
    EditorWindowUser user;
    QVERIFY(user.shown());
    QWidget* block = user.window().statusBlock();
    QVERIFY(!block->isVisible());
    user.editor().setStatus(QStringLiteral("Updated “Evening”."), true);
    QVERIFY(block->isVisible());
    user.editor().setStatus(QString(), true);
    QVERIFY(!block->isVisible());
    // Busy with no text yet is something to say: the progress indicator.
    QSemaphore release;
    // The work blocks on the semaphore, so the editor stays busy until the checks below are done,
    // for 10 seconds at most. This needs perform to return while the work is still waiting; the
    // checks would otherwise see an editor that has finished.
    user.editor().perform(QString(), {}, [&release] {
        release.tryAcquire(1, 10000);
        return ActionResult{true, QStringLiteral("Done.")};
    });
    QVERIFY(block->isVisible());
    QVERIFY(!user.window().sidebar()->isEnabled());
    release.release();
    QTRY_VERIFY(!user.editor().busy());
    // The block stays up after the work has ended, now for the text that the work returned, while
    // the sidebar can be used again.
    QVERIFY(block->isVisible());
    QVERIFY(user.window().sidebar()->isEnabled());
}

void TestEditorWindow::trashCardsFollowTheTrashAppearance()
{
    SetupMac mac;
    QVERIFY(mac.ready());
    EditorWindowUser user;
    QVERIFY(user.shown());
    user.editor().selectSection(EditorSection::appIcons);
    auto* view = user.window().findChild<AppIconsView*>();
    QVERIFY(view);
    AppIconLibrary& library = view->library();
    // Starts from the look the app has now and turns it round, so there is a real change whether
    // the test begins light or dark.
    DockTrashAppearance flipped = user.app().trashAppearance();
    flipped.dark = !flipped.dark;
    // The Mac's look changes while the page shows; nothing else in the editor changes with it.
    user.app().setTrashAppearance(flipped);
    // Read straight after the call, so the new look must reach the library at once. The picture is
    // then compared with the one for the flipped look, which a picture kept from before the change
    // would not match.
    QCOMPARE(library.inputs().trashAppearance.dark, flipped.dark);
    QCOMPARE(library.trashPicture(TrashIconState::empty), TrashIconStates::image(TrashIconState::empty, flipped.dark));
}

// Makes a main function with an application object and runs the private slots. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestEditorWindow)
#include "tst_EditorWindow.moc"
