#include "DockApplyFixture.h"
#include "editor/frame/EditorStatusLine.h"
#include "editor/state/DockApplyPlan.h"
#include "model/AppSettings.h"
#include "model/DockPreset.h"
#include "platform/AppService.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

namespace {

const QString applied = QStringLiteral("Dock appearance applied");

void waitForTheRunner(Varnokit& editor)
{
    QTRY_VERIFY_WITH_TIMEOUT(!editor.busy(), 60000);
}

DockStyle tintedLook(std::optional<int> radius, const QString& tint)
{
    DockStyle style;
    style.radius = radius;
    style.details = DockThemeDetails();
    style.details->useTint = true;
    style.details->tint = tint;
    return style;
}

} // namespace

class TestDockApplyRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void applyDecisions_data();
    void applyDecisions();
    void draftFromTheControlsReachesTheStandInMac();
    void applyBeforeReadinessWaitsForIt();
    void reapplyAtLoginSwitchedOnByTheApply_data();
    void reapplyAtLoginSwitchedOnByTheApply();
    void accessibilityComingBackRestoresTheTint_data();
    void accessibilityComingBackRestoresTheTint();
    void resetAreas_data();
    void resetAreas();
    void resetDuringAnApplyDoesNothing();
    void failingHelperChangesNothing_data();
    void failingHelperChangesNothing();
    void statusLineAfterAnApply();
};

void TestDockApplyRoad::applyDecisions_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("accessibility");
    QTest::addColumn<int>("radius");      // -1: no custom radius
    QTest::addColumn<QString>("tint");    // empty: no tint
    QTest::addColumn<int>("tileSize");    // 0: layout not included
    QTest::addColumn<bool>("stageApple"); // the staged Apple Default look is the draft
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("statusEnd");    // how the status line ends
    QTest::addColumn<QString>("helperRadius"); // the --radius of the helper's one run; empty: it did not run
    QTest::addColumn<double>("dockTileSize");
    QTest::addColumn<int>("appliedRadius");   // -1: none
    QTest::addColumn<QString>("appliedTint"); // empty: the applied look has no tint on
    QTest::addColumn<bool>("tintShown");

    const QString none;
    QTest::addRow("a native look goes to the appearance helper")
        << false << true << 12 << none << 0 << false << true << u")."_qs << u"12"_qs << 48.0 << 12 << none << false;
    QTest::addRow("a tint with Accessibility is drawn over the restarted Dock")
        << false << true << -1 << u"336699"_qs << 0 << false << true << u"Dock restarted."_qs << none << 48.0 << -1
        << u"336699"_qs << true;
    QTest::addRow("only the tint changed without Accessibility: nothing is sent")
        << false << false << 5 << u"336699"_qs << 0 << false << false << DockApplyPlan::refusedMessage << none << 48.0
        << 5 << none << false;
    QTest::addRow("a new tile size without Accessibility goes without the tint")
        << false << false << -1 << u"336699"_qs << 36 << false << true << DockApplyPlan::tintSkippedSentence << none
        << 36.0 << -1 << none << false;
    QTest::addRow("blocked: the Dock gets the tint and standard settings, the radius stays recorded")
        << true << true << 20 << u"336699"_qs << 40 << false << true << u"Dock restarted."_qs << none << 40.0 << 5
        << u"336699"_qs << true;
    QTest::addRow("blocked: a staged Apple Default look is sent as it is")
        << true << true << -1 << none << 0 << true << true << u"Dock restarted."_qs << none << 48.0 << -1 << none
        << false;
    QTest::addRow("blocked: standard settings only") << true << false << 20 << none << 30 << false << true
                                                     << u"Dock restarted."_qs << none << 30.0 << 5 << none << false;
}

