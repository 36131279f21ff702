/*
 * Builds the real page in a window with the status line and the confirmation alerts, operates it
 * with mouse and keyboard, and then looks at the editor state, the preference files, the launchctl
 * log and the running apps. Each test starts from a fresh root made by init(). It first writes the
 * preferences and scripts it needs and then calls showPage(), which also makes an editor if there
 * is none yet. Applies and resets run on after the click, so tests wait with finished() before
 * they read the results.
 */
#include "../../engine/BuiltApp.h"
#include "../frame/EditorFixture.h"
#include "editor/frame/ConfirmationBox.h"
#include "editor/frame/EditorConfirmations.h"
#include "editor/frame/EditorStatusLine.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/kit/VisualChoices.h"
#include "editor/system/RadiusRow.h"
#include "editor/system/SystemAppearancePage.h"
#include "model/FinderCorners.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/RunningApplications.h"
#include "platform/Workspace.h"
#include "preview/PreviewChoiceButton.h"
#include "preview/WindowAppearancePreviewWidget.h"
#include "support/AppearanceHelper.h"
#include "support/Bundles.h"
#include "support/LayoutChecks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <unistd.h>

using Application = RunningApplications::Application;
using namespace StandInApps;

// The System Appearance page driven as a user drives it, on a copy of the plain stand-in Mac with the built
// bundle: Finder's preferences and restarts, the window radius of every app and the apps reopened for it.
class TestSystemAppearancePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void finderSidebarAppliesAndRestartsFinder();
    void fileSelectionRunsTheHelperAndCanBeCleared();
    void finderApplyWithNothingToSendIsDisabled();
    void finderResetRemovesTheSidebarAndResetsTheDrafts();
    void failedFinderUpdateWarnsAndKeepsTheDrafts();
    void lockedFileSelectionOpensTheRequirements();

    void windowsApplyReopensOpenAppsAfterTheAlert();
    void cancelledAlertChangesNothing();
    void failedFinderRestartWarnsAndStillRecordsTheRadius();
    void windowResetRestoresTheSystemRadius();

    void busyDisablesHeaderContentAndBar();
    void enteringThePageStartsOnAppWindows();
    void everyControlIsNamedAndReachableByTab();
    void screenshots_data();
    void screenshots();

private:
    // The editor over the stand-in Mac's own readiness, relaunching with the workspace.
    void makeEditor(VarnokitServices services = {});
    void showPage();
    // The class is part of the search: a widget of that name but another type is not found. The
    // warning puts the missing name into the test log.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qWarning("No widget %s", qPrintable(name));
        return widget;
    }
    // Sends real mouse events, which a disabled widget ignores. The test of the busy state relies
    // on this.
    void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    // Segment 0 is App Windows and segment 1 is Finder.
    void choosePane(int index) const
    {
        click(find<SegmentedPicker>(QStringLiteral("systemPanePicker"))->segment(index));
    }
    // The value is the radius for sidebar tiles and the number of the choice for window tiles. In
    // both rows -1 is the system default.
    void clickTile(const QString& row, int value) const { click(find<VisualChoices>(row)->button(value)); }
    // Selecting everything first replaces the old number instead of adding to it, and Return
    // commits the new one.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Keeps the event loop running until the editor is idle, for at most 20 seconds, and returns
    // false on a timeout. It may follow a click directly because the editor is already busy when
    // the click returns; otherwise it would report the end before the start.
    bool finished() const
    {
        return QTest::qWaitFor([this] { return !m_editor->busy(); }, 20000);
    }
    // Reads the preference file itself, so a test sees what was written and not what the editor
    // believes. A file that is missing or cannot be parsed gives an empty map.
    static QVariantMap values(const QString& domain)
    {
        QFile file(PreferenceDomain(domain).filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
    }
    // Holds one line for each launchctl call, in order. Comparing the whole text therefore also
    // proves that no further call was made.
    QString launchctlLog() const { return readText(m_root->path(QStringLiteral("launchctl.log"))); }
    // The exact line the logging script writes for a Finder restart. The user id is part of the
    // service name, so it is filled in at run time.
    static QString finderKickstart()
    {
        return QStringLiteral("kickstart -k -p gui/%1/com.apple.Finder\n").arg(getuid());
    }
    // Replaces the script written by init(): the call is still logged, but it ends with an error.
    // The text on the error stream matters, since the page shows it as its status.
    void failLaunchctl() const
    {
        writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")),
                    QStringLiteral("echo \"$*\" >> '%1'\necho 'Could not find service \"com.apple.Finder\"' >&2\n"
                                   "exit 113\n")
                        .arg(m_root->path(QStringLiteral("launchctl.log"))));
    }

    // The later objects work on the files or pointers of the earlier ones, so they have to go in
    // reverse order, as cleanup() does.
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
    std::unique_ptr<Varnokit> m_editor;
    std::unique_ptr<SystemAppearancePage> m_page;
    std::unique_ptr<QWidget> m_window;
    // Owned by the window, which deletes it. The pointer is valid only while the window made by
    // the same showPage() call exists.
    EditorConfirmations* m_confirmations = nullptr;
};

