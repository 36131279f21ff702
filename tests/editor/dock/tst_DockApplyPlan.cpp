/*
 * Checks the decisions behind the Apply button as plain functions from values to values: which
 * step a draft leads to, which style is sent, what is recorded as applied afterwards, when
 * reapplying is switched on and what the button says. Most tests are pairs of a table and a body
 * that fetches one row, calls the function and compares. Whether the Dock can be read comes in as
 * a callback, so a row can set the answer freely.
 */
#include "editor/frame/DockApplyLabel.h"
#include "editor/state/DockApplyPlan.h"

#include <QTest>

// Lets QTest carry these types in table columns. The macro specialises a Qt template and so has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DockStyle)
Q_DECLARE_METATYPE(DockApplyPlan::Step)

namespace {

// Builds a style with just the parts a row is about. Without a tint, details stays empty instead
// of holding defaults: look(20) has a radius and no details, look(20, "222222") has both, with
// useTint on.
DockStyle look(std::optional<int> radius, std::optional<QString> tint = std::nullopt, Glass glass = Glass::system)
{
    DockStyle style;
    style.radius = radius;
    style.glass = glass;
    if (tint) {
        style.details = DockThemeDetails();
        style.details->useTint = true;
        style.details->tint = *tint;
    }
    return style;
}

} // namespace

class TestDockApplyPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choose_data();
    void choose();
    void probeRunsOnlyForATint();
    void appliedAppearance();
    void switchesReapplyOn_data();
    void switchesReapplyOn();
    void buttonTitle_data();
    void buttonTitle();
};

// The sent column of the showSetup and refused rows is a filler that choose() does not compare. In
// rows with tintSkipped it holds the look with its tint still on, and choose() turns that off
// before comparing.
void TestDockApplyPlan::choose_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("iconsSection");
    QTest::addColumn<DockStyle>("base");
    QTest::addColumn<DockStyle>("draft");
    QTest::addColumn<QString>("stagedName");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("standardEdits");
    QTest::addColumn<DockApplyPlan::Step>("step");
    QTest::addColumn<DockStyle>("sent");
    QTest::addColumn<bool>("preserve");
    QTest::addColumn<bool>("tintSkipped");
    QTest::addColumn<bool>("accessibilityMissing");

    using Step = DockApplyPlan::Step;
    // Neither look needs native theming, so a new tint colour alone is no native change.
    const DockStyle applied = look(std::nullopt, u"111111"_qs);
    QTest::addRow("the draft as it is when native theming works")
        << false << false << applied << look(20) << QString() << true << false << Step::apply << look(20) << false
        << false << false;
    QTest::addRow("blocked on the Dock Icons page the requirements open")
        << true << true << applied << look(20) << QString() << true << false << Step::showSetup << DockStyle() << false
        << false << false;
    // The radius of 20 and the clear glass fall away and the tint 222222 stays; preserve tells
    // that the native parts on the Dock are to be kept.
    QTest::addRow("blocked: only the tint and standard settings, native parts kept")
        << true << false << applied << look(20, u"222222"_qs, Glass::clear) << QString() << true << false << Step::apply
        << look(std::nullopt, u"222222"_qs) << true << false << false;
    // This row and the next differ in the preset's name alone, and with it preserve goes from
    // false to true.
    QTest::addRow("blocked, a staged Apple Default reaches the Dock as it is")
        << true << false << applied << DockStyle() << u"Apple Default"_qs << true << false << Step::apply << DockStyle()
        << false << false << false;
    QTest::addRow("blocked, another staged preset is only its blocked form")
        << true << false << applied << DockStyle() << u"Midnight"_qs << true << false << Step::apply << DockStyle()
        << true << false << false;
    // The tint is the whole change and it cannot go without reading the Dock, so nothing is left
    // to send.
    QTest::addRow("only the tint changed and the Dock cannot be read")
        << false << false << applied << look(std::nullopt, u"222222"_qs) << QString() << false << false << Step::refused
        << DockStyle() << false << false << true;
    // The radius of 12 is in both looks. An unchanged native part does not count as something else
    // to apply.
    QTest::addRow("only the tint colour of a native look changed and the Dock cannot be read")
        << false << false << look(12, u"111111"_qs) << look(12, u"222222"_qs) << QString() << false << false
        << Step::refused << DockStyle() << false << false << true;
    QTest::addRow("without Accessibility a new radius goes without the tint")
        << false << false << applied << look(20, u"222222"_qs) << QString() << false << false << Step::apply
        << look(20, u"222222"_qs) << false << true << true;
    // Same looks as the refused row above; the queued standard edits alone turn the step into
    // apply.
    QTest::addRow("without Accessibility queued spacers go without the tint")
        << false << false << applied << look(std::nullopt, u"222222"_qs) << QString() << false << true << Step::apply
        << look(std::nullopt, u"222222"_qs) << false << true << true;
    QTest::addRow("with Accessibility the tint goes too")
        << false << false << applied << look(12, u"222222"_qs) << QString() << true << false << Step::apply
        << look(12, u"222222"_qs) << false << false << false;
    // An unreadable Dock counts as missing Accessibility only when there is a tint to place.
    QTest::addRow("without Accessibility a look without a tint goes whole and asks nothing")
        << false << false << applied << look(20) << QString() << false << false << Step::apply << look(20) << false
        << false << false;
}

