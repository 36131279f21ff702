/*
 * Checks the rules that turn the Dock page's unsaved edits into a style and back. The draft lives
 * in two places: a DockPageState that most functions change in place, and a small
 * DockDraft::Settings value with radius and glass that is passed in and returned changed. The
 * tests fill both with values that differ from the defaults, call one DockDraft function, and
 * check what moved and what stayed. Most need no preferences; only resetting reads the Dock's own
 * values, from a TestRoot.
 */
#include "editor/state/DockDraft.h"
#include "support/TestRoot.h"

#include <QTest>

// Lets these types be used as data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(DockPageState)
Q_DECLARE_METATYPE(DockDraft::Settings)
Q_DECLARE_METATYPE(DockStyle)

namespace {

// The colour is stored even when on is false, which allows rows where only an unused colour
// differs.
DockStyle tinted(const QString& color, bool on = true)
{
    DockStyle style;
    style.details = DockThemeDetails();
    style.details->useTint = on;
    style.details->tint = color;
    return style;
}

// Leaves details empty, unlike tinted, so the page falls back to default details.
DockStyle withRadius(int radius)
{
    DockStyle style;
    style.radius = radius;
    return style;
}

// A page whose draft details and applied look are both style's, with the Dock's settings at their defaults.
DockPageState pageShowing(const DockStyle& applied)
{
    DockPageState page;
    page.appliedDockAppearance = applied;
    // The page always holds details, while a style may have none; defaults fill the gap.
    page.details = applied.details.value_or(DockThemeDetails());
    return page;
}

// Splits off the part of a style that the settings hold. A radius of 12 gives the switch on and
// 12.0; no radius gives the switch off with the slider at 19.
DockDraft::Settings settingsOf(const DockStyle& style)
{
    return {style.radius.has_value(), double(style.radius.value_or(19)), style.glass};
}

} // namespace

class TestDockDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currentStyle_data();
    void currentStyle();
    void hasStandardDockEdits_data();
    void hasStandardDockEdits();
    void hasDockDraft_data();
    void hasDockDraft();
    void loadAppearance_data();
    void loadAppearance();
    void revertClearsEverythingQueued();
    void resetPutsTheAreaBackToTheDocksOwn();
    void appliedPreview_data();
    void appliedPreview();
};

void TestDockDraft::currentStyle_data()
{
    QTest::addColumn<DockDraft::Settings>("settings");
    QTest::addColumn<bool>("includeLayout");
    QTest::addColumn<bool>("includeBehavior");
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<bool>("hasLayout");
    QTest::addColumn<bool>("hasBehavior");

    // The slider's 30 is ignored because the custom radius switch is off.
    QTest::addRow("no custom radius gives none whatever dockRadius holds")
        << DockDraft::Settings{false, 30, Glass::clear} << false << false << std::optional<int>() << false << false;
    // The fraction is cut off and not rounded, otherwise 19.9 would give 20.
    QTest::addRow("19.9 truncates to 19")
        << DockDraft::Settings{true, 19.9, Glass::system} << false << false << std::optional(19) << false << false;
    // 1e300 does not fit an int, and converting it directly is undefined in C++. It has to be
    // limited to 48 while it is still a double.
    QTest::addRow("a radius beyond the slider gives its end")
        << DockDraft::Settings{true, 1e300, Glass::system} << false << false << std::optional(48) << false << false;
    QTest::addRow("an included layout without its behaviour")
        << DockDraft::Settings{} << true << false << std::optional<int>() << true << false;
    QTest::addRow("an included layout with its behaviour")
        << DockDraft::Settings{} << true << true << std::optional<int>() << true << true;
    // The behaviour travels inside the layout, so without an included layout there is nowhere to
    // put it.
    QTest::addRow("the behaviour switch alone includes nothing")
        << DockDraft::Settings{} << false << true << std::optional<int>() << false << false;
}