namespace {

// Takes this process out of the running-applications list when it goes, before KillListedApps ends what is left.
struct UnlistSelf
{
    UnlistSelf() = default;
    UnlistSelf(const UnlistSelf&) = delete;
    UnlistSelf& operator=(const UnlistSelf&) = delete;
    ~UnlistSelf()
    {
        // Takes the list as it is now and removes a single entry. Apps listed in the meantime stay
        // in it and are still ended, while this process, which is the test itself, is spared.
        QList<Application> listed = RunningApplications::listed();
        listed.removeIf(
            [](const Application& app) { return app.processIdentifier == QCoreApplication::applicationPid(); });
        RunningApplications::write(listed);
    }
};

} // namespace

void TestSystemAppearancePage::init()
{
    m_root = std::make_unique<TestRoot>();
    // A failed check in init() makes Qt skip the test, so no test runs on a half-copied root.
    QVERIFY(copyTemplate(m_root->root()));
    m_app = std::make_unique<BuiltApp>();
    // Gives Finder a process number, so a test can tell from this file whether Finder was
    // restarted.
    m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid")), "300\n");
    // The Mac's own launchctl, with each command line written down first.
    const QString real = MacRoot::path(QStringLiteral("/bin/launchctl-real"));
    // The rename has to come first: the script below is written to the same path and would
    // otherwise replace the program it calls.
    QVERIFY(QFile::rename(MacRoot::path(QStringLiteral("/bin/launchctl")), real));
    // "$*" logs the arguments as one line, while "$@" passes them on unchanged. With exec the exit
    // code and output are those of the real program.
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")),
                QStringLiteral("echo \"$*\" >> '%1'\nexec '%2' \"$@\"\n")
                    .arg(m_root->path(QStringLiteral("launchctl.log")), real));
}

void TestSystemAppearancePage::cleanup()
{
    // The widgets hold pointers to the editor and come from the page, so the window goes first.
    // The root goes last, after everything that uses its files.
    m_window.reset();
    m_page.reset();
    m_editor.reset();
    m_app.reset();
    m_root.reset();
}

void TestSystemAppearancePage::makeEditor(VarnokitServices services)
{
    if (!services.readSetup) {
        services = EditorFixture::services();
        services.readSetup = &DockVantrelSetup::read;
    }
    // Applies in both cases, so apps are really closed and opened again and the tests can count
    // their starts.
    services.relaunch = VarnokitServices::standard().relaunch;
    m_editor = EditorFixture::editor(std::move(services));
}

void TestSystemAppearancePage::showPage()
{
    // An editor made earlier is kept, so a test can prepare one with special services or show the
    // page a second time on the same state.
    if (!m_editor)
        makeEditor();
    m_page = std::make_unique<SystemAppearancePage>(*m_editor);
    m_window = std::make_unique<QWidget>();
    // A fixed locale keeps the number fields the same on every machine.
    m_window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_page->makeContent(m_window.get()), 1);
    column->addWidget(new EditorStatusLine(m_editor.get(), m_window.get()));
    m_confirmations = new EditorConfirmations(m_editor.get(), m_window.get());
    // Tells the page that it has been entered, which puts it on its first pane.
    m_page->selected();
    m_window->resize(760, 800);
    m_window->show();
    // The checks with isVisible() and the keyboard focus need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSystemAppearancePage::finderSidebarAppliesAndRestartsFinder()
{
    // A key the page knows nothing of. It is compared again after the Apply to show that other
    // Finder settings survive.
    m_root->writePreferences(FinderCorners::domain(), {{QStringLiteral("ShowPathbar"), true}});
    showPage();
    QVERIFY(find(QStringLiteral("windowsPanel"))->isVisible());
    QVERIFY(!find(QStringLiteral("securityStatus"))->isVisible());
    choosePane(1);
    QVERIFY(find(QStringLiteral("finderPanel"))->isVisible());
    QVERIFY(!find(QStringLiteral("windowsPanel"))->isVisible());
    QVERIFY(find(QStringLiteral("securityStatus"))->isVisible());
    auto* apply = find<QPushButton>(QStringLiteral("applyFinder"));
    QCOMPARE(apply->text(), QStringLiteral("Apply to Finder"));
    // Nothing is saved and nothing drafted, so there is no difference to apply.
    QVERIFY(!apply->isEnabled());

    clickTile(QStringLiteral("sidebarChoices"), 16);
    // A reference into the editor's state, not a copy, so the later checks through it see each
    // change.
    const SystemAppearancePageState& system = m_editor->state().systemAppearance;
    QVERIFY(system.customSidebar);
    QCOMPARE(system.sidebarRadius, 16.0);
    QVERIFY(find<VisualChoices>(QStringLiteral("sidebarChoices"))->button(16)->isChecked());
    const auto* preview = find<WindowAppearancePreviewWidget>(QStringLiteral("finderPreview"));
    QCOMPARE(preview->preview().previewRadius(), 16);
    QVERIFY(preview->preview().usesCustomRadius());
    // The precise radius goes one point further with the keyboard.
    click(find<DisclosureGroup>(QStringLiteral("preciseSidebar"))->header());
    auto* row = find<RadiusRow>(QStringLiteral("sidebarRadiusRow"));
    QVERIFY(row->slider()->isVisible());
    row->slider()->setFocus();
    // One key press moves the slider from 16 to 17, and the number field has to follow.
    QTest::keyClick(row->slider(), Qt::Key_Right);
    QCOMPARE(system.sidebarRadius, 17.0);
    QCOMPARE(row->number()->field()->text(), QStringLiteral("17"));
    QVERIFY(apply->isEnabled());
    QCOMPARE(apply->toolTip(), QStringLiteral("Apply Finder changes and restart Finder."));

    click(apply);
    // The status is set within the click itself, before the event loop runs again.
    QCOMPARE(m_editor->state().status, QStringLiteral("Updating Finder…"));
    QVERIFY(finished());
    QCOMPARE(m_editor->state().status, QStringLiteral("Finder appearance applied."));
    QVERIFY(m_editor->state().succeeded);
    // The whole map is compared: the radius arrives as an integer, and no key is added or lost.
    QCOMPARE(values(FinderCorners::domain()),
             (QVariantMap{{QStringLiteral("ShowPathbar"), true}, {FinderCorners::sidebar(), qlonglong(17)}}));
    // One line means one restart and no other launchctl call.
    QCOMPARE(launchctlLog(), finderKickstart());
    // Without a selection radius the helper has nothing to do and must not run.
    QVERIFY(AppearanceHelper::runs().isEmpty());
    QVERIFY(!AppSettings::finderSelectionMayBeApplied());
    // Finder now holds the draft: nothing is left to apply.
    QVERIFY(!apply->isEnabled());
    QCOMPARE(apply->toolTip(), QStringLiteral("There are no applicable Finder changes."));

    // "System Default" turns the radius off and keeps its value.
    clickTile(QStringLiteral("sidebarChoices"), -1);
    QVERIFY(!system.customSidebar);
    QCOMPARE(system.sidebarRadius, 17.0);
    QVERIFY(row->defaultNote()->isVisible());
    // Finder still holds 17 while the draft is now empty, so there is again something to apply.
    QVERIFY(apply->isEnabled());
}

