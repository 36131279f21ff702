/*
 * Checks what happens to a draft Dock style when a preset is staged, which preset a draft is said
 * to match, and the texts shown for it. Staging takes radius, glass and background from the preset
 * and keeps the draft's layout, running indicators and icon settings. A blocked flag narrows what
 * can be staged, matched and promised in the texts, so the tests pass it explicitly. Rows carry
 * presets as plain integers, and a fresh test root surrounds each run.
 */
#include "editor/state/DockPresetStaging.h"
#include "support/TestRoot.h"

#include <QTest>
#include <memory>

namespace {

// A draft with icon settings, a layout and a running-indicator choice of its own, and a tinted background.
DockStyle iconHeavyDraft()
{
    // Radius, glass and tint belong to the background and should be overwritten by staging; the
    // layout, the indicator choice and the icon values set below should come through unharmed.
    // Each is set here, so a lost value shows up in a comparison.
    DockStyle draft;
    draft.radius = 7;
    draft.glass = Glass::opaque;
    DockLayout layout = DockLayout::defaults();
    layout.size = 90;
    draft.layout = layout;
    draft.runningIndicators = false;
    DockThemeDetails details;
    details.useTint = true;
    details.tint = u"ABCDEF"_qs;
    details.allIconRadiusPercent = 40;
    details.customBadge = true;
    details.iconShadow = true;
    details.appIcons =
        QList<DockAppIcon>{{u"com.example.app"_qs, u"App"_qs, DockArtwork{u"Sunset"_qs, QByteArray("png")}, 20, false}};
    draft.details = details;
    return draft;
}

} // namespace

class TestDockPresetStaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup around each data row as well as each plain test, so no row sees
    // files left by another.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void stagingTakesTheBackgroundAndKeepsTheRest_data();
    void stagingTakesTheBackgroundAndKeepsTheRest();
    void blockedAppleDefaultResetsEveryDetail();
    void onlyTintPresetsStageWhileBlocked_data();
    void onlyTintPresetsStageWhileBlocked();
    void matching_data();
    void matching();
    void texts_data();
    void texts();

private:
    // Held by pointer so that cleanup can end one root before init makes the next.
    std::unique_ptr<TestRoot> m_root;
};

void TestDockPresetStaging::stagingTakesTheBackgroundAndKeepsTheRest_data()
{
    // The enum travels as an int and is cast back in the test, so it needs no metatype of its own.
    QTest::addColumn<int>("preset");
    QTest::addRow("Tahoe") << int(DockPreset::tahoe);
    QTest::addRow("Midnight") << int(DockPreset::midnight);
    QTest::addRow("unblocked Apple Default keeps the icon settings") << int(DockPreset::apple);
}

void TestDockPresetStaging::stagingTakesTheBackgroundAndKeepsTheRest()
{
    QFETCH(int, preset);
    const DockStyle draft = iconHeavyDraft();
    // The expected look comes from the preset itself, given the draft's glass, so the test holds
    // for whatever values a preset defines.
    const DockStyle look = DockPresets::appearance(DockPreset(preset), draft.glass);
    const std::optional<DockStyle> loaded = DockPresetStaging::lookToLoad(DockPreset(preset), draft, false);
    // Guards the dereferences below; lookToLoad may return nothing.
    QVERIFY(loaded);
    QCOMPARE(loaded->radius, look.radius);
    QCOMPARE(loaded->glass, look.glass);
    QCOMPARE(loaded->layout, draft.layout);
    QCOMPARE(loaded->runningIndicators, draft.runningIndicators);
    // A preset without details stands for a default background, so the draft's tint must then be
    // reset, not kept.
    const DockThemeDetails presetDetails = look.details.value_or(DockThemeDetails());
    QCOMPARE(loaded->details->useTint, presetDetails.useTint);
    QCOMPARE(loaded->details->tint, presetDetails.tint);
    QCOMPARE(loaded->details->opacity, presetDetails.opacity);
    // Icon settings come from the draft even for Apple Default, as long as theming is not blocked.
    QCOMPARE(loaded->details->allIconRadiusPercent, draft.details->allIconRadiusPercent);
    QCOMPARE(loaded->details->customBadge, true);
    QCOMPARE(loaded->details->iconShadow, true);
    QCOMPARE(loaded->details->appIcons, draft.details->appIcons);
}

void TestDockPresetStaging::blockedAppleDefaultResetsEveryDetail()
{
    const DockStyle draft = iconHeavyDraft();
    // With blocked set, Apple Default drops the details altogether, so the icon shapes, badges and
    // shadows go too, unlike the unblocked row above. Layout and running indicators lie outside
    // the details and stay.
    const std::optional<DockStyle> loaded = DockPresetStaging::lookToLoad(DockPreset::apple, draft, true);
    QVERIFY(loaded);
    QCOMPARE(loaded->radius, std::nullopt);
    QCOMPARE(loaded->glass, Glass::system);
    QCOMPARE(loaded->details, std::nullopt);
    QCOMPARE(loaded->layout, draft.layout);
    QCOMPARE(loaded->runningIndicators, draft.runningIndicators);
}