void TestDockDraft::currentStyle()
{
    QFETCH(DockDraft::Settings, settings);
    DockPageState page;
    QFETCH(bool, includeLayout);
    QFETCH(bool, includeBehavior);
    page.includeLayout = includeLayout;
    page.includeBehavior = includeBehavior;
    page.layout.size = 40;
    page.layout.behavior = DockBehavior(); // the layout's own behaviour never counts
    // Differs from the default behaviour put into the layout above, so the result shows which of
    // the two was used.
    page.behavior.recents = false;
    page.runningIndicators = false;
    page.details.hideLabels = true;

    const DockStyle style = DockDraft::currentStyle(page, settings);
    QTEST(style.radius, "radius");
    QCOMPARE(style.glass, settings.glass);
    QTEST(style.layout.has_value(), "hasLayout");
    if (style.layout) {
        QCOMPARE(style.layout->size, 40);
        QTEST(style.layout->behavior.has_value(), "hasBehavior");
        if (style.layout->behavior)
            QCOMPARE(style.layout->behavior->recents, false);
    }
    QCOMPARE(style.details, std::optional(page.details));
    // Details and indicators reach the style in every row, whatever the two include switches say.
    QCOMPARE(style.runningIndicators, std::optional(false));
}

void TestDockDraft::hasStandardDockEdits_data()
{
    QTest::addColumn<DockPageState>("page");
    QTest::addColumn<bool>("edits");

    DockPageState page;
    QTest::addRow("nothing changed") << page << false;

    DockPageState layout = page;
    layout.layout.size = 30;
    QTest::addRow("a new tile size that is not included is ignored") << layout << false;
    // The row above already holds its own copy of the page, so changing the variable now affects
    // only the next row.
    layout.includeLayout = true;
    QTest::addRow("an included new tile size") << layout << true;

    DockPageState behaviour = page;
    behaviour.includeLayout = true;
    // Layout is included but the behaviour has its own switch, and both must be on before a
    // changed behaviour counts as an edit.
    behaviour.behavior.recents = false;
    QTest::addRow("a new behaviour without its switch is ignored") << behaviour << false;
    behaviour.includeBehavior = true;
    QTest::addRow("an included new behaviour") << behaviour << true;

    DockPageState ownBehaviour = page;
    ownBehaviour.includeLayout = true;
    ownBehaviour.layout.behavior = DockBehavior{.recents = false};
    QTest::addRow("the draft layout's own behaviour is not compared") << ownBehaviour << false;

    DockPageState indicators = page;
    // A choice that equals what the Dock already shows is no edit. The applied indicators are on
    // by default, so only false differs.
    indicators.runningIndicators = true;
    QTest::addRow("indicators as the Dock has them") << indicators << false;
    indicators.runningIndicators = false;
    QTest::addRow("indicators the Dock does not have") << indicators << true;

    DockPageState spacers = page;
    spacers.pendingSpacers = {DockSpacer::small};
    QTest::addRow("a queued spacer") << spacers << true;
    DockPageState removal = page;
    removal.removeSpacers = true;
    QTest::addRow("spacers to remove") << removal << true;
}

void TestDockDraft::hasStandardDockEdits()
{
    QFETCH(DockPageState, page);
    QTEST(DockDraft::hasStandardDockEdits(page), "edits");
}

// Blocked rows leave out the native parts, radius and glass, so a change in those alone is no
// draft while a change of tint still is.
void TestDockDraft::hasDockDraft_data()
{
    QTest::addColumn<DockStyle>("applied");
    QTest::addColumn<DockStyle>("draft");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("staged");
    QTest::addColumn<bool>("expected");

    QTest::addRow("the applied look itself") << withRadius(12) << withRadius(12) << false << false << false;
    QTest::addRow("a new radius") << withRadius(12) << withRadius(20) << false << false << true;
    // Staging a preset counts as a draft by itself, even when it would change nothing.
    QTest::addRow("a staged preset equal to the applied look")
        << withRadius(12) << withRadius(12) << false << true << true;
    // The colours differ, but with the tint off on both sides neither is visible, so there is
    // nothing to apply.
    QTest::addRow("a new tint colour while the tint is off")
        << tinted(u"111111"_qs, false) << tinted(u"222222"_qs, false) << false << false << false;
    QTest::addRow("a new tint colour while the tint is on")
        << tinted(u"111111"_qs) << tinted(u"222222"_qs) << false << false << true;
    QTest::addRow("blocked, only a new radius") << withRadius(12) << withRadius(20) << true << false << false;
    DockStyle clear;
    clear.glass = Glass::clear;
    QTest::addRow("blocked, only a new glass") << DockStyle() << clear << true << false << false;
    QTest::addRow("blocked, a new tint") << tinted(u"111111"_qs) << tinted(u"222222"_qs) << true << false << true;
}