void TestDockApplyRoad::applyDecisions()
{
    QFETCH(bool, blocked);
    QFETCH(bool, accessibility);
    QFETCH(int, radius);
    QFETCH(QString, tint);
    QFETCH(int, tileSize);
    QFETCH(bool, stageApple);
    DockApplyFixture mac(blocked);
    mac.grantAccessibility(accessibility);
    Varnokit& editor = mac.editor();
    // An earlier Apply left radius 5 on the Dock.
    DockStyle earlier;
    earlier.radius = 5;
    editor.state().dock.appliedDockAppearance = earlier;
    editor.loadAppearance(earlier);

    editor.setDraftSettings({radius >= 0, double(std::max(radius, 0)), Glass::system});
    if (!tint.isEmpty()) {
        editor.editDraftDetails([&tint](DockThemeDetails& details) {
            details.useTint = true;
            details.tint = tint;
        });
    }
    if (tileSize > 0)
        editor.draftLayout(&DockLayout::size).write(tileSize);
    if (stageApple) {
        editor.loadAppearance(DockStyle::apple());
        editor.state().dock.stagedPreset = editor.currentStyle();
        editor.state().dock.stagedPresetName = DockPresets::rawValue(DockPreset::apple);
    }
    const QByteArray before = mac.dockBytes();

    editor.applyDock();
    waitForTheRunner(editor);
    QTEST(editor.state().succeeded, "succeeded");
    QFETCH(QString, statusEnd);
    QVERIFY2(editor.state().status.endsWith(statusEnd), qPrintable(editor.state().status));

    const QList<QStringList> runs = mac.helperRuns();
    QFETCH(QString, helperRadius);
    if (helperRadius.isEmpty()) {
        QVERIFY2(runs.isEmpty(), qPrintable(runs.value(0).join(u' ')));
    } else {
        QCOMPARE(runs.size(), 1);
        const qsizetype option = runs[0].indexOf(u"--radius"_qs);
        QVERIFY(option >= 0);
        QCOMPARE(runs[0].value(option + 1), helperRadius);
    }
    QTEST(mac.dockValues().value(u"tilesize"_qs).toDouble(), "dockTileSize");
    if (!editor.state().succeeded)
        QCOMPARE(mac.dockBytes(), before);

    const DockStyle after = editor.state().dock.appliedDockAppearance.value_or(DockStyle());
    QFETCH(int, appliedRadius);
    QCOMPARE(after.radius, appliedRadius >= 0 ? std::optional(appliedRadius) : std::nullopt);
    QFETCH(QString, appliedTint);
    const DockThemeDetails details = after.details.value_or(DockThemeDetails());
    QCOMPARE(details.useTint, !appliedTint.isEmpty());
    if (!appliedTint.isEmpty())
        QCOMPARE(details.tint, appliedTint);
    QTEST(editor.state().dock.hasAppliedTint, "tintShown");
    if (editor.state().succeeded) {
        QVERIFY(!mac.tints().isEmpty());
        QCOMPARE(mac.tints().last().first.has_value(), editor.state().dock.hasAppliedTint);
        QVERIFY(mac.savedLook());
        QVERIFY(!editor.state().dock.stagedPreset);
    }
}

void TestDockApplyRoad::draftFromTheControlsReachesTheStandInMac()
{
    DockApplyFixture mac;
    mac.grantAccessibility(true);
    Varnokit& editor = mac.editor();
    QVERIFY(!editor.hasDockDraft());

    // As the Background card's controls write: the stored radius settings and the draft's tint.
    AppSettings::setCustomDockRadius(true);
    AppSettings::setDockRadius(14.6);
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.useTint = true;
        details.tint = u"C04020"_qs;
        details.tintOpacity = 50;
    });
    QVERIFY(editor.hasDockDraft());
    editor.applyDock();
    QVERIFY(editor.busy());
    QCOMPARE(editor.state().status, DockApplyPlan::progress);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QVERIFY(editor.state().status.startsWith(applied));

    // The helper drew radius 14, the Dock restarted, the look and the login record were saved.
    const QList<QStringList> runs = mac.helperRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].value(runs[0].indexOf(u"--radius"_qs) + 1), u"14"_qs);
    const std::optional<DockStyle> saved = mac.savedLook();
    QVERIFY(saved);
    QCOMPARE(saved->radius, std::optional(14));
    QCOMPARE(saved->details->tint, u"C04020"_qs);
    QVERIFY(editor.state().startup.enabled); // switched on for the native look
    QVERIFY(DockStartup::state().enabled);

    // The tint overlay follows, half opaque, with the look's radius.
    QCOMPARE(mac.tints().size(), 1);
    QCOMPARE(mac.tints()[0].first->name(), u"#c04020"_qs);
    QCOMPARE(mac.tints()[0].first->alpha(), 128);
    QCOMPARE(mac.tints()[0].second, std::optional(14.0));
    QVERIFY(!editor.hasDockDraft());
    QVERIFY(!editor.state().dock.previousBackground->radius);
}

