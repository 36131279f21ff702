#include "editor/state/AppsToReopen.h"
#include "editor/state/FinderApplyPlan.h"
#include "editor/state/WindowCornerChoice.h"
#include "platform/MacPath.h"
#include "platform/RunningApplications.h"
#include "platform/Workspace.h"
#include "support/StandInApps.h"
#include "support/TestRoot.h"

#include <QTest>
#include <csignal>
#include <limits>

using Application = RunningApplications::Application;
using namespace StandInApps;

// Table columns carry their values by meta type, so the types used as columns here are declared to
// Qt.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(WindowCornerChoice)
Q_DECLARE_METATYPE(FinderApplyPlan)

// The rules of the System Appearance page: when the Finder Apply has something to send, the radii the Applies
// write, the App Windows footnote and message, and which open apps the window Apply reopens.
class TestSystemAppearanceRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finderApplyPlan_data();
    void finderApplyPlan();
    void finderDrafts();
    void savedSidebarBeyondEveryDraft_data();
    void savedSidebarBeyondEveryDraft();
    void proposedWindowRadius_data();
    void proposedWindowRadius();
    void proposalMatchesApplied_data();
    void proposalMatchesApplied();
    void windowApplyMessage();
    void appsToReopen();
};

namespace {

// A typed empty value: a column of std::optional<int> needs exactly that type streamed into it,
// which a bare std::nullopt is not.
const std::optional<int> none;

// The saved radius is 64 bits wide because it comes from a preference file and may lie far outside
// the range of a draft.
FinderApplyPlan plan(std::optional<int> sidebar, std::optional<std::int64_t> saved, std::optional<int> selection,
                     bool mayHaveSelection, bool supportsSelection)
{
    return {sidebar, saved, selection, mayHaveSelection, supportsSelection};
}

} // namespace

void TestSystemAppearanceRules::finderApplyPlan_data()
{
    QTest::addColumn<FinderApplyPlan>("plan");
    QTest::addColumn<bool>("canApply");
    QTest::addRow("nothing changes and no selection is live") << plan(none, std::nullopt, none, false, true) << false;
    QTest::addRow("the sidebar equals the saved one") << plan(10, 10, none, false, true) << false;
    QTest::addRow("a new sidebar radius") << plan(10, 6, none, false, true) << true;
    QTest::addRow("a sidebar where none is saved") << plan(10, std::nullopt, none, false, true) << true;
    // The comparison works in both directions: dropping a saved radius is as much a change as
    // setting one.
    QTest::addRow("no sidebar where one is saved") << plan(none, 10, none, false, true) << true;
    QTest::addRow("a selection radius") << plan(none, std::nullopt, 4, false, true) << true;
    // No radius is asked for, yet there is work to do, since the earlier one has to be taken out
    // of Finder.
    QTest::addRow("a selection that may still be live is cleared")
        << plan(none, std::nullopt, none, true, true) << true;
    // Without support neither the radius of 4 nor the selection that may be live counts, so
    // nothing is left to send.
    QTest::addRow("a selection radius this Mac cannot apply") << plan(none, std::nullopt, 4, true, false) << false;
}

void TestSystemAppearanceRules::finderApplyPlan()
{
    QFETCH(FinderApplyPlan, plan);
    QTEST(plan.canApply(), "canApply");
}

void TestSystemAppearanceRules::finderDrafts()
{
    // With the switch off there is no draft, whatever value the slider holds.
    QCOMPARE(FinderApplyPlan::sidebarDraft(false, 20), none);
    // The fraction is dropped, not rounded: 9.9 gives 9. NaN becomes 0 and 1e300 the upper end,
    // 32. That has to be settled before the conversion, since casting a double that does not fit
    // into an int is undefined in C++.
    QCOMPARE(FinderApplyPlan::sidebarDraft(true, 9.9), std::optional<int>(9));
    QCOMPARE(FinderApplyPlan::sidebarDraft(true, std::numeric_limits<double>::quiet_NaN()), std::optional<int>(0));
    QCOMPARE(FinderApplyPlan::sidebarDraft(true, 1e300), std::optional<int>(32));
    // The first flag overrides the second: when it is set there is no draft, even with the custom
    // radius on.
    QCOMPARE(FinderApplyPlan::selectionDraft(false, true, 7.5), std::optional<int>(7));
    QCOMPARE(FinderApplyPlan::selectionDraft(false, false, 7.5), none);
    QCOMPARE(FinderApplyPlan::selectionDraft(true, true, 7.5), none);
}