void TestSystemAppearancePage::fileSelectionRunsTheHelperAndCanBeCleared()
{
    showPage();
    choosePane(1);
    auto* row = find<RadiusRow>(QStringLiteral("fileRadiusRow"));
    QVERIFY(row->isEnabled());
    QVERIFY(!find(QStringLiteral("fileSelectionRequirement"))->isVisible());
    QVERIFY(row->defaultNote()->isVisible());
    click(row->toggle()->box());
    QVERIFY(AppSettings::customFileRadius());
    // Using a control of the selection moves the focus to it, which decides what the shared
    // preview shows.
    QCOMPARE(m_editor->state().systemAppearance.finderFocus, SystemAppearancePageState::FinderFocus::selection);
    typeInto(row->number()->field(), QStringLiteral("9"));
    QCOMPARE(AppSettings::fileRadius(), 9.0);
    const auto* preview = find<WindowAppearancePreviewWidget>(QStringLiteral("finderPreview"));
    QCOMPARE(preview->preview().label(), QStringLiteral("File Selection Corner Radius"));
    QCOMPARE(preview->preview().previewRadius(), 9);
    // Read before the Apply, to be compared with the number afterwards.
    const QString finderPid =
        readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid")));

    auto* apply = find<QPushButton>(QStringLiteral("applyFinder"));
    click(apply);
    QVERIFY(finished());
    QCOMPARE(m_editor->state().status, QStringLiteral("Finder appearance applied."));
    // One run only, with the radius passed as a whole number.
    QCOMPARE(AppearanceHelper::runs(), (QList<QStringList>{{QStringLiteral("--target"), QStringLiteral("finder"),
                                                            QStringLiteral("--radius"), QStringLiteral("9")}}));
    // The helper patched the running Finder: no restart.
    const QString helperLog = launchctlLog();
    QVERIFY(!helperLog.contains(QStringLiteral("kickstart")));
    QCOMPARE(readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid"))), finderPid);
    QVERIFY(AppSettings::finderSelectionMayBeApplied());

    // Turned off, the radius may still be live in Finder: the Apply stays, and restarts Finder to clear it.
    click(row->toggle()->box());
    QVERIFY(!AppSettings::customFileRadius());
    QVERIFY(apply->isEnabled());
    click(apply);
    QVERIFY(finished());
    QCOMPARE(launchctlLog(), helperLog + finderKickstart());
    QVERIFY(!AppSettings::finderSelectionMayBeApplied());
    QVERIFY(!apply->isEnabled());
}

void TestSystemAppearancePage::finderApplyWithNothingToSendIsDisabled()
{
    // Stored here as a real number. It still equals the draft of 10, so the type in the file does
    // not by itself count as a change.
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), 10.0}});
    showPage();
    choosePane(1);
    // The sidebar seeded from Finder is what Finder has.
    QVERIFY(m_editor->state().systemAppearance.customSidebar);
    auto* apply = find<QPushButton>(QStringLiteral("applyFinder"));
    QVERIFY(!apply->isEnabled());
    QCOMPARE(apply->toolTip(), QStringLiteral("There are no applicable Finder changes."));
    // Clicking it anyway (as accessibility might) sends nothing.
    m_editor->applyFinder(false);
    // The call returns without starting any work, so there is nothing to wait for.
    QVERIFY(!m_editor->busy());
    QCOMPARE(launchctlLog(), QString());
}