void TestDockApplyRoad::applyBeforeReadinessWaitsForIt()
{
    DockApplyFixture mac(false, {}, false);
    Varnokit& editor = mac.editor();
    QVERIFY(editor.state().checkingSetup);
    AppSettings::setCustomDockRadius(true);
    AppSettings::setDockRadius(9);

    // A click before the snapshot arrives sends nothing yet, and a second click queues no second Apply.
    editor.applyDock();
    editor.applyDock();
    QVERIFY(!editor.busy());
    QTRY_VERIFY(!editor.state().checkingSetup);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    const QList<QStringList> runs = mac.helperRuns();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs[0].value(runs[0].indexOf(u"--radius"_qs) + 1), u"9"_qs);
}

void TestDockApplyRoad::reapplyAtLoginSwitchedOnByTheApply_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<bool>("chosenByUser");
    QTest::addColumn<bool>("switchedOn"); // setEnabled ran
    QTest::addColumn<bool>("appended");   // its sentence follows the Apply's
    QTest::addColumn<bool>("enabled");

    QTest::addRow("switched on quietly") << u"allow"_qs << false << true << false << true;
    QTest::addRow("waiting for approval says so") << u"approve"_qs << false << true << true << true;
    QTest::addRow("a failure is appended and the Apply still succeeds")
        << u"refuse"_qs << false << true << true << false;
    QTest::addRow("never when the user chose") << u"allow"_qs << true << false << false << false;
}

void TestDockApplyRoad::reapplyAtLoginSwitchedOnByTheApply()
{
    QFETCH(QString, policy);
    QFETCH(bool, chosenByUser);
    // The login agent's lock is taken off the main thread.
    std::optional<bool> onMainThread;
    std::optional<ActionResult> login;
    DockApplyFixture mac(false, [&onMainThread, &login](VarnokitServices& services) {
        services.setStartupEnabled = [&onMainThread, &login](bool on, const DockStyle& style) {
            onMainThread = QThread::currentThread() == qApp->thread();
            login = DockStartup::setEnabled(on, style);
            return *login;
        };
    });
    Varnokit& editor = mac.editor();
    mac.root().writeFile(AppService::policyPath(), policy.toUtf8());
    AppSettings::setDockStartupChosenByUser(chosenByUser);
    editor.setDraftSettings({true, 8, Glass::system});

    editor.applyDock();
    waitForTheRunner(editor);
    QVERIFY(editor.state().succeeded); // the Apply itself worked
    QCOMPARE(editor.state().dock.appliedDockAppearance->radius, std::optional(8));
    const QString status = editor.state().status;
    QVERIFY2(status.startsWith(applied), qPrintable(status));
    QTEST(login.has_value(), "switchedOn");
    if (login)
        QCOMPARE(onMainThread, std::optional(false));
    QFETCH(bool, appended);
    QCOMPARE(login && status.endsWith(u' ' + login->message), appended);
    QTEST(editor.state().startup.enabled, "enabled");
}

void TestDockApplyRoad::accessibilityComingBackRestoresTheTint_data()
{
    QTest::addColumn<bool>("appliedTint");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<int>("calls");

    QTest::addRow("a tinted look whose overlay went away gets it back") << true << false << 1;
    QTest::addRow("an overlay still showing is left alone") << true << true << 0;
    QTest::addRow("a look without a tint gets none") << false << false << 0;
}

void TestDockApplyRoad::accessibilityComingBackRestoresTheTint()
{
    QFETCH(bool, appliedTint);
    QFETCH(bool, showing);
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    DockStyle look = tintedLook(9, u"224466"_qs);
    look.details->useTint = appliedTint;
    editor.state().dock.appliedDockAppearance = look;
    editor.state().dock.hasAppliedTint = showing;
    // A fresh engine starts without access; the probe now finds the Dock readable.
    mac.hoverPreviews().setHasAccessibility(true);
    QTEST(int(mac.tints().size()), "calls");
    if (!mac.tints().isEmpty()) {
        QCOMPARE(mac.tints().last().first->name(), u"#224466"_qs);
        QCOMPARE(mac.tints().last().second, std::optional(9.0));
    }
    QCOMPARE(editor.state().dock.hasAppliedTint, appliedTint);

    // The round trip: access goes, the overlay with it, and comes back with access.
    if (appliedTint) {
        mac.hoverPreviews().setHasAccessibility(false);
        QVERIFY(!mac.tints().last().first);
        QVERIFY(!editor.state().dock.hasAppliedTint);
        mac.hoverPreviews().setHasAccessibility(true);
        QVERIFY(mac.tints().last().first);
        QVERIFY(editor.state().dock.hasAppliedTint);
    }
}