void TestDockApplyPlan::choose()
{
    QFETCH(bool, blocked);
    QFETCH(bool, iconsSection);
    QFETCH(DockStyle, base);
    QFETCH(DockStyle, draft);
    QFETCH(QString, stagedName);
    QFETCH(bool, readable);
    QFETCH(bool, standardEdits);
    QFETCH(DockStyle, sent);
    QFETCH(bool, tintSkipped);

    // The order of the members differs from that of the table, where blocked comes before
    // iconsSection. Both are bool, so a swap would compile without a word.
    DockApplyPlan::Input input{iconsSection, blocked, base, draft};
    // An empty name means that no preset is staged. Otherwise the draft serves as the preset too,
    // so the two are equal in these rows.
    if (!stagedName.isEmpty()) {
        input.stagedPreset = draft;
        input.stagedPresetName = stagedName;
    }
    input.hasStandardDockEdits = standardEdits;
    const DockApplyPlan plan = DockApplyPlan::choose(input, [readable] { return readable; });
    // QTEST compares with the column of that name in the current row, which is why step, preserve
    // and accessibilityMissing are not fetched above.
    QTEST(plan.step, "step");
    QTEST(plan.preserve, "preserve");
    QCOMPARE(plan.tintSkipped, tintSkipped);
    QTEST(plan.accessibilityMissing, "accessibilityMissing");
    if (plan.step != DockApplyPlan::Step::apply)
        return;
    // A skipped tint is switched off, not erased: the colour stays in the details that are sent.
    // The change is made to the fetched copy, so the table keeps its value.
    if (tintSkipped)
        sent.details->useTint = false;
    QCOMPARE(plan.style, sent);
}

// The callback is asked when the draft has a tint and left alone otherwise. The counter runs on
// through both calls, so the final 1 belongs to the second.
void TestDockApplyPlan::probeRunsOnlyForATint()
{
    int probes = 0;
    const auto probe = [&probes] {
        ++probes;
        return true;
    };
    DockApplyPlan::choose({false, false, DockStyle(), look(20)}, probe);
    QCOMPARE(probes, 0);
    DockApplyPlan::choose({false, false, DockStyle(), look(20, u"123456"_qs)}, probe);
    QCOMPARE(probes, 1);
}

void TestDockApplyPlan::appliedAppearance()
{
    // No radius, a new tint and two standard settings, so that each kind of part can be followed
    // through appliedAppearance.
    DockStyle sent = look(std::nullopt, u"222222"_qs);
    sent.layout = DockLayout{40};
    sent.runningIndicators = false;
    const DockStyle base = look(12, u"111111"_qs, Glass::clear);

    // Preserved: the native parts already on the Dock stay recorded and only the tint is taken over.
    const DockStyle kept = DockApplyPlan::appliedAppearance(base, sent, true);
    QCOMPARE(kept.radius, std::optional(12));
    QCOMPARE(kept.glass, Glass::clear);
    QCOMPARE(kept.details->tint, u"222222"_qs);
    // The standard settings are left out of the recorded look in both modes, as the check on
    // replaced shows as well.
    QVERIFY(!kept.layout && !kept.runningIndicators);

    const DockStyle replaced = DockApplyPlan::appliedAppearance(base, sent, false);
    // Without preserve the record follows what was sent, so the 12 of the base is gone.
    QCOMPARE(replaced.radius, std::nullopt);
    QVERIFY(!replaced.layout && !replaced.runningIndicators);

    QVERIFY(DockApplyPlan::changesBackground(base, sent));
    DockStyle iconsOnly = base;
    // The details can be written to because look() was given a tint for base. Hiding labels is a
    // change that leaves the background alone.
    iconsOnly.details->hideLabels = true;
    QVERIFY(!DockApplyPlan::changesBackground(base, iconsOnly));
}

// The first row is the one that switches on: a native look, reapply off and no choice by the user.
// Each of the others breaks one of these conditions.
void TestDockApplyPlan::switchesReapplyOn_data()
{
    QTest::addColumn<DockStyle>("sent");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("expected");

    QTest::addRow("a native look the user never chose about") << look(12) << false << false << true;
    QTest::addRow("already on") << look(12) << true << false << false;
    QTest::addRow("the user turned it off") << look(12) << false << true << false;
    DockStyle standard;
    // A layout and default details do not make a look native, so there is nothing to reapply.
    standard.layout = DockLayout{40};
    standard.details = DockThemeDetails();
    QTest::addRow("a look of standard settings only") << standard << false << false << false;
}

void TestDockApplyPlan::switchesReapplyOn()
{
    QFETCH(DockStyle, sent);
    QFETCH(bool, enabled);
    QFETCH(bool, chosen);
    QTEST(DockApplyPlan::switchesReapplyOn(sent, enabled, chosen), "expected");
}

// The rows fix an order of precedence: standardOnly wins over the settings pane, and the pane wins
// over a staged preset. With all three set the title is the one for standard settings.
void TestDockApplyPlan::buttonTitle_data()
{
    QTest::addColumn<bool>("settingsPane");
    QTest::addColumn<bool>("pendingPreset");
    QTest::addColumn<bool>("standardOnly");
    QTest::addColumn<QString>("title");

    QTest::addRow("the Appearance pane") << false << false << false << u"Apply to Dock"_qs;
    QTest::addRow("a staged preset") << false << true << false << u"Apply Preset"_qs;
    QTest::addRow("the Dock Settings pane with a staged preset") << true << true << false << u"Apply Changes"_qs;
    QTest::addRow("blocked with a layout change, even on the Dock Settings pane")
        << true << true << true << u"Apply Standard Settings"_qs;
}

void TestDockApplyPlan::buttonTitle()
{
    QFETCH(bool, settingsPane);
    QFETCH(bool, pendingPreset);
    QFETCH(bool, standardOnly);
    QTEST(DockApplyLabel::title(settingsPane, pendingPreset, standardOnly), "title");
}

// Runs on a QCoreApplication, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(TestDockApplyPlan)
#include "tst_DockApplyPlan.moc"
