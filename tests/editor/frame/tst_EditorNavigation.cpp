/*
 * Drives a Varnokit editor without a window and checks how moving between sections changes its
 * selection, status, tint, sheets and sidebar rows. The current section lives outside the editor,
 * which reads and writes it through a binding, so tests can also change it behind the editor's
 * back and report that with followSection(). Navigator bundles this binding with a recorder of
 * tint calls and waits for the setup check to finish. The first-run test builds its own editor
 * instead, because it has to look at the time before that check ends. Every test function gets a
 * fresh TestRoot, and background work is drained before the root goes.
 */
#include "EditorFixture.h"
#include "editor/frame/SidebarRules.h"
#include "model/AppSettings.h"
#include "support/TestRoot.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <memory>

Q_DECLARE_METATYPE(EditorSection)
Q_DECLARE_METATYPE(DockPane)

namespace {

// An editor whose section binding is a plain value, with its tint calls counted.
struct Navigator
{
    // The callbacks below capture this object's address, so a Navigator has to stay where it was
    // built and must not be moved.
    EditorSection section = EditorSection::overview;
    QList<std::optional<QColor>> tints;
    // Declared last and therefore destroyed first, while section and tints, which its callbacks
    // use, still exist.
    std::unique_ptr<Varnokit> editor;