void TestDockApplyRoad::resetAreas_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("iconShape");      // the applied look shapes all icons
    QTest::addColumn<bool>("reachesTheDock"); // the reset is an Apply
    QTest::addColumn<bool>("helperRuns");
    QTest::addColumn<double>("tileSize");    // com.apple.dock's tilesize afterwards
    QTest::addColumn<bool>("indicatorsKey"); // "show-process-indicators" still written

    QTest::addRow("appearance always reaches the Dock for the indicator key")
        << int(DockResetArea::appearance) << false << false << true << false << 36.0 << false;
    QTest::addRow("settings put back the layout keys and remove the spacers")
        << int(DockResetArea::settings) << false << false << true << true << 48.0 << false;
    QTest::addRow("an icon style with nothing to remove is no Apply")
        << int(DockResetArea::iconStyle) << false << false << false << false << 36.0 << true;
    QTest::addRow("an icon style with a global shape goes to the helper")
        << int(DockResetArea::iconStyle) << false << true << true << true << 36.0 << true;
    QTest::addRow("icon artwork with refresh always goes to the Dock")
        << int(DockResetArea::iconArtwork) << true << false << true << true << 36.0 << true;
}

void TestDockApplyRoad::resetAreas()
{
    QFETCH(int, area);
    QFETCH(bool, refresh);
    QFETCH(bool, iconShape);
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();

    // First an Apply with a native look, a layout, hidden indicators and a spacer.
    DockStyle look;
    look.radius = iconShape ? std::optional(12) : std::nullopt;
    look.details = DockThemeDetails();
    look.details->allIconRadiusPercent = iconShape ? std::optional(40) : std::nullopt;
    look.details->opacity = 60;
    editor.loadAppearance(look);
    editor.draftLayout(&DockLayout::size).write(36);
    editor.state().dock.runningIndicators = false;
    editor.state().dock.pendingSpacers = {DockSpacer::small};
    editor.applyDock();
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QCOMPARE(mac.dockValues().value(u"persistent-apps"_qs).toList().size(), 1);
    QCOMPARE(mac.dockValues().value(u"show-process-indicators"_qs), QVariant(false));

    editor.state().dock.pendingSpacers = {DockSpacer::flexible};
    editor.state().dock.previousBackground = DockStyle::tahoe();
    editor.state().dock.stagedPreset = DockStyle::sharp();
    const QByteArray before = mac.dockBytes();
    const QString pidBefore = mac.dockPid();
    const qsizetype runsBefore = mac.helperRuns().size();

    if (DockResetArea(area) == DockResetArea::iconArtwork)
        editor.restoreDockArtwork()(refresh); // as the App Icons page hands it back
    else
        editor.resetDock(DockResetArea(area), refresh);
    waitForTheRunner(editor);
    QVERIFY2(editor.state().succeeded, qPrintable(editor.state().status));
    QFETCH(bool, reachesTheDock);
    if (reachesTheDock) {
        QVERIFY2(editor.state().status.startsWith(u"Apple defaults restored. "_qs), qPrintable(editor.state().status));
        QVERIFY(mac.dockPid() != pidBefore || mac.helperRuns().size() > runsBefore);
    } else {
        QCOMPARE(editor.state().status, u"Apple defaults restored."_qs);
        QCOMPARE(mac.dockPid(), pidBefore);
        QCOMPARE(mac.dockBytes(), before);
    }
    QTEST(mac.helperRuns().size() > runsBefore, "helperRuns");

    const QVariantMap dock = mac.dockValues();
    QTEST(dock.value(u"tilesize"_qs).toDouble(), "tileSize");
    QTEST(dock.contains(u"show-process-indicators"_qs), "indicatorsKey");
    const bool settings = DockResetArea(area) == DockResetArea::settings;
    QCOMPARE(dock.value(u"persistent-apps"_qs).toList().isEmpty(), settings);
    QCOMPARE(editor.state().dock.pendingSpacers.isEmpty(), settings);

    // The applied look and the draft change alike; nothing stays staged.
    const DockStyle after = *editor.state().dock.appliedDockAppearance;
    QCOMPARE(after.details, std::optional(editor.state().dock.details));
    QVERIFY(!editor.state().dock.stagedPreset);
    QCOMPARE(after.details->allIconRadiusPercent, std::nullopt);
    const bool appearance = DockResetArea(area) == DockResetArea::appearance;
    QCOMPARE(after.details->opacity, appearance ? 100.0 : 60.0);
    QCOMPARE(editor.state().dock.previousBackground.has_value(), !appearance);
    if (appearance) {
        QCOMPARE(editor.draftSettings(), (DockDraft::Settings{false, 19, Glass::system}));
        QVERIFY(editor.state().dock.behavior.indicators);
        QVERIFY(!editor.state().dock.runningIndicators);
    }
    if (settings) {
        QCOMPARE(editor.state().dock.layout.size, 48);
        QVERIFY(!editor.state().dock.includeLayout);
        QCOMPARE(editor.state().dock.applied.appliedDockLayout.size, 48);
    }
}