void TestDockPresetStaging::onlyTintPresetsStageWhileBlocked_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("stages");
    // Rows come from the full preset list, so a preset added later gets a row that expects it not
    // to stage. Names go through "%s" because addRow reads its first argument as a printf format.
    for (DockPreset preset : DockPresets::allCases())
        QTest::addRow("%s", qPrintable(DockPresets::rawValue(preset)))
            << int(preset) << (preset == DockPreset::apple || preset == DockPreset::midnight);
}

void TestDockPresetStaging::onlyTintPresetsStageWhileBlocked()
{
    QFETCH(int, preset);
    QFETCH(bool, stages);
    QCOMPARE(DockPresetStaging::lookToLoad(DockPreset(preset), iconHeavyDraft(), true).has_value(), stages);
    // The help text must agree with the behaviour: the local preview wording appears exactly for
    // the presets that do not stage.
    QCOMPARE(DockPresetStaging::tileHelp(DockPreset(preset), true) == u"Explore this preset in a local preview."_qs,
             !stages);
}

void TestDockPresetStaging::matching_data()
{
    QTest::addColumn<DockStyle>("draft");
    QTest::addColumn<bool>("staged"); // the draft is the staged Tahoe look
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("match"); // "Custom": none

    // Details are present but only icon values are set in them, so the background is still the
    // default one and the match must ignore the rest.
    DockStyle plainWithIcons;
    plainWithIcons.details = DockThemeDetails();
    plainWithIcons.details->allIconRadiusPercent = 100;
    plainWithIcons.details->iconShadow = true;
    QTest::addRow("no radius, system glass and a default background is Apple Default whatever its icons")
        << plainWithIcons << false << false << u"Apple Default"_qs;

    // The same look is used twice: unblocked it matches Tahoe, blocked it falls back to Custom.
    DockStyle tahoe = DockStyle::tahoe();
    QTest::addRow("radius 26 and system glass is Tahoe") << tahoe << false << false << u"Tahoe · 26 pt"_qs;
    QTest::addRow("a look only native theming gives matches nothing while blocked")
        << tahoe << false << true << u"Custom"_qs;

    DockStyle moved = tahoe;
    // Radius and glass remain Tahoe's; the opacity of 60 alone breaks the match.
    moved.details = DockThemeDetails();
    moved.details->opacity = 60;
    QTest::addRow("a background control off the preset is custom") << moved << false << false << u"Custom"_qs;

    // Staged from Tahoe while it looks like Apple Default: the staged name wins while the draft is unchanged.
    QTest::addRow("the staged preset wins while the draft is the staged look")
        << DockStyle() << true << false << u"Tahoe · 26 pt"_qs;
}

void TestDockPresetStaging::matching()
{
    QFETCH(DockStyle, draft);
    QFETCH(bool, staged);
    QFETCH(bool, blocked);
    QFETCH(QString, match);
    // A staged look equals the draft or is absent, while the staged name is passed in both cases.
    // A name without a look must not count: the first row passes Tahoe as the name and still
    // expects Apple Default.
    const std::optional<DockStyle> stagedLook = staged ? std::optional(draft) : std::nullopt;
    const std::optional<QString> stagedName = DockPresets::rawValue(DockPreset::tahoe);
    // matchName turns an empty match into "Custom", so one string column covers both outcomes.
    QCOMPARE(DockPresetStaging::matchName(DockPresetStaging::matching(draft, stagedLook, stagedName, blocked)), match);
}

void TestDockPresetStaging::texts_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("help");

    // While blocked, the tint is all that the texts promise: the tile is called Midnight Tint and
    // its help mentions Accessibility access.
    QTest::addRow("Midnight while blocked names its tint")
        << int(DockPreset::midnight) << true
        << u"Previewing Midnight’s background tint. Apply to use it on the Dock."_qs << u"Midnight Tint"_qs
        << u"Preview and apply Midnight’s background tint with Accessibility access."_qs;
    QTest::addRow("Midnight with native theming")
        << int(DockPreset::midnight) << false << u"Previewing Midnight. Apply to use it on the Dock."_qs
        << u"Midnight"_qs << u"Preview Midnight"_qs;
    // The raw value holds the radius as well as the name, and it goes into all three texts
    // unchanged.
    QTest::addRow("Sharp glass by its raw value")
        << int(DockPreset::sharp) << false << u"Previewing Sharp glass · 0 pt. Apply to use it on the Dock."_qs
        << u"Sharp glass · 0 pt"_qs << u"Preview Sharp glass · 0 pt"_qs;
}

void TestDockPresetStaging::texts()
{
    QFETCH(int, preset);
    QFETCH(bool, blocked);
    QFETCH(QString, status);
    QFETCH(QString, accessibleName);
    QFETCH(QString, help);
    // The three texts take the same preset and flag, so a row describes one tile in one state.
    QCOMPARE(DockPresetStaging::stagedStatus(DockPreset(preset), blocked), status);
    QCOMPARE(DockPresetStaging::tileAccessibleName(DockPreset(preset), blocked), accessibleName);
    QCOMPARE(DockPresetStaging::tileHelp(DockPreset(preset), blocked), help);
}

QTEST_MAIN(TestDockPresetStaging)
#include "tst_DockPresetStaging.moc"