    explicit Navigator(VarnokitServices services = EditorFixture::services())
    {
        // Replaces the service before it is handed to the editor. An empty colour is recorded too,
        // since that is how a tint is taken away; the second argument is ignored.
        services.setTint = [this](const std::optional<QColor>& color, std::optional<double>) {
            tints.append(color);
        };
        Varnokit::Bindings bindings;
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings, nullptr, nullptr,
                                            std::move(services));
        // Tests begin with the readiness snapshot in place. A timeout after 30 seconds only prints
        // a warning, and the test then goes on with the check unfinished.
        if (!QTest::qWaitFor([this] { return !editor->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
    }
};

DockProfile profile(const QString& name, const DockStyle& style)
{
    // Each call makes a new id, so two profiles of the same name are different ones. Keep the
    // returned value when the same profile is needed again.
    return {QUuid::createUuid(), name, style};
}

DockStyle tinted()
{
    // A style with a tint and nothing that needs native theming.
    DockStyle style;
    DockThemeDetails details;
    details.useTint = true;
    details.tint = QStringLiteral("223344");
    style.details = details;
    return style;
}

DockStyle nativeOnly()
{
    DockStyle style;
    // A radius alone makes the style depend on native theming, with no tint to fall back on. The
    // sidebar test relies on that.
    style.radius = 30;
    return style;
}

// A Mac whose Dock native theming supports, blocked by SIP alone.
DockVantrelSetup blockedMac()
{
    DockVantrelSetup setup = EditorFixture::readyMac();
    // Looping over allTargets() gives a target added later its build and its layout match too, so
    // SIP stays the only obstacle.
    for (NativeThemeBinaries::Target target : NativeThemeBinaries::allTargets()) {
        const QString name = NativeThemeBinaries::rawValue(target);
        setup.nativeBinaries.installed.insert(name, QString(64, u'a'));
        setup.nativeBinaries.layoutMatches.insert(name);
    }
    setup.sip = SIPStatus::enabled;
    return setup;
}

} // namespace

// The slots init() and cleanup() are called around every test function, and around every row of
// those that have data.
class TestEditorNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Work left in the global pool by a test may still be running, so it has to end before the
        // root is removed.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void selectSectionLetsTheProfileGoAndEmptiesTheStatus();
    void selectSectionKeepsTheProgressOfARunningAction();
    void enteringSystemAppearanceStartsOnAppWindows();
    void aboutShownByAnyRoadLetsTheSelectionGo();
    void monitorFollowsThePageAndTheTint_data();
    void monitorFollowsThePageAndTheTint();
    void firstRunSheetWaitsForReadiness_data();
    void firstRunSheetWaitsForReadiness();
    void welcomeClosedIsRemembered();
    void tintFollowsAChangedAppliedLook();
    void sidebarRowsWhileNativeThemingIsBlocked();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestEditorNavigation::selectSectionLetsTheProfileGoAndEmptiesTheStatus()
{
    Navigator nav;
    Varnokit& editor = *nav.editor;
    const DockProfile saved = profile(QStringLiteral("Evening"), tinted());
    // Storing the profile also leaves a status text behind, which gives selectSection() something
    // to clear.
    QVERIFY(editor.storeProfiles({saved}, QStringLiteral("Saved “Evening”.")));
    // Selecting a profile moves to the Dock page by itself, through the section binding.
    editor.selectDockProfile(saved);
    QCOMPARE(nav.section, EditorSection::dock);
    // Selected: the profile takes the highlight from the Dock page.
    QVERIFY(!SidebarRules::entrySelected(editor, EditorSection::dock));
    QVERIFY(SidebarRules::profileRow(editor, saved).selected);

    QSignalSpy status(&editor, &Varnokit::statusChanged);
    editor.selectSection(EditorSection::widgets);
    QCOMPARE(nav.section, EditorSection::widgets);
    QCOMPARE(editor.state().profiles.selectedProfile, std::nullopt);
    QCOMPARE(editor.state().status, QString());
    // The number of notifications is left open; what matters is that listeners hear of the cleared
    // status at least once.
    QVERIFY(status.count() >= 1);
    QVERIFY(SidebarRules::entrySelected(editor, EditorSection::widgets));
    QVERIFY(!SidebarRules::entrySelected(editor, EditorSection::dock));
}

void TestEditorNavigation::selectSectionKeepsTheProgressOfARunningAction()
{
    Navigator nav;
    Varnokit& editor = *nav.editor;
    // Holds the action in progress for as long as the test needs. The semaphore is shared because
    // the work keeps its own reference to it, on another thread.
    auto gate = std::make_shared<QSemaphore>(0);
    // The work has to run off this thread: on it, acquire() would block before the release further
    // down could be reached.
    editor.perform(QStringLiteral("Updating the Dock…"), {}, [gate] {
        gate->acquire();
        return ActionResult{true, QStringLiteral("Dock updated.")};
    });
    QVERIFY(editor.busy());
    editor.selectSection(EditorSection::settings);
    QCOMPARE(nav.section, EditorSection::settings);
    QCOMPARE(editor.state().status, QStringLiteral("Updating the Dock…"));
    // Changes the page without selectSection() and then reports it. About normally empties the
    // status, so this shows that a running action's text outranks that rule.
    nav.section = EditorSection::about;
    editor.followSection(EditorSection::about);
    QCOMPARE(editor.state().status, QStringLiteral("Updating the Dock…"));
    gate->release();
    // The result comes back through the event loop, which the retrying check keeps turning. Only
    // then does the final text replace the progress.
    QTRY_VERIFY(!editor.busy());
    QCOMPARE(editor.state().status, QStringLiteral("Dock updated."));
}

void TestEditorNavigation::enteringSystemAppearanceStartsOnAppWindows()
{
    Navigator nav;
    Varnokit& editor = *nav.editor;
    // Starts on a pane other than windows, so that a reset can be seen.
    editor.state().systemAppearance.systemPane = SystemAppearancePane::finder;
    nav.section = EditorSection::systemAppearance;
    // Chosen again while on it: the pane stays.
    editor.selectSection(EditorSection::systemAppearance);
    QCOMPARE(editor.state().systemAppearance.systemPane, SystemAppearancePane::finder);
    // Leaving keeps the pane as it was. The reset belongs to entering from another page, which the
    // next selection does.
    editor.selectSection(EditorSection::dock);
    QCOMPARE(editor.state().systemAppearance.systemPane, SystemAppearancePane::finder);
    editor.selectSection(EditorSection::systemAppearance);
    QCOMPARE(editor.state().systemAppearance.systemPane, SystemAppearancePane::windows);
}

void TestEditorNavigation::aboutShownByAnyRoadLetsTheSelectionGo()
{
    Navigator nav;
    Varnokit& editor = *nav.editor;
    const DockProfile saved = profile(QStringLiteral("Evening"), tinted());
    QVERIFY(editor.storeProfiles({saved}, QStringLiteral("Saved “Evening”.")));
    editor.selectDockProfile(saved);
    // Another page shown without selectSection keeps both.
    editor.followSection(EditorSection::settings);
    QVERIFY(editor.state().profiles.selectedProfile);
    QVERIFY(!editor.state().status.isEmpty());
    // The section variable itself is not changed here, so the difference between the two calls
    // comes from the argument: settings keeps the profile and the status, about drops both.
    editor.followSection(EditorSection::about);
    QCOMPARE(editor.state().profiles.selectedProfile, std::nullopt);
    QCOMPARE(editor.state().status, QString());
}

void TestEditorNavigation::monitorFollowsThePageAndTheTint_data()
{
    // The rule behind the rows: Permissions watches whatever the tint, Dock Icons and Dock Widgets
    // need an applied tint, and the Dock's Appearance pane accepts an applied or a drafted one.
    // The pane matters only in the Dock section.
    QTest::addColumn<EditorSection>("section");
    QTest::addColumn<DockPane>("pane");
    QTest::addColumn<bool>("draftTint");
    QTest::addColumn<bool>("appliedTint");
    QTest::addColumn<bool>("monitors");

    QTest::addRow("Permissions always watches")
        << EditorSection::permissions << DockPane::appearance << false << false << true;
    QTest::addRow("Dock Icons watches while a tint is applied")
        << EditorSection::icons << DockPane::appearance << false << true << true;
    // A drafted tint is set on purpose, to show that it does not count outside the Appearance
    // pane.
    QTest::addRow("Dock Icons without an applied tint does not")
        << EditorSection::icons << DockPane::appearance << true << false << false;
    QTest::addRow("Dock Widgets watches while a tint is applied")
        << EditorSection::widgets << DockPane::appearance << false << true << true;
    QTest::addRow("the Appearance pane watches a drafted tint")
        << EditorSection::dock << DockPane::appearance << true << false << true;
    QTest::addRow("the Appearance pane watches an applied tint")
        << EditorSection::dock << DockPane::appearance << false << true << true;
    QTest::addRow("the Appearance pane without a tint does not")
        << EditorSection::dock << DockPane::appearance << false << false << false;
    // Both tints are on, so the pane alone is what turns the answer to false.
    QTest::addRow("the Dock Settings pane never does")
        << EditorSection::dock << DockPane::settings << true << true << false;
    QTest::addRow("the Overview does not") << EditorSection::overview << DockPane::appearance << true << true << false;
}

void TestEditorNavigation::monitorFollowsThePageAndTheTint()
{
    QFETCH(EditorSection, section);
    QFETCH(DockPane, pane);
    QFETCH(bool, draftTint);
    QFETCH(bool, appliedTint);
    QFETCH(bool, monitors);
    Navigator nav;
    nav.section = section;
    // The fields are written straight into the state with no notification, so the answer must be
    // worked out from the current values when it is asked for.
    VarnokitState& state = nav.editor->state();
    state.dock.dockPane = pane;
    state.dock.details.useTint = draftTint;
    state.dock.hasAppliedTint = appliedTint;
    QCOMPARE(nav.editor->monitorsDockPreviewAccessibility(), monitors);
}

void TestEditorNavigation::firstRunSheetWaitsForReadiness_data()
{
    QTest::addColumn<bool>("seen");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("hideReminder");
    QTest::addColumn<EditorSection>("section");
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("setup");

    // The Mac is blocked as well, yet only the welcome is expected: on a first start it comes
    // before the requirements.
    QTest::addRow("a first start is welcomed") << false << true << false << EditorSection::overview << true << false;
    QTest::addRow("a start on About shows nothing") << false << true << false << EditorSection::about << false << false;
    QTest::addRow("a later start on a blocked Mac shows the requirements")
        << true << true << false << EditorSection::overview << false << true;
    // Differs from the row above only in hideReminder, which keeps the requirements from opening.
    QTest::addRow("hidden requirements stay hidden")
        << true << true << true << EditorSection::overview << false << false;
    QTest::addRow("a later start on a ready Mac shows nothing")
        << true << false << false << EditorSection::overview << false << false;
}

void TestEditorNavigation::firstRunSheetWaitsForReadiness()
{
    QFETCH(bool, seen);
    QFETCH(bool, blocked);
    QFETCH(bool, hideReminder);
    QFETCH(EditorSection, section);
    QFETCH(bool, welcome);
    QFETCH(bool, setup);
    // Both settings are stored before the editor is built, so it finds them already in place.
    AppSettings::setHasSeenSetup(seen);
    AppSettings::setHideStartupReminder(hideReminder);
    // The snapshot arrives only once the test lets it: until then nothing is decided.
    auto gate = std::make_shared<QSemaphore>(0);
    VarnokitServices services = EditorFixture::services();
    const DockVantrelSetup snapshot = blocked ? blockedMac() : EditorFixture::readyMac();
    services.readSetup = [gate, snapshot] {
        // The wait is limited to 10 seconds, so a row that fails before the release does not leave
        // the reader waiting for good.
        gate->tryAcquire(1, 10000);
        return snapshot;
    };
    // Captured by reference in the binding and declared before the editor, so it outlives it.
    EditorSection shown = section;
    Varnokit::Bindings bindings;
    bindings.section = {[&shown] { return shown; },
                        [&shown](const EditorSection& value) {
                            shown = value;
                        }};
    // Navigator is no use here: its constructor waits for the snapshot, and the state before its
    // arrival is what this test examines.
    Varnokit editor(nullptr, {}, bindings, nullptr, nullptr, services);
    QSignalSpy requirements(&editor, &Varnokit::requirementsRequested);
    // Called while the snapshot is held back. The decision has to be put off, not made on
    // incomplete readiness.
    editor.firstRun();
    QVERIFY(editor.state().checkingSetup);
    QVERIFY(!editor.state().welcome.showWelcome);
    QVERIFY(!editor.state().showSetup);

    gate->release();
    QTRY_VERIFY(!editor.state().checkingSetup);
    QCOMPARE(editor.state().welcome.showWelcome, welcome);
    QCOMPARE(editor.state().showSetup, setup);
    // The sheet and the signal go together: one request when the requirements open, none
    // otherwise.
    QCOMPARE(requirements.count(), setup ? 1 : 0);
    // Once per editor.
    editor.state().welcome.showWelcome = false;
    // The flag was cleared just before, so a second welcome would show up here.
    editor.firstRun();
    QVERIFY(!editor.state().welcome.showWelcome);
}

void TestEditorNavigation::welcomeClosedIsRemembered()
{
    Navigator nav;
    nav.editor->state().welcome.showWelcome = true;
    nav.editor->state().welcome.welcomePage = 1;
    // Closing hides the sheet and also records that it was seen, the same setting that turns a
    // later start away from the welcome in the first-run rows.
    nav.editor->welcomeClosed();
    QVERIFY(!nav.editor->state().welcome.showWelcome);
    QVERIFY(nav.editor->settings().hasSeenSetup());
    // The page is kept for a later opening.
    QCOMPARE(nav.editor->state().welcome.welcomePage, 1);
    QVERIFY(!nav.editor->setupIsOnboarding());
}

void TestEditorNavigation::tintFollowsAChangedAppliedLook()
{
    Navigator nav;
    Varnokit& editor = *nav.editor;
    editor.configureDockTint(tinted());
    QVERIFY(editor.state().dock.hasAppliedTint);
    // Gives the editor an applied look with a tint as its starting point. The recorded calls are
    // then cleared, so that only the later changes are counted.
    editor.state().dock.appliedDockAppearance = tinted();
    editor.followAppliedLook();
    nav.tints.clear();
    // The applied look loses its tint by a road that does not touch the overlay (a reset, say): it goes.
    editor.state().dock.appliedDockAppearance = DockStyle();
    editor.followAppliedLook();
    // Exactly one call, carrying no colour, which takes the overlay away.
    QCOMPARE(nav.tints, (QList<std::optional<QColor>>{std::nullopt}));
    QVERIFY(!editor.state().dock.hasAppliedTint);
    // Without an overlay, a changed applied look shows none.
    editor.state().dock.appliedDockAppearance = tinted();
    editor.followAppliedLook();
    // Still the single call from before: the new look has a tint, but with no overlay in place
    // nothing is sent.
    QCOMPARE(nav.tints.size(), 1);
}

void TestEditorNavigation::sidebarRowsWhileNativeThemingIsBlocked()
{
    Navigator nav(EditorFixture::services(blockedMac()));
    Varnokit& editor = *nav.editor;
    // The last argument says that native theming is blocked. The shield then replaces the symbol
    // of Dock Icons, while the Dock entry keeps its own.
    QCOMPARE(SidebarRules::entrySymbol(EditorSection::icons, QStringLiteral("paintbrush"), true),
             QStringLiteral("shield"));
    QCOMPARE(SidebarRules::entrySymbol(EditorSection::icons, QStringLiteral("paintbrush"), false),
             QStringLiteral("paintbrush"));
    QCOMPARE(SidebarRules::entrySymbol(EditorSection::dock, QStringLiteral("dock.rectangle"), true),
             QStringLiteral("dock.rectangle"));

    // An empty style asks for nothing native, so the block does not touch its row.
    const SidebarRules::ProfileRow plain = SidebarRules::profileRow(editor, profile(QStringLiteral("Plain"), {}));
    QCOMPARE(plain.symbol, QStringLiteral("square.on.square"));
    QVERIFY(!plain.disabled);
    QCOMPARE(plain.toolTip, QString());

    // Combines a radius, which is blocked, with a tint, which is not. The row gets the shield and
    // the reason but stays enabled, because part of the profile can still be applied.
    DockStyle partly = nativeOnly();
    partly.details = tinted().details;
    const SidebarRules::ProfileRow tint = SidebarRules::profileRow(editor, profile(QStringLiteral("Tint"), partly));
    QCOMPARE(tint.symbol, QStringLiteral("shield"));
    QVERIFY(!tint.disabled);
    QCOMPARE(tint.toolTip, QStringLiteral("Unavailable with SIP enabled"));
    QCOMPARE(tint.accessibleDescription,
             QStringLiteral("This profile’s tint and standard Dock settings can be applied."));

    // With the radius alone nothing is left to apply, so the row is disabled and has no
    // description of a usable part.
    const SidebarRules::ProfileRow native =
        SidebarRules::profileRow(editor, profile(QStringLiteral("Native"), nativeOnly()));
    QCOMPARE(native.symbol, QStringLiteral("shield"));
    QVERIFY(native.disabled);
    QCOMPARE(native.accessibleDescription, QString());
}

QTEST_MAIN(TestEditorNavigation)
#include "tst_EditorNavigation.moc"