void TestDockDraft::hasDockDraft()
{
    QFETCH(DockStyle, applied);
    QFETCH(DockStyle, draft);
    QFETCH(bool, blocked);
    QFETCH(bool, staged);
    DockPageState page = pageShowing(applied);
    // The draft is split as on the page: details go into the page state, while radius and glass go
    // in through settingsOf.
    page.details = draft.details.value_or(DockThemeDetails());
    if (staged)
        page.stagedPreset = applied;
    QTEST(DockDraft::hasDockDraft(page, settingsOf(draft), blocked), "expected");
}

void TestDockDraft::loadAppearance_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("customDockRadius");
    QTest::addColumn<double>("dockRadius");

    // Stored looks may lie outside the slider's range of 0 to 48, so 60 loads as 48 and -3 as 0.
    QTest::addRow("a radius above 48 loads as 48") << withRadius(60) << true << 48.0;
    QTest::addRow("a negative radius loads as 0") << withRadius(-3) << true << 0.0;
    // 33 is the slider value the test passes in; a look without a radius only turns the switch
    // off.
    QTest::addRow("no radius keeps the slider where it was") << DockStyle() << false << 33.0;
}

void TestDockDraft::loadAppearance()
{
    QFETCH(DockStyle, style);
    DockPageState page;
    // Everything about a staged preset is filled in, so that the checks can tell what loading
    // clears from what it keeps.
    page.stagedPreset = DockStyle::tahoe();
    page.beforePreset = DockStyle();
    page.comparingPreset = true;
    page.stagedPresetName = u"Tahoe · 26 pt"_qs;
    page.details.hideLabels = true;
    page.includeLayout = true;
    page.runningIndicators = false;
    // Differs from the clear glass passed in, so the result must have come from the style.
    style.glass = Glass::opaque;

    const DockDraft::Settings loaded = DockDraft::loadAppearance(page, {true, 33, Glass::clear}, style);
    QTEST(loaded.customDockRadius, "customDockRadius");
    QTEST(loaded.dockRadius, "dockRadius");
    QCOMPARE(loaded.glass, Glass::opaque);
    QCOMPARE(page.details, DockThemeDetails()); // a look without details resets every detail
    QVERIFY(!page.stagedPreset && !page.beforePreset && !page.comparingPreset);
    // Only the staged preset is dropped; its name is left as it was.
    QCOMPARE(page.stagedPresetName, std::optional(u"Tahoe · 26 pt"_qs));
    // Loading a look does not touch the Dock settings part of the draft, so the layout switch and
    // the indicators survive.
    QVERIFY(page.includeLayout);
    QCOMPARE(page.runningIndicators, std::optional(false));
}

void TestDockDraft::revertClearsEverythingQueued()
{
    DockPageState page = pageShowing(tinted(u"123456"_qs));
    // Applied values that differ from the defaults show that reverting goes back to the applied
    // state and not to factory values.
    page.applied.appliedDockLayout.size = 50;
    page.applied.appliedBehavior.recents = false;
    page.stagedPreset = DockStyle::sharp();
    page.details.hideLabels = true;
    page.layout.size = 90;
    page.includeLayout = true;
    page.includeBehavior = true;
    page.runningIndicators = true;
    page.pendingSpacers = {DockSpacer::flexible};
    page.removeSpacers = true;

    const DockDraft::Settings settings = DockDraft::revert(page, {true, 20, Glass::clear});
    // The applied look has no radius, so the switch goes off while the slider stays at 20. The
    // glass comes from the applied look.
    QCOMPARE(settings, (DockDraft::Settings{false, 20, Glass::system}));
    QCOMPARE(page.details.tint, u"123456"_qs);
    QVERIFY(!page.details.hideLabels);
    QCOMPARE(page.layout.size, 50);
    QCOMPARE(page.behavior.recents, false);
    QVERIFY(!page.includeLayout && !page.includeBehavior && !page.runningIndicators && !page.stagedPreset);
    QVERIFY(page.pendingSpacers.isEmpty() && !page.removeSpacers);
    // After reverting, page and returned settings together must no longer count as a draft.
    QVERIFY(!DockDraft::hasDockDraft(page, settings, false));
}