void TestSystemAppearanceRules::savedSidebarBeyondEveryDraft_data()
{
    QTest::addColumn<double>("saved");
    QTest::addRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::addRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::addRow("beyond 64 bits") << 1e30;
}

void TestSystemAppearanceRules::savedSidebarBeyondEveryDraft()
{
    QFETCH(double, saved);
    const std::optional<std::int64_t> value = FinderApplyPlan::savedSidebarValue(saved);
    // A value that fits no integer must still count as something saved. Taken as absent, it would
    // equal "no draft", and an Apply could not remove it.
    QVERIFY(value);
    // Any draft radius differs from it, so an Apply can replace it; no draft at all too.
    for (int draft : {0, 12, 32})
        QVERIFY(plan(draft, value, none, false, true).canApply());
    QVERIFY(plan(none, value, none, false, true).canApply());
}

void TestSystemAppearanceRules::proposedWindowRadius_data()
{
    QTest::addColumn<WindowCornerChoice>("choice");
    QTest::addColumn<double>("radius");
    QTest::addColumn<std::optional<int>>("proposed");
    // The radius column matters only for the custom choice. The other rows pass 30 to show that it
    // is ignored.
    QTest::addRow("sharp") << WindowCornerChoice::sharp << 30.0 << std::optional<int>(0);
    QTest::addRow("subtle") << WindowCornerChoice::subtle << 30.0 << std::optional<int>(8);
    // The system default proposes no radius at all, which is different from proposing 0.
    QTest::addRow("system default") << WindowCornerChoice::systemDefault << 30.0 << none;
    QTest::addRow("rounded") << WindowCornerChoice::rounded << 30.0 << std::optional<int>(26);
    QTest::addRow("custom takes the whole part") << WindowCornerChoice::custom << 30.7 << std::optional<int>(30);
    // Values beyond the range are cut to 48, the largest custom radius.
    QTest::addRow("custom beyond the range") << WindowCornerChoice::custom << 1e10 << std::optional<int>(48);
}

void TestSystemAppearanceRules::proposedWindowRadius()
{
    QFETCH(WindowCornerChoice, choice);
    QFETCH(double, radius);
    QTEST(WindowCornerChoices::proposedRadius(choice, radius), "proposed");
}

void TestSystemAppearanceRules::proposalMatchesApplied_data()
{
    QTest::addColumn<std::optional<int>>("proposal");
    QTest::addColumn<std::optional<double>>("applied");
    QTest::addColumn<bool>("matches");
    QTest::addRow("no proposal and nothing applied") << none << std::optional<double>() << true;
    QTest::addRow("no proposal over an applied radius") << none << std::optional<double>(8) << false;
    QTest::addRow("a proposal where nothing is applied") << std::optional<int>(8) << std::optional<double>() << false;
    QTest::addRow("the applied radius") << std::optional<int>(26) << std::optional<double>(26) << true;
    // A proposal of 0 corresponds to a stored 0.01, so this pair matches while a stored 0 in the
    // next row does not.
    QTest::addRow("sharp matches the 0.01 stored") << std::optional<int>(0) << std::optional<double>(0.01) << true;
    QTest::addRow("sharp is not a stored 0") << std::optional<int>(0) << std::optional<double>(0) << false;
    // The stored value is compared unrounded: 8.4 is not 8, so the page shows the change as
    // unapplied.
    QTest::addRow("a fraction applied elsewhere") << std::optional<int>(8) << std::optional<double>(8.4) << false;
}

void TestSystemAppearanceRules::proposalMatchesApplied()
{
    QFETCH(std::optional<int>, proposal);
    QFETCH(std::optional<double>, applied);
    QFETCH(bool, matches);
    QCOMPARE(WindowCornerChoices::matchesApplied(proposal, applied), matches);
    QCOMPARE(WindowCornerChoices::footnote(matches),
             matches ? QStringLiteral("The preview matches the saved setting. Open apps load it when they reopen.")
                     : QStringLiteral("Unapplied changes. Open apps load the new radius when they reopen."));
}