void TestDockApplyRoad::resetDuringAnApplyDoesNothing()
{
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    editor.setDraftSettings({true, 10, Glass::system});
    editor.applyDock();
    editor.resetDock(DockResetArea::appearance, false);
    QCOMPARE(editor.state().status, DockApplyPlan::progress);
    QCOMPARE(editor.runningActions(), 1);
    waitForTheRunner(editor);
    QVERIFY(editor.state().status.startsWith(applied));
    QCOMPARE(editor.draftSettings().customDockRadius, true);
}

void TestDockApplyRoad::failingHelperChangesNothing_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addRow("an Apply") << false;
    QTest::addRow("an icon-style reset") << true;
}

void TestDockApplyRoad::failingHelperChangesNothing()
{
    QFETCH(bool, reset);
    DockApplyFixture mac;
    Varnokit& editor = mac.editor();
    DockStyle earlier;
    earlier.radius = 5;
    earlier.details = DockThemeDetails();
    earlier.details->allIconRadiusPercent = 40;
    editor.state().dock.appliedDockAppearance = earlier;
    editor.loadAppearance(earlier);
    editor.setDraftSettings({true, 30, Glass::clear});
    editor.draftLayout(&DockLayout::size).write(20);
    editor.state().dock.pendingSpacers = {DockSpacer::small};
    editor.state().dock.stagedPreset = DockStyle::sharp();
    AppearanceHelper::replace(u"echo 'The Dock could not be patched.' >&2; exit 3"_qs);
    const QByteArray before = mac.dockBytes();
    const DockPageState page = editor.state().dock;
    const DockDraft::Settings settings = editor.draftSettings();

    if (reset)
        editor.resetDock(DockResetArea::iconStyle, false);
    else
        editor.applyDock();
    waitForTheRunner(editor);
    QVERIFY(!editor.state().succeeded);
    QCOMPARE(editor.state().status, u"The Dock could not be patched."_qs); // the engine's message
    QCOMPARE(editor.statusSymbol(), Varnokit::StatusSymbol::warning);
    // The engine wrote the Dock's preferences back; the draft, the applied look and the queue stay.
    QCOMPARE(mac.dockBytes(), before);
    QVERIFY(editor.state().dock == page);
    QCOMPARE(editor.draftSettings(), settings);
    QVERIFY(mac.tints().isEmpty());
    QVERIFY(!mac.savedLook());
}

void TestDockApplyRoad::statusLineAfterAnApply()
{
    DockApplyFixture mac;
    mac.grantAccessibility(false);
    Varnokit& editor = mac.editor();
    editor.editDraftDetails([](DockThemeDetails& details) { details.useTint = true; });
    editor.draftLayout(&DockLayout::size).write(40);

    QWidget window;
    window.resize(760, 44);
    auto* layout = new QVBoxLayout(&window);
    auto* line = new EditorStatusLine(&editor);
    layout->addWidget(line);
    window.show();
    editor.applyDock();
    waitForTheRunner(editor);
    line->refresh();
    auto* text = line->findChild<QLabel*>(u"statusText"_qs);
    QCOMPARE(text->text(), editor.state().status);
    QVERIFY(text->text().endsWith(DockApplyPlan::tintSkippedSentence));
    QVERIFY(line->findChild<QLabel*>(u"statusSymbol"_qs)->isVisibleTo(line));
    QVERIFY(Screenshots::save(window.grab().toImage(), u"dock-apply-status-line"_qs));
}

QTEST_MAIN(TestDockApplyRoad)
#include "tst_DockApplyRoad.moc"