void TestSystemAppearancePage::finderResetRemovesTheSidebarAndResetsTheDrafts()
{
    // Both corner keys have to disappear in the reset, and the unrelated path bar setting has to
    // stay.
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), qlonglong(20)},
                                                       {FinderCorners::window(), 14.0},
                                                       {QStringLiteral("ShowPathbar"), true}});
    // These settings are made before the page exists, so it opens with a custom selection radius
    // and the mark that Finder may still show it.
    AppSettings::setCustomFileRadius(true);
    AppSettings::setFileRadius(3);
    AppSettings::setFinderSelectionMayBeApplied(true);
    showPage();
    choosePane(1);
    auto* reset = find<QPushButton>(QStringLiteral("resetSystemAppearance"));
    QCOMPARE(reset->toolTip(), QStringLiteral("Reset Finder corner settings and restart Finder."));
    click(reset);
    QVERIFY(finished());
    QCOMPARE(m_editor->state().status, QStringLiteral("Restored Finder defaults."));
    QCOMPARE(values(FinderCorners::domain()), (QVariantMap{{QStringLiteral("ShowPathbar"), true}}));
    // A single restart covers both the sidebar and the live selection.
    QCOMPARE(launchctlLog(), finderKickstart());
    const SystemAppearancePageState& system = m_editor->state().systemAppearance;
    QVERIFY(!system.customSidebar);
    // Unlike "System Default", which keeps the number, a reset also puts the drafts back to their
    // defaults, 12 for the sidebar and 6 for the selection.
    QCOMPARE(system.sidebarRadius, 12.0);
    QVERIFY(!AppSettings::customFileRadius());
    QCOMPARE(AppSettings::fileRadius(), 6.0);
    QVERIFY(!AppSettings::finderSelectionMayBeApplied());
}

void TestSystemAppearancePage::failedFinderUpdateWarnsAndKeepsTheDrafts()
{
    // The saved 6 differs from the 16 chosen below, so the Apply has something to send.
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), qlonglong(6)}});
    AppSettings::setFinderSelectionMayBeApplied(true);
    // Has to be in place before the Apply runs launchctl.
    failLaunchctl();
    showPage();
    choosePane(1);
    clickTile(QStringLiteral("sidebarChoices"), 16);
    click(find(QStringLiteral("applyFinder")));
    QVERIFY(finished());
    // The error text of launchctl is shown as it came, without the line break at its end.
    QCOMPARE(m_editor->state().status, QStringLiteral("Could not find service \"com.apple.Finder\""));
    QVERIFY(!m_editor->state().succeeded);
    QCOMPARE(m_editor->statusSymbol(), Varnokit::StatusSymbol::warning);
    // Finder keeps its radius; the draft and the live-selection mark stay for another try.
    QCOMPARE(values(FinderCorners::domain()), (QVariantMap{{FinderCorners::sidebar(), qlonglong(6)}}));
    QCOMPARE(m_editor->state().systemAppearance.sidebarRadius, 16.0);
    QVERIFY(m_editor->state().systemAppearance.customSidebar);
    QVERIFY(AppSettings::finderSelectionMayBeApplied());
}

void TestSystemAppearancePage::lockedFileSelectionOpensTheRequirements()
{
    DockVantrelSetup locked = EditorFixture::readyMac();
    // Only this one requirement changes from the ready Mac, and it is enough to lock the file
    // selection.
    locked.sip = SIPStatus::enabled;
    makeEditor(EditorFixture::services(locked));
    showPage();
    choosePane(1);
    QVERIFY(m_editor->lockedFinderSelection());
    auto* row = find<RadiusRow>(QStringLiteral("fileRadiusRow"));
    QVERIFY(!row->isEnabled());
    QVERIFY(find(QStringLiteral("fileSelectionRequirement"))->isVisible());
    // The sidebar can still be applied, so the button stays but names only that part.
    QCOMPARE(find<QPushButton>(QStringLiteral("applyFinder"))->text(), QStringLiteral("Apply Sidebar"));
    // The spy has to exist before the click, or the signal would be missed.
    QSignalSpy requested(m_editor.get(), &Varnokit::requirementsRequested);
    // What lies under the pointer over the row's switch is the cover, which opens the requirements.
    QWidget* box = row->toggle()->box();
    // childAt() returns the topmost child at that point, the one a user's click would reach. A
    // click sent straight to the disabled switch would do nothing.
    QWidget* under = m_window->childAt(box->mapTo(m_window.get(), box->rect().center()));
    QVERIFY(under);
    QCOMPARE(under->objectName(), QStringLiteral("fileSelectionCover"));
    click(under);
    QCOMPARE(requested.size(), 1);
    QVERIFY(m_editor->state().showSetup);
    // The click opened the requirements and did not switch the radius on behind the cover.
    QVERIFY(!AppSettings::customFileRadius());
}