void TestSystemAppearanceRules::windowApplyMessage()
{
    const QString saved = QStringLiteral("Saved 8 pt.");
    // The hint to reopen apps stands only where there is no Finder result and the flag is off.
    // Setting the flag leaves the saved text alone.
    QCOMPARE(WindowCornerChoices::appliedMessage(saved, std::nullopt, false),
             QStringLiteral("Saved 8 pt. Reopen apps to apply it."));
    QCOMPARE(WindowCornerChoices::appliedMessage(saved, std::nullopt, true), saved);
    // A Finder result takes the place of the hint. On success its text is appended as it is, and
    // on failure a sentence saying that Finder was not relaunched goes before it.
    QCOMPARE(WindowCornerChoices::appliedMessage(saved, std::pair{true, QStringLiteral("Finder restarted.")}, false),
             QStringLiteral("Saved 8 pt. Finder restarted."));
    QCOMPARE(
        WindowCornerChoices::appliedMessage(saved, std::pair{false, QStringLiteral("Could not find service.")}, true),
        QStringLiteral("Saved 8 pt. Finder couldn’t be relaunched. Could not find service."));
}

void TestSystemAppearanceRules::appsToReopen()
{
    TestRoot root;
    // Declared after the root and therefore destroyed before it, so the apps are ended while their
    // files still exist.
    const KillListedApps killer;
    QList<Application> running;
    for (const QString& name : {QStringLiteral("Zed"), QStringLiteral("Notes 10"), QStringLiteral("notes 9"),
                                QStringLiteral("Twin A"), QStringLiteral("Twin B"), QStringLiteral("Clock"),
                                QStringLiteral("Helper"), QStringLiteral("Gone"), QStringLiteral("Bare")}) {
        makeApp(name);
        running.append(open(name));
        // Waits until the app has recorded its start, so the changes below concern processes that
        // really run.
        QTRY_COMPARE(starts(name), 1);
    }
    // Two apps under one name keep the system's order; an app without a name sorts as an empty one.
    running[3].localizedName = QStringLiteral("Twin");
    running[4].localizedName = QStringLiteral("Twin");
    running[8].localizedName.reset();
    // Neither a name nor an identifier is needed to be selected: this app still appears in the
    // expected list.
    running[8].bundleIdentifier.reset();
    // The clock widget and, on the next line, an app with the accessory policy are left out of the
    // selection.
    running[5].bundleIdentifier = QStringLiteral("local.varnokit.widget.clock");
    running[6].activationPolicy = RunningApplications::ActivationPolicy::accessory;
    QVERIFY(::kill(pid_t(running[7].processIdentifier), SIGKILL) == 0);
    // The end of a killed process is noticed with a delay. Selecting earlier could still find it
    // running.
    QTRY_VERIFY(Workspace::hasTerminated(running[7]));
    // A copy of the first app under Finder's name and identifier, which is why the expected entry
    // pairs "Finder" with Zed.app.
    Application finder = running[0];
    finder.bundleIdentifier = QStringLiteral("com.apple.Finder");
    finder.localizedName = QStringLiteral("Finder");
    running.append(finder);
    Application noBundle = running[1];
    noBundle.bundlePath.reset();
    running.append(noBundle);

    // The process passed here is left out, as the editor must not close itself. It is "Notes 10",
    // which is missing from the expected list.
    QList<Application> apps = AppsToReopen::select(running, running[1].processIdentifier);
    QStringList order;
    for (const Application& app : std::as_const(apps))
        order.append(app.localizedName.value_or(QStringLiteral("(none)")) + QLatin1Char(' ') +
                     MacPath::lastComponent(app.bundlePath.value_or(QString())));
    // Sorting ignores case, so "notes 9" comes before "Twin"; by code point the capital T would
    // come first. The equal names keep the order in which they were listed, A before B.
    QCOMPARE(order, (QStringList{QStringLiteral("(none) Bare.app"), QStringLiteral("Finder Zed.app"),
                                 QStringLiteral("notes 9 notes 9.app"), QStringLiteral("Twin Twin A.app"),
                                 QStringLiteral("Twin Twin B.app"), QStringLiteral("Zed Zed.app")}));

    // Removes Finder from the list and reports whether it was there: six entries become five, and
    // a second call finds nothing.
    QVERIFY(AppsToReopen::takeFinder(apps));
    QCOMPARE(apps.size(), 5);
    QVERIFY(!AppsToReopen::takeFinder(apps));
}

QTEST_GUILESS_MAIN(TestSystemAppearanceRules)
#include "tst_SystemAppearanceRules.moc"