void TestDockDraft::resetPutsTheAreaBackToTheDocksOwn()
{
    TestRoot root;
    // The page's own applied values are left at their defaults, so a size of 40 after the reset
    // can only come from these preferences.
    root.writePreferences(u"com.apple.dock"_qs,
                          {{u"tilesize"_qs, 40}, {u"show-process-indicators"_qs, false}, {u"show-recents"_qs, false}});
    // Reset changes the page in place, so each area starts from a newly made page.
    const auto edited = [] {
        DockPageState page = pageShowing(tinted(u"123456"_qs));
        page.layout.size = 90;
        page.behavior.indicators = true;
        page.behavior.recents = true;
        page.includeLayout = true;
        page.includeBehavior = true;
        page.runningIndicators = true;
        page.pendingSpacers = {DockSpacer::flexible};
        page.removeSpacers = true;
        page.previousBackground = DockStyle::sharp();
        return page;
    };
    const DockDraft::Settings custom{true, 30, Glass::clear};

    DockPageState page = edited();
    // Resetting the settings area returns radius and glass unchanged and keeps the previous
    // background.
    QCOMPARE(DockDraft::reset(page, custom, DockResetArea::settings, Glass::system), custom);
    QCOMPARE(page.layout.size, 40);
    QVERIFY(!page.behavior.indicators && !page.behavior.recents);
    QVERIFY(!page.includeLayout && !page.includeBehavior && !page.runningIndicators);
    QVERIFY(page.pendingSpacers.isEmpty() && !page.removeSpacers);
    QVERIFY(page.previousBackground);

    page = edited();
    // Resetting the appearance turns the custom radius off and moves the slider from 30 back to
    // 19.
    QCOMPARE(DockDraft::reset(page, custom, DockResetArea::appearance, Glass::clear),
             (DockDraft::Settings{false, 19, Glass::clear}));
    // The indicators go back with the appearance, while the rest of the behaviour, the layout and
    // the queued spacers keep their edits.
    QVERIFY(!page.previousBackground && !page.runningIndicators && !page.behavior.indicators);
    QCOMPARE(page.layout.size, 90);
    QVERIFY(page.behavior.recents && page.includeLayout && page.removeSpacers);

    page = edited();
    // Resetting the icon style touches neither the radius and glass nor the layout, the background
    // or the indicators.
    QCOMPARE(DockDraft::reset(page, custom, DockResetArea::iconStyle, Glass::system), custom);
    QCOMPARE(page.layout.size, 90);
    QVERIFY(page.previousBackground && page.runningIndicators);
}

void TestDockDraft::appliedPreview_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("tintShowing");
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<bool>("useTint");

    QTest::addRow("as applied") << false << true << std::optional(12) << true;
    // The applied look still has its tint switched on, but hasAppliedTint is false, so the preview
    // must not draw one.
    QTest::addRow("without the tint no overlay shows") << false << false << std::optional(12) << false;
    // Blocking removes the radius from the preview but leaves the tint, as in hasDockDraft.
    QTest::addRow("without the native parts while blocked") << true << true << std::optional<int>() << true;
}

void TestDockDraft::appliedPreview()
{
    QFETCH(bool, blocked);
    QFETCH(bool, tintShowing);
    DockStyle applied = tinted(u"123456"_qs);
    applied.radius = 12;
    DockPageState page = pageShowing(applied);
    page.hasAppliedTint = tintShowing;
    const DockStyle preview = DockDraft::appliedPreviewStyle(page, blocked);
    QTEST(preview.radius, "radius");
    // A preview without details counts as one without a tint.
    QTEST(preview.details.value_or(DockThemeDetails()).useTint, "useTint");

    // With no applied look the preview is a plain default style, whether blocked or not.
    page.appliedDockAppearance.reset();
    QCOMPARE(DockDraft::appliedPreviewStyle(page, blocked), DockStyle());
}

// Drafts are plain values without widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestDockDraft)
#include "tst_DockDraft.moc"