void TestSystemAppearancePage::windowsApplyReopensOpenAppsAfterTheAlert()
{
    // Declared before UnlistSelf and so destroyed after it: this process leaves the list before
    // the listed apps are ended.
    const KillListedApps killer;
    const QStringList names{QStringLiteral("Mail"), QStringLiteral("Maps"), QStringLiteral("Music")};
    for (const QString& name : names)
        makeApp(name);
    makeApp(QStringLiteral("Finder"));
    makeApp(QStringLiteral("Dock Vantrel Clock"));
    // Finder and the clock run as real processes too, so the test can show that they were not
    // closed.
    for (const QString& name : names + QStringList{QStringLiteral("Finder"), QStringLiteral("Dock Vantrel Clock")}) {
        QVERIFY(open(name).processIdentifier > 0);
        QTRY_COMPARE(starts(name), 1);
    }
    // Finder and the clock widget as the system lists them, and this process as the editor.
    QList<Application> running = RunningApplications::listed();
    for (Application& app : running) {
        if (app.localizedName == QStringLiteral("Finder"))
            app.bundleIdentifier = QStringLiteral("com.apple.finder");
        if (app.localizedName == QStringLiteral("Dock Vantrel Clock"))
            app.bundleIdentifier = QStringLiteral("local.varnokit.widget.clock");
    }
    // Made before this process is entered in the list. A check that fails further down returns
    // from the test, and the destructor still takes the entry out.
    const UnlistSelf unlist;
    makeBundle(QStringLiteral("/Applications/Dock Vantrel.app"),
               {{QStringLiteral("CFBundleExecutable"), QStringLiteral("Dock Vantrel")},
                {QStringLiteral("CFBundleIdentifier"), QStringLiteral("local.varnokit")}});
    QDir().mkpath(MacRoot::path(QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS")));
    // The program in the bundle is a link to the running test, so the entry for the editor points
    // to an app that exists.
    QVERIFY(QFile::link(QCoreApplication::applicationFilePath(),
                        MacRoot::path(QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS/Dock Vantrel"))));
    Application self;
    self.bundleIdentifier = QStringLiteral("local.varnokit");
    self.bundlePath = QStringLiteral("/Applications/Dock Vantrel.app");
    self.localizedName = QStringLiteral("Dock Vantrel");
    self.processIdentifier = QCoreApplication::applicationPid();
    running.prepend(self);
    QVERIFY(RunningApplications::write(running));
    // Remembers the processes as they were before the Apply, so each can be asked afterwards
    // whether it has ended.
    const QList<Application> before = RunningApplications::list();

    showPage();
    clickTile(QStringLiteral("windowChoices"), int(WindowCornerChoice::custom));
    auto* radius = find<DashboardSlider>(QStringLiteral("windowRadius"));
    QVERIFY(radius->isVisible());
    typeInto(radius->number()->field(), QStringLiteral("20"));
    // The proposal follows the typed number at once, before anything is saved.
    QCOMPARE(m_editor->proposedWindowRadius(), std::optional<int>(20));
    QCOMPARE(find<QLabel>(QStringLiteral("windowsFootnote"))->text(),
             QStringLiteral("Unapplied changes. Open apps load the new radius when they reopen."));
    QCOMPARE(find<WindowAppearancePreviewWidget>(QStringLiteral("windowPreview"))->preview().previewRadius(), 20);

    click(find(QStringLiteral("applyWindows")));
    // The alert is opened from the event loop, so it has to be waited for.
    QTRY_VERIFY(m_confirmations->reopenAllDialog());
    ConfirmationBox* alert = m_confirmations->reopenAllDialog();
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(alert->text(), QStringLiteral("Apply and reopen all apps?"));
    QCOMPARE(alert->informativeText(),
             QStringLiteral("Save your work and finish any Finder transfers first. Dock Vantrel will close and reopen "
                            "your open apps. Apps can still ask you to save or cancel. Dock Vantrel stays open."));
    const QList<QAbstractButton*> buttons = alert->buttons();
    // Button texts use a single ampersand to mark a shortcut, so a visible one is doubled. The
    // accessible name must carry it once.
    QCOMPARE(alert->actionButton()->text(), QStringLiteral("Apply && Reopen All Apps"));
    QAccessibleInterface* action = QAccessible::queryAccessibleInterface(alert->actionButton());
    QCOMPARE(action->text(QAccessible::Name), QStringLiteral("Apply & Reopen All Apps"));
    // Return must not close every app by accident, so the default button is the one that cancels.
    QCOMPARE(alert->buttonRole(alert->defaultButton()), QMessageBox::RejectRole);
    QVERIFY(buttons.contains(alert->actionButton()));
    QVERIFY(Screenshots::save(alert->grab().toImage(), QStringLiteral("reopen-all-alert")));
    click(alert->actionButton());
    QVERIFY(finished());

    // The three apps are Mail, Maps and Music. Finder has its own sentence, and neither the clock
    // nor the editor is counted.
    QCOMPARE(m_editor->state().status, QStringLiteral("Saved 20 pt. Finder restarted. Relaunched 3 other apps."));
    QVERIFY(m_editor->state().succeeded);
    const QVariant stored = values(PreferenceDomain::anyApplicationName()).value(FinderCorners::window());
    // The window radius is stored as a real number, unlike the sidebar radius, which is an
    // integer.
    QCOMPARE(stored.typeId(), int(QMetaType::Double));
    QCOMPARE(stored.toDouble(), 20.0);
    QCOMPARE(m_editor->state().systemAppearance.appliedWindowRadius, std::optional<double>(20));
    QCOMPARE(find<QLabel>(QStringLiteral("windowsFootnote"))->text(),
             QStringLiteral("The preview matches the saved setting. Open apps load it when they reopen."));
    QCOMPARE(launchctlLog(), finderKickstart());
    // The first start came from the test and the second from the Apply.
    for (const QString& name : names)
        QTRY_COMPARE(starts(name), 2);
    // Finder restarted through launchd, not quit; the widget and the editor untouched.
    for (const Application& app : before) {
        // Checks the old processes: these three kinds must still run and the others must have
        // ended. The Dock, should it be listed, is not judged either way.
        if (app.bundleIdentifier == QStringLiteral("com.apple.finder") ||
            app.bundleIdentifier == QStringLiteral("local.varnokit.widget.clock") ||
            app.processIdentifier == QCoreApplication::applicationPid())
            QVERIFY2(!Workspace::hasTerminated(app), qPrintable(app.localizedName.value_or(QString())));
        else if (app.bundleIdentifier != QStringLiteral("com.apple.dock"))
            QVERIFY(Workspace::hasTerminated(app));
    }
    // Leaves time for a start that should not happen, so the counts below would show it.
    QTest::qWait(300);
    QCOMPARE(starts(QStringLiteral("Finder")), 1);
    QCOMPARE(starts(QStringLiteral("Dock Vantrel Clock")), 1);
    for (const QString& name : names)
        QCOMPARE(starts(name), 2);
}

void TestSystemAppearancePage::cancelledAlertChangesNothing()
{
    showPage();
    clickTile(QStringLiteral("windowChoices"), int(WindowCornerChoice::rounded));
    click(find(QStringLiteral("applyWindows")));
    QTRY_VERIFY(m_confirmations->reopenAllDialog() && m_confirmations->reopenAllDialog()->isVisible());
    // Escape stands for the user's cancel. The dialog then goes away and the flag that opened it
    // is cleared.
    QTest::keyClick(m_confirmations->reopenAllDialog(), Qt::Key_Escape);
    QTRY_VERIFY(!m_confirmations->reopenAllDialog());
    // If the flag stayed set, the next Apply would change nothing and the alert could not open
    // again.
    QVERIFY(!m_editor->state().systemAppearance.confirmReopenAll);
    QVERIFY(!m_editor->busy());
    QVERIFY(!values(PreferenceDomain::anyApplicationName()).contains(FinderCorners::window()));
    // It opens again on the next Apply.
    click(find(QStringLiteral("applyWindows")));
    QTRY_VERIFY(m_confirmations->reopenAllDialog() && m_confirmations->reopenAllDialog()->isVisible());
}

void TestSystemAppearancePage::failedFinderRestartWarnsAndStillRecordsTheRadius()
{
    const KillListedApps killer;
    makeApp(QStringLiteral("Finder"));
    makeApp(QStringLiteral("Notes"));
    QVERIFY(open(QStringLiteral("Finder")).processIdentifier > 0);
    QVERIFY(open(QStringLiteral("Notes")).processIdentifier > 0);
    QTRY_COMPARE(starts(QStringLiteral("Finder")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Notes")), 1);
    QList<Application> running = RunningApplications::listed();
    for (Application& app : running) {
        // Spelt with a capital F here and in lower case in the test above. Both count as Finder,
        // so the comparison ignores case.
        if (app.localizedName == QStringLiteral("Finder"))
            app.bundleIdentifier = QStringLiteral("com.apple.Finder");
    }
    QVERIFY(RunningApplications::write(running));
    // Fails only the Finder restart. Saving the radius and reopening Notes do not depend on
    // launchctl.
    failLaunchctl();
    showPage();
    clickTile(QStringLiteral("windowChoices"), int(WindowCornerChoice::subtle));

    // Starts the Apply directly, without the alert, on the apps the editor itself selects.
    m_editor->applyWindows(false, m_editor->runningAppsToReopen());
    QVERIFY(finished());
    // The parts follow the order of the work: the radius saved, Finder's failure with the text
    // from launchctl, then the other apps. A failed Finder does not stop Notes from being
    // reopened.
    QCOMPARE(m_editor->state().status, QStringLiteral("Saved 8 pt. Finder couldn’t be relaunched. Could not find "
                                                      "service \"com.apple.Finder\" Relaunched 1 other app."));
    QVERIFY(!m_editor->state().succeeded);
    QCOMPARE(m_editor->statusSymbol(), Varnokit::StatusSymbol::warning);
    // The radius was saved, and the page says so.
    QCOMPARE(m_editor->state().systemAppearance.appliedWindowRadius, std::optional<double>(8));
    QCOMPARE(find<QLabel>(QStringLiteral("windowsFootnote"))->text(),
             QStringLiteral("The preview matches the saved setting. Open apps load it when they reopen."));
    QTRY_COMPARE(starts(QStringLiteral("Notes")), 2);
    // After the failure Finder is not opened like an ordinary app either.
    QCOMPARE(starts(QStringLiteral("Finder")), 1);
}

void TestSystemAppearancePage::windowResetRestoresTheSystemRadius()
{
    // 30 is the radius of none of the fixed choices, which are 0, 8 and 26, so the page has to
    // open on the custom one.
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 30.0}});
    showPage();
    const SystemAppearancePageState& system = m_editor->state().systemAppearance;
    QCOMPARE(system.windowCornerChoice, WindowCornerChoice::custom);
    QCOMPARE(system.windowRadius, 30.0);
    auto* reset = find<QPushButton>(QStringLiteral("resetSystemAppearance"));
    QCOMPARE(reset->toolTip(),
             QStringLiteral("Reset the app window corner setting. Open apps pick it up when reopened."));
    // The same button serves both panes. On App Windows it leaves Finder's settings alone.
    click(reset);
    QVERIFY(finished());
    QCOMPARE(m_editor->state().status, QStringLiteral("Restored the system radius. Reopen apps to apply it."));
    QVERIFY(!values(PreferenceDomain::anyApplicationName()).contains(FinderCorners::window()));
    QCOMPARE(system.windowCornerChoice, WindowCornerChoice::systemDefault);
    // Only the choice goes back. The custom number is kept for when the user picks custom again.
    QCOMPARE(system.windowRadius, 30.0);
    QCOMPARE(system.appliedWindowRadius, std::nullopt);
    QVERIFY(find<VisualChoices>(QStringLiteral("windowChoices"))->button(-1)->isChecked());
    const auto* preview = find<WindowAppearancePreviewWidget>(QStringLiteral("windowPreview"));
    // With no radius stored the preview draws 16 as the system's own.
    QCOMPARE(preview->preview().previewRadius(), 16);
    QVERIFY(!preview->preview().usesCustomRadius());
    QVERIFY(!find(QStringLiteral("windowRadius"))->isVisible());
    // The reset only removes the setting. Nothing is restarted, which is why the status asks the
    // user to reopen apps.
    QCOMPARE(launchctlLog(), QString());
}

void TestSystemAppearancePage::busyDisablesHeaderContentAndBar()
{
    showPage();
    QWidget* header = find(QStringLiteral("systemAppearanceHeader"));
    QWidget* panel = find(QStringLiteral("systemAppearancePanel"));
    QWidget* bar = find(QStringLiteral("systemAppearanceActions"));
    QVERIFY(header->isEnabled() && panel->isEnabled() && bar->isEnabled());
    // A slow launchctl keeps the Apply running.
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")), QStringLiteral("sleep 1\n"));
    choosePane(1);
    clickTile(QStringLiteral("sidebarChoices"), 6);
    click(find(QStringLiteral("applyFinder")));
    // Checked before the event loop runs again: a second click has no gap in which it could start
    // another Apply.
    QVERIFY(m_editor->busy());
    QVERIFY(!header->isEnabled() && !panel->isEnabled() && !bar->isEnabled());
    // The tile is disabled along with its panel, so the click is lost and the draft stays at 6.
    clickTile(QStringLiteral("sidebarChoices"), 16);
    QCOMPARE(m_editor->state().systemAppearance.sidebarRadius, 6.0);
    // Also lets the work end before cleanup() takes the editor away.
    QVERIFY(finished());
    QVERIFY(header->isEnabled() && panel->isEnabled() && bar->isEnabled());
}

void TestSystemAppearancePage::enteringThePageStartsOnAppWindows()
{
    showPage();
    choosePane(1);
    // Selected again while shown: the pane stays.
    m_page->selected();
    QCOMPARE(m_editor->state().systemAppearance.systemPane, SystemAppearancePane::finder);
    // Only leaving and entering again goes back to the first pane.
    m_page->left();
    m_page->selected();
    QCOMPARE(m_editor->state().systemAppearance.systemPane, SystemAppearancePane::windows);
    QVERIFY(find(QStringLiteral("windowsPanel"))->isVisible());
    QVERIFY(find<SegmentedPicker>(QStringLiteral("systemPanePicker"))->segment(0)->isChecked());
}

void TestSystemAppearancePage::everyControlIsNamedAndReachableByTab()
{
    for (int pane : {0, 1}) {
        showPage();
        choosePane(pane);
        // Choosing a radius enables the Apply, and opening the group shows the slider and number
        // field, so these controls take part in the check as well.
        if (pane == 1) {
            clickTile(QStringLiteral("sidebarChoices"), 16);
            click(find<DisclosureGroup>(QStringLiteral("preciseSidebar"))->header());
        }
        // Lets pending changes to visibility and layout take effect before the widgets are
        // collected.
        QCoreApplication::processEvents();
        QList<QWidget*> expected;
        for (QWidget* widget : m_window->findChildren<QWidget*>()) {
            // Collects what Tab should reach. A widget with a focus proxy is left out, since the
            // proxy takes the focus in its place.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
                !widget->focusProxy())
                expected.append(widget);
        }
        // Guards against an empty or nearly empty list, with which the loop below would pass
        // without checking anything.
        QVERIFY2(expected.size() >= 7, qPrintable(QString::number(expected.size())));
        QWidget* first = find<SegmentedPicker>(QStringLiteral("systemPanePicker"))->segment(pane);
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached{first};
        // Follows the Tab key until the focus comes back to the start or is lost. The limit of 60
        // ends the walk if the chain never returns to the first widget.
        for (int step = 0; step < 60; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == first)
                break;
            reached.append(now);
        }
        for (QWidget* widget : std::as_const(expected)) {
            QVERIFY2(reached.contains(widget),
                     qPrintable(widget->objectName() + u' ' + QLatin1String(widget->metaObject()->className())));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName() + u' ' + QLatin1String(widget->metaObject()->className())));
        }
        // The bar comes last.
        QCOMPARE(reached.last()->objectName(),
                 pane == 1 ? QStringLiteral("applyFinder") : QStringLiteral("applyWindows"));
        // The window goes before the page it was made from. The editor stays, and the next
        // showPage() builds both anew on it.
        m_window.reset();
        m_page.reset();
    }
}

void TestSystemAppearancePage::screenshots_data()
{
    QTest::addColumn<int>("pane");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("dark");
    QTest::addRow("app windows, light") << 0 << false << false;
    QTest::addRow("app windows, dark") << 0 << false << true;
    QTest::addRow("Finder, light") << 1 << false << false;
    QTest::addRow("Finder, dark") << 1 << false << true;
    QTest::addRow("Finder with locked selection, light") << 1 << true << false;
    QTest::addRow("Finder with locked selection, dark") << 1 << true << true;
}

void TestSystemAppearancePage::screenshots()
{
    QFETCH(int, pane);
    QFETCH(bool, locked);
    QFETCH(bool, dark);
    // The saved 26 agrees with the status text set further down.
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 26.0}});
    DockVantrelSetup setup = EditorFixture::readyMac();
    setup.sip = SIPStatus::enabled;
    if (locked)
        makeEditor(EditorFixture::services(setup));
    showPage();
    // The palette is set on the window and inherited by its children. Light uses the style's own
    // palette, so the picture does not depend on the desktop's theme.
    m_window->setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    choosePane(pane);
    if (pane == 0) {
        clickTile(QStringLiteral("windowChoices"), int(WindowCornerChoice::custom));
        // 18 differs from the saved 26, so the picture shows the footnote for unapplied changes.
        typeInto(find<DashboardSlider>(QStringLiteral("windowRadius"))->number()->field(), QStringLiteral("18"));
    } else {
        clickTile(QStringLiteral("sidebarChoices"), 16);
        click(find<DisclosureGroup>(QStringLiteral("preciseSidebar"))->header());
        // A locked row is disabled and cannot be switched on, so these steps would have no effect
        // there.
        if (!locked) {
            auto* row = find<RadiusRow>(QStringLiteral("fileRadiusRow"));
            click(row->toggle()->box());
            typeInto(row->number()->field(), QStringLiteral("8"));
        }
    }
    m_editor->setStatus(QStringLiteral("Saved 26 pt."), true);
    // The Finder pane is taller because its group for the precise radius is open.
    m_window->resize(760, pane == 0 ? 720 : 1000);
    QCoreApplication::processEvents();
    LayoutChecks::verifyTextsWhole(*m_window);
    // A check that fails inside a helper only leaves the helper. Without this return a picture
    // with cut-off text would still be saved.
    if (QTest::currentTestFailed())
        return;
    QString name = QStringLiteral("system-appearance-") + (pane == 0 ? u"windows"_qs : u"finder"_qs);
    if (locked)
        name += QStringLiteral("-locked");
    // Pane, lock and palette all go into the name, for example
    // "system-appearance-finder-locked-dark", so no row overwrites another's picture.
    QVERIFY(Screenshots::save(m_window->grab().toImage(), name + (dark ? u"-dark"_qs : u"-light"_qs)));
}

// Widgets need a QApplication, which this macro creates; the guiless one makes only a core
// application.
QTEST_MAIN(TestSystemAppearancePage)
#include "tst_SystemAppearancePage.moc"
