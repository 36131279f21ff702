/*
 * Checks DockThemeDetails, a set of 26 appearance fields, in four respects: range checking, the
 * need for the patch, the methods that reset or copy groups of fields, and the JSON form. The
 * fields fall into two groups, the background and the icon settings, and the reset and copy
 * methods are tested by showing what changes and what stays. everythingSet holds a value other
 * than the default in all fields, so a reset or lost field is visible; defaultsJson gives the
 * smallest complete object, which the JSON tests then damage one key at a time.
 */
#include "model/DockThemeDetails.h"
#include "model/ImageCodec.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(DockThemeDetails)

namespace {

using Looks::appIcon;
using Looks::appIcons;

// Starts from the defaults, which are valid and need no patch, so the outcome of a row is due to
// its own change.
template <class Change> DockThemeDetails with(Change change)
{
    DockThemeDetails details;
    change(details);
    return details;
}

// Every one of the 26 fields away from its default.
DockThemeDetails everythingSet()
{
    // The values must stay both in range and away from the defaults. A new field left out here
    // would escape the reset and copy tests, and jsonOptionalKeys needs the difference to see that
    // a removed key is gone.
    DockThemeDetails details;
    details.opacity = 62.5;
    details.hideGlass = true;
    details.useTint = true;
    details.tint = QStringLiteral("112233");
    details.tintOpacity = 70;
    details.borderWidth = 1.5;
    details.borderColor = QStringLiteral("445566");
    details.separator = 20;
    details.customIndicator = true;
    details.indicatorColor = QStringLiteral("778899");
    details.customIndicatorSize = true;
    details.indicatorSize = 6;
    details.customBadge = true;
    details.badgeColor = QStringLiteral("aabbcc");
    details.hideLabels = true;
    details.iconShadow = true;
    details.shadowOpacity = 30;
    details.shadowRadius = 9;
    details.artwork = pngBytes(64, 16, Qt::green);
    details.artworkName = QStringLiteral("Meadow");
    details.imageOpacity = 55;
    details.trashEmpty = DockArtwork{QStringLiteral("Empty bin"), pngBytes(8, 8, Qt::gray)};
    details.trashFull = DockArtwork{QStringLiteral("Full bin"), pngBytes(8, 8, Qt::black)};
    details.appIcons = QList<DockAppIcon>{appIcon(QStringLiteral("com.apple.Safari"))};
    details.allIconRadiusPercent = -40;
    IconTheme theme;
    theme.effect = IconTheme::Effect::sepia;
    theme.shape = 20;
    details.iconTheme = theme;
    return details;
}

QJsonObject defaultsJson()
{
    return DockThemeDetails().toJson();
}

// The 17 keys that are written even at their defaults and without which reading fails. Together
// with the 9 optional keys they make up the 26 fields, so a new field belongs in one of the two
// lists.
const char* const requiredKeys[] = {
    "opacity",    "useTint",         "tint",           "tintOpacity",         "borderWidth",   "borderColor",
    "separator",  "customIndicator", "indicatorColor", "customIndicatorSize", "indicatorSize", "customBadge",
    "badgeColor", "hideLabels",      "iconShadow",     "shadowOpacity",       "shadowRadius",
};
// Keys of optional fields: they are written only while a value is set, and reading takes a missing
// or null key as no value.
const char* const optionalKeys[] = {
    "hideGlass", "artwork",  "artworkName",          "imageOpacity", "trashEmpty",
    "trashFull", "appIcons", "allIconRadiusPercent", "iconTheme",
};

} // namespace

class TestDockThemeDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void isHexColor_data();
    void isHexColor();
    void valid_data();
    void valid();
    void requiresPatch_data();
    void requiresPatch();
    void hasGlobalIconStyle_data();
    void hasGlobalIconStyle();
    void effectiveOpacities();
    void hideGlassFalseIsNotAbsent();
    void restoreDockAppearance();
    void copyBackground();
    void restoreDockIconStyle();
    void restoreDockIconStyleKeepsAbsentAndEmptyLists();
    void restoreIconArtwork();
    void jsonRoundTrip();
    void jsonWritesRequiredKeysOnly();
    void jsonRequiredKeys_data();
    void jsonRequiredKeys();
    void jsonOptionalKeys_data();
    void jsonOptionalKeys();
    void jsonRejections_data();
    void jsonRejections();
    void jsonIgnoresUnknownKeysAndRanges();
};

void TestDockThemeDetails::defaults()
{
    const DockThemeDetails details;
    QVERIFY(details.valid());
    QVERIFY(!details.requiresPatch());
    QCOMPARE(details.effectiveGlassOpacity(), 100.0);
    QCOMPARE(details.effectiveImageOpacity(), 100.0);
    QVERIFY(!details.hasGlobalIconStyle());
    // The default colours are fixed here because the reset tests rely on them: restoring the icon
    // style, for one, must bring back EB505A.
    QCOMPARE(details.tint, QStringLiteral("294C67"));
    QCOMPARE(details.borderColor, QStringLiteral("E4EFFC"));
    QCOMPARE(details.indicatorColor, QStringLiteral("8EDBFF"));
    QCOMPARE(details.badgeColor, QStringLiteral("EB505A"));
}

void TestDockThemeDetails::isHexColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");

    QTest::addRow("upper case") << QStringLiteral("294C67") << true;
    QTest::addRow("lower case") << QStringLiteral("294c67") << true;
    QTest::addRow("leading number sign") << QStringLiteral("#294C67") << false;
    QTest::addRow("five digits") << QStringLiteral("294C6") << false;
    QTest::addRow("seven digits") << QStringLiteral("294C670") << false;
    QTest::addRow("letter G") << QStringLiteral("294G67") << false;
    // The space fills the sixth place, so the length is right and the character itself has to be
    // refused.
    QTest::addRow("space") << QStringLiteral("294C6 ") << false;
    // Six characters long, and digits or letters by Unicode's rules, but outside ASCII. A check
    // built on QChar::isDigit would let the digits through.
    QTest::addRow("fullwidth digits") << QStringLiteral("\uff12\uff19\uff14\uff23\uff16\uff17") << false;
    QTest::addRow("empty") << QString() << false;
}

void TestDockThemeDetails::isHexColor()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QCOMPARE(DockThemeDetails::isHexColor(text), hex);
}

void TestDockThemeDetails::valid_data()
{
    QTest::addColumn<DockThemeDetails>("details");
    QTest::addColumn<bool>("valid");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    using D = DockThemeDetails;

    QTest::addRow("defaults") << D() << true;
    QTest::addRow("every field set and in range") << everythingSet() << true;

    // Percentages run from 0 to 100 inclusive and may have a fraction; 100.5 fails because it is
    // above the limit, not because it isn't whole. everythingSet passes with 62.5.
    QTest::addRow("opacity 0") << with([](D& d) { d.opacity = 0; }) << true;
    QTest::addRow("opacity -1") << with([](D& d) { d.opacity = -1; }) << false;
    QTest::addRow("opacity 100.5") << with([](D& d) { d.opacity = 100.5; }) << false;
    // NaN needs rows of its own: it is neither below 0 nor above 100, so a check made of those two
    // comparisons would accept it.
    QTest::addRow("opacity NaN") << with([nan](D& d) { d.opacity = nan; }) << false;
    QTest::addRow("tint opacity 101") << with([](D& d) { d.tintOpacity = 101; }) << false;
    QTest::addRow("separator -0.5") << with([](D& d) { d.separator = -0.5; }) << false;
    QTest::addRow("shadow opacity 101") << with([](D& d) { d.shadowOpacity = 101; }) << false;
    QTest::addRow("shadow opacity NaN") << with([nan](D& d) { d.shadowOpacity = nan; }) << false;
    QTest::addRow("image opacity 0") << with([](D& d) { d.imageOpacity = 0; }) << true;
    QTest::addRow("image opacity 101") << with([](D& d) { d.imageOpacity = 101; }) << false;
    QTest::addRow("image opacity NaN") << with([nan](D& d) { d.imageOpacity = nan; }) << false;

    QTest::addRow("tint in lower case") << with([](D& d) { d.tint = QStringLiteral("294c67"); }) << true;
    QTest::addRow("tint with number sign") << with([](D& d) { d.tint = QStringLiteral("#294C67"); }) << false;
    QTest::addRow("tint of five digits") << with([](D& d) { d.tint = QStringLiteral("294C6"); }) << false;
    QTest::addRow("tint with G") << with([](D& d) { d.tint = QStringLiteral("294G67"); }) << false;
    QTest::addRow("border colour with G") << with([](D& d) { d.borderColor = QStringLiteral("GGGGGG"); }) << false;
    QTest::addRow("indicator colour empty") << with([](D& d) { d.indicatorColor.clear(); }) << false;
    QTest::addRow("badge colour non-ASCII")
        << with([](D& d) { d.badgeColor = QStringLiteral("EB505\u00c4"); }) << false;

    // The sizes have separate upper limits, tried just past them: 8 against 8.5 for the border and
    // 12 against 12.5 for the shadow. The indicator also has a lower limit of 1, so 0.5 is
    // refused.
    QTest::addRow("border width 8") << with([](D& d) { d.borderWidth = 8; }) << true;
    QTest::addRow("border width 8.5") << with([](D& d) { d.borderWidth = 8.5; }) << false;
    QTest::addRow("border width -1") << with([](D& d) { d.borderWidth = -1; }) << false;
    QTest::addRow("indicator size 1") << with([](D& d) { d.indicatorSize = 1; }) << true;
    QTest::addRow("indicator size 0.5") << with([](D& d) { d.indicatorSize = 0.5; }) << false;
    QTest::addRow("indicator size 10.5") << with([](D& d) { d.indicatorSize = 10.5; }) << false;
    QTest::addRow("indicator size infinite")
        << with([](D& d) { d.indicatorSize = std::numeric_limits<double>::infinity(); }) << false;
    QTest::addRow("shadow radius 12") << with([](D& d) { d.shadowRadius = 12; }) << true;
    QTest::addRow("shadow radius 12.5") << with([](D& d) { d.shadowRadius = 12.5; }) << false;

    // An image and its name don't depend on each other: either may be set alone and the details
    // stay valid.
    QTest::addRow("background image without name") << with([](D& d) { d.artwork = pngBytes(100, 20); }) << true;
    // The bytes begin like a GIF, so looking at the signature isn't enough; the image has to
    // decode.
    QTest::addRow("background image that is no image")
        << with([](D& d) { d.artwork = QByteArrayLiteral("GIF89a?"); }) << false;
    // A byte array that is present but empty counts as an image that can't be read, not as no
    // image.
    QTest::addRow("empty background image") << with([](D& d) { d.artwork = QByteArray(); }) << false;
    QTest::addRow("name without background image")
        << with([](D& d) { d.artworkName = QStringLiteral("Nothing"); }) << true;
    QTest::addRow("empty Trash no image") << with([](D& d) {
        d.trashEmpty = DockArtwork{QStringLiteral("Bin"), QByteArrayLiteral("x")};
    }) << false;
    QTest::addRow("full Trash too wide") << with([](D& d) {
        d.trashFull = DockArtwork{QStringLiteral("Bin"), pngBytes(1101, 1)};
    }) << false;

    QTest::addRow("no app icons") << with([](D& d) { d.appIcons = QList<DockAppIcon>(); }) << true;
    // The limit of 16 is inclusive, and appIcons has to supply distinct identifiers, as a
    // duplicate would make the list invalid too.
    QTest::addRow("16 app icons") << with([](D& d) { d.appIcons = appIcons(16); }) << true;
    QTest::addRow("17 app icons") << with([](D& d) { d.appIcons = appIcons(17); }) << false;
    // Identifiers are compared without regard to case, so these two are duplicates.
    // restoreIconArtwork follows the same rule when it looks up an installed app.
    QTest::addRow("identifiers differing in case") << with([](D& d) {
        d.appIcons = QList<DockAppIcon>{appIcon(QStringLiteral("com.apple.Safari")),
                                        appIcon(QStringLiteral("com.apple.safari"))};
    }) << false;
    QTest::addRow("one invalid app icon") << with([](D& d) {
        d.appIcons = appIcons(2);
        (*d.appIcons)[1].appName.clear();
    }) << false;

    QTest::addRow("all icons radius -100") << with([](D& d) { d.allIconRadiusPercent = -100; }) << true;
    QTest::addRow("all icons radius 100") << with([](D& d) { d.allIconRadiusPercent = 100; }) << true;
    QTest::addRow("all icons radius 101") << with([](D& d) { d.allIconRadiusPercent = 101; }) << false;
    QTest::addRow("all icons radius -101") << with([](D& d) { d.allIconRadiusPercent = -101; }) << false;
    QTest::addRow("icon theme of format 2") << with([](D& d) {
        IconTheme theme;
        theme.formatVersion = 2;
        d.iconTheme = theme;
    }) << false;
}

void TestDockThemeDetails::valid()
{
    QFETCH(DockThemeDetails, details);
    QFETCH(bool, valid);
    QCOMPARE(details.valid(), valid);
}

void TestDockThemeDetails::requiresPatch_data()
{
    QTest::addColumn<DockThemeDetails>("details");
    QTest::addColumn<bool>("patch");

    using D = DockThemeDetails;
    QTest::addRow("defaults") << D() << false;
    // An explicit false acts like an absent value here: the glass is shown either way, so no patch
    // is needed.
    QTest::addRow("glass shown explicitly") << with([](D& d) { d.hideGlass = false; }) << false;
    QTest::addRow("glass hidden") << with([](D& d) { d.hideGlass = true; }) << true;
    QTest::addRow("opacity 99.5") << with([](D& d) { d.opacity = 99.5; }) << true;
    // The default separator isn't 0, so 0 is a change and not an unset value.
    QTest::addRow("separator 0") << with([](D& d) { d.separator = 0; }) << true;
    QTest::addRow("tint on") << with([](D& d) { d.useTint = true; }) << true;
    // The border has no switch: a width above 0 turns it on by itself.
    QTest::addRow("border 0.5") << with([](D& d) { d.borderWidth = 0.5; }) << true;
    QTest::addRow("custom indicator") << with([](D& d) { d.customIndicator = true; }) << true;
    QTest::addRow("custom indicator size") << with([](D& d) { d.customIndicatorSize = true; }) << true;
    QTest::addRow("custom badge") << with([](D& d) { d.customBadge = true; }) << true;
    QTest::addRow("labels hidden") << with([](D& d) { d.hideLabels = true; }) << true;
    QTest::addRow("icon shadow") << with([](D& d) { d.iconShadow = true; }) << true;
    QTest::addRow("background image") << with([](D& d) { d.artwork = pngBytes(4, 4); }) << true;
    QTest::addRow("empty Trash artwork") << with([](D& d) {
        d.trashEmpty = DockArtwork{QStringLiteral("Bin"), pngBytes(4, 4)};
    }) << true;
    QTest::addRow("full Trash artwork") << with([](D& d) {
        d.trashFull = DockArtwork{QStringLiteral("Bin"), pngBytes(4, 4)};
    }) << true;
    QTest::addRow("one app icon") << with([](D& d) { d.appIcons = appIcons(1); }) << true;
    // An empty list holds nothing to replace, so its presence doesn't count, although equality and
    // JSON tell it from an absent one.
    QTest::addRow("empty app icon list") << with([](D& d) { d.appIcons = QList<DockAppIcon>(); }) << false;
    QTest::addRow("all icons radius 0") << with([](D& d) { d.allIconRadiusPercent = 0; }) << false;
    QTest::addRow("all icons radius -5") << with([](D& d) { d.allIconRadiusPercent = -5; }) << true;
    // With the original effect the other theme values have no influence, so hue 90 and shape 50
    // change nothing.
    QTest::addRow("original icon theme with other values") << with([](D& d) {
        IconTheme theme;
        theme.hue = 90;
        theme.shape = 50;
        d.iconTheme = theme;
    }) << false;
    QTest::addRow("hue icon theme") << with([](D& d) {
        IconTheme theme;
        theme.effect = IconTheme::Effect::hue;
        d.iconTheme = theme;
    }) << true;
    // These fields wait for another one: tint colour and opacity for useTint, the badge colour for
    // customBadge, the shadow values for iconShadow, the image name and opacity for the artwork.
    // Alone they ask for nothing.
    QTest::addRow("values that need their switch") << with([](D& d) {
        d.tint = QStringLiteral("000000");
        d.tintOpacity = 90;
        d.borderColor = QStringLiteral("FFFFFF");
        d.indicatorColor = QStringLiteral("FFFFFF");
        d.indicatorSize = 8;
        d.badgeColor = QStringLiteral("FFFFFF");
        d.shadowOpacity = 80;
        d.shadowRadius = 10;
        d.artworkName = QStringLiteral("No image");
        d.imageOpacity = 20;
    }) << false;
}

void TestDockThemeDetails::requiresPatch()
{
    QFETCH(DockThemeDetails, details);
    QFETCH(bool, patch);
    QCOMPARE(details.requiresPatch(), patch);
}

void TestDockThemeDetails::hasGlobalIconStyle_data()
{
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<std::optional<IconTheme::Effect>>("effect");
    QTest::addColumn<bool>("global");

    using Effect = std::optional<IconTheme::Effect>;
    // The answer is true if the radius is set and not 0, or the theme has an effect other than
    // original. The last row has a radius of 0, so the sepia effect alone decides it.
    QTest::addRow("neither") << std::optional<int>() << Effect() << false;
    QTest::addRow("radius 0") << std::optional<int>(0) << Effect() << false;
    QTest::addRow("radius 30") << std::optional<int>(30) << Effect() << true;
    QTest::addRow("original theme") << std::optional<int>() << Effect(IconTheme::Effect::original) << false;
    QTest::addRow("grayscale theme") << std::optional<int>() << Effect(IconTheme::Effect::grayscale) << true;
    QTest::addRow("radius 0 and sepia") << std::optional<int>(0) << Effect(IconTheme::Effect::sepia) << true;
}

void TestDockThemeDetails::hasGlobalIconStyle()
{
    QFETCH(std::optional<int>, radius);
    QFETCH(std::optional<IconTheme::Effect>, effect);
    QFETCH(bool, global);

    DockThemeDetails details;
    details.allIconRadiusPercent = radius;
    if (effect) {
        IconTheme theme;
        theme.effect = *effect;
        details.iconTheme = theme;
    }
    QCOMPARE(details.hasGlobalIconStyle(), global);
}

void TestDockThemeDetails::effectiveOpacities()
{
    DockThemeDetails details;
    details.opacity = 80;
    QCOMPARE(details.effectiveGlassOpacity(), 80.0);
    // False leaves the opacity at 80; true overrides it with 0, whatever number is stored.
    details.hideGlass = false;
    QCOMPARE(details.effectiveGlassOpacity(), 80.0);
    details.hideGlass = true;
    QCOMPARE(details.effectiveGlassOpacity(), 0.0);
    // Back at 100, the opacity no longer needs the patch, so the check below shows that hideGlass
    // does by itself.
    details.opacity = 100;
    QCOMPARE(details.effectiveGlassOpacity(), 0.0);
    QVERIFY(details.requiresPatch());

    details.imageOpacity = 35;
    QCOMPARE(details.effectiveImageOpacity(), 35.0);
}

void TestDockThemeDetails::hideGlassFalseIsNotAbsent()
{
    const DockThemeDetails absent;
    DockThemeDetails shown;
    shown.hideGlass = false;

    QCOMPARE(shown.valid(), absent.valid());
    QCOMPARE(shown.requiresPatch(), absent.requiresPatch());
    QCOMPARE(shown.effectiveGlassOpacity(), absent.effectiveGlassOpacity());
    // Alike in effect, yet not equal: the JSON keeps false as a key and omits the absent value,
    // and reading has to give the false back.
    QVERIFY(shown != absent);

    const QJsonObject json = shown.toJson();
    QCOMPARE(json.value(QLatin1String("hideGlass")), QJsonValue(false));
    QVERIFY(!absent.toJson().contains(QLatin1String("hideGlass")));
    std::optional<DockThemeDetails> read = DockThemeDetails::fromJson(json);
    QVERIFY(read);
    QCOMPARE(read->hideGlass, std::optional<bool>(false));
}

void TestDockThemeDetails::restoreDockAppearance()
{
    DockThemeDetails details = everythingSet();
    details.restoreDockAppearance();

    // Starts from the defaults and puts back the 11 icon fields, which restoreDockAppearance must
    // leave alone. The other 15, from opacity to imageOpacity, are expected at their defaults or
    // absent; hideGlass, for example, goes from true to no value.
    DockThemeDetails expected;
    expected.customBadge = true;
    expected.badgeColor = QStringLiteral("aabbcc");
    expected.hideLabels = true;
    expected.iconShadow = true;
    expected.shadowOpacity = 30;
    expected.shadowRadius = 9;
    expected.trashEmpty = everythingSet().trashEmpty;
    expected.trashFull = everythingSet().trashFull;
    expected.appIcons = everythingSet().appIcons;
    expected.allIconRadiusPercent = -40;
    expected.iconTheme = everythingSet().iconTheme;
    QCOMPARE(details, expected);
}

void TestDockThemeDetails::copyBackground()
{
    DockThemeDetails source = everythingSet();
    // An absent value has to be copied as well: the target's 40 must go and not stay behind
    // because the source has nothing to give.
    source.imageOpacity.reset();
    source.badgeColor = QStringLiteral("010101");
    source.appIcons.reset();

    DockThemeDetails target;
    target.imageOpacity = 40;
    target.badgeColor = QStringLiteral("FF0000");
    target.appIcons = appIcons(2);
    target.copyBackground(source);

    QVERIFY(!target.imageOpacity);
    QCOMPARE(target.badgeColor, QStringLiteral("FF0000"));
    QCOMPARE(target.appIcons, appIcons(2));

    // These 14 fields and imageOpacity form the background, the same 15 that restoreDockAppearance
    // resets. A field added to one method belongs in the other too.
    QCOMPARE(target.opacity, source.opacity);
    QCOMPARE(target.hideGlass, source.hideGlass);
    QCOMPARE(target.useTint, source.useTint);
    QCOMPARE(target.tint, source.tint);
    QCOMPARE(target.tintOpacity, source.tintOpacity);
    QCOMPARE(target.borderWidth, source.borderWidth);
    QCOMPARE(target.borderColor, source.borderColor);
    QCOMPARE(target.separator, source.separator);
    QCOMPARE(target.customIndicator, source.customIndicator);
    QCOMPARE(target.indicatorColor, source.indicatorColor);
    QCOMPARE(target.customIndicatorSize, source.customIndicatorSize);
    QCOMPARE(target.indicatorSize, source.indicatorSize);
    QCOMPARE(target.artwork, source.artwork);
    QCOMPARE(target.artworkName, source.artworkName);

    // Once the background is reset, only the target's own icon settings remain.
    DockThemeDetails iconSettingsOnly = target;
    // Resetting removes what was copied, so an icon field taken over by mistake, such as the
    // source's hideLabels, would remain and break the comparison with defaults plus the target's
    // two settings.
    iconSettingsOnly.restoreDockAppearance();
    DockThemeDetails expected;
    expected.badgeColor = QStringLiteral("FF0000");
    expected.appIcons = appIcons(2);
    QCOMPARE(iconSettingsOnly, expected);
}

void TestDockThemeDetails::restoreDockIconStyle()
{
    // Four icons for two outcomes. Replaced artwork is kept and loses its radius of 30; an icon
    // that merely stands for the app's own picture, by the text Existing app icon or by
    // usesOriginalArtwork, is dropped from the list. The plain icon passes through unchanged.
    DockAppIcon replaced = appIcon(QStringLiteral("com.example.replaced"));
    replaced.cornerRadiusPercent = 30;
    replaced.usesOriginalArtwork = false;
    DockAppIcon shapeOnly = appIcon(QStringLiteral("com.example.shape"), QStringLiteral("Existing app icon"));
    shapeOnly.cornerRadiusPercent = 60;
    DockAppIcon markedOriginal = appIcon(QStringLiteral("com.example.original"));
    markedOriginal.usesOriginalArtwork = true;
    DockAppIcon plain = appIcon(QStringLiteral("com.example.plain"));

    DockThemeDetails details = everythingSet();
    details.appIcons = QList<DockAppIcon>{replaced, shapeOnly, markedOriginal, plain};
    details.restoreDockIconStyle();

    DockAppIcon replacedWithoutRadius = replaced;
    replacedWithoutRadius.cornerRadiusPercent.reset();
    QCOMPARE(details.appIcons, (QList<DockAppIcon>{replacedWithoutRadius, plain}));

    // Background and Trash artwork stay as they were. The numbers 45 and 4 are the default shadow
    // opacity and radius, written out here, so a changed default fails this test.
    DockThemeDetails expected = everythingSet();
    expected.allIconRadiusPercent.reset();
    expected.iconTheme.reset();
    expected.customBadge = false;
    expected.badgeColor = QStringLiteral("EB505A");
    expected.hideLabels = false;
    expected.iconShadow = false;
    expected.shadowOpacity = 45;
    expected.shadowRadius = 4;
    expected.appIcons = details.appIcons;
    QCOMPARE(details, expected);
}

void TestDockThemeDetails::restoreDockIconStyleKeepsAbsentAndEmptyLists()
{
    // No list stays no list, while a list that loses all its icons stays as an empty one. The two
    // differ in equality and JSON, so the reset mustn't turn one into the other.
    DockThemeDetails absent;
    absent.restoreDockIconStyle();
    QVERIFY(!absent.appIcons);

    DockThemeDetails originals;
    DockAppIcon first = appIcon(QStringLiteral("com.example.one"), QStringLiteral("Existing app icon"));
    first.cornerRadiusPercent = 20;
    DockAppIcon second = appIcon(QStringLiteral("com.example.two"));
    second.usesOriginalArtwork = true;
    originals.appIcons = QList<DockAppIcon>{first, second};
    originals.restoreDockIconStyle();
    QVERIFY(originals.appIcons);
    QVERIFY(originals.appIcons->isEmpty());
}

void TestDockThemeDetails::jsonRoundTrip()
{
    const DockThemeDetails details = everythingSet();
    const QJsonObject json = details.toJson();
    // 26 keys means that no set field was left out; a new field raises the number.
    QCOMPARE(json.size(), 26);
    QCOMPARE(json.value(QLatin1String("artwork")).toString(), QString::fromLatin1(details.artwork->toBase64()));
    QCOMPARE(json.value(QLatin1String("allIconRadiusPercent")), QJsonValue(-40));
    QVERIFY(json.value(QLatin1String("appIcons")).isArray());

    std::optional<DockThemeDetails> read = DockThemeDetails::fromJson(json);
    QVERIFY(read);
    QCOMPARE(*read, details);

    DockThemeDetails emptyList;
    // An empty list has to come out as [] and come back as an empty list; reading it as absent
    // would make it equal to the defaults.
    emptyList.appIcons = QList<DockAppIcon>();
    const QJsonObject emptyJson = emptyList.toJson();
    QCOMPARE(emptyJson.value(QLatin1String("appIcons")), QJsonValue(QJsonArray()));
    read = DockThemeDetails::fromJson(emptyJson);
    QVERIFY(read);
    QCOMPARE(*read, emptyList);
    QVERIFY(*read != DockThemeDetails());
}

void TestDockThemeDetails::jsonWritesRequiredKeysOnly()
{
    const QJsonObject json = defaultsJson();
    QStringList expected;
    for (const char* key : requiredKeys)
        expected.append(QLatin1String(key));
    QStringList keys = json.keys();
    expected.sort();
    keys.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(json.value(QLatin1String("tint")), QJsonValue(QStringLiteral("294C67")));

    std::optional<DockThemeDetails> read = DockThemeDetails::fromJson(json);
    QVERIFY(read);
    QCOMPARE(*read, DockThemeDetails());
}

void TestDockThemeDetails::jsonRequiredKeys_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : requiredKeys)
        QTest::addRow("lacking %s", key) << QString::fromLatin1(key);
}

void TestDockThemeDetails::jsonRequiredKeys()
{
    QFETCH(QString, key);
    QJsonObject json = defaultsJson();
    json.remove(key);
    QVERIFY(!DockThemeDetails::fromJson(json));
    // Null counts as missing for a required key, so both attempts have to fail. insert adds the
    // key anew after the removal.
    json.insert(key, QJsonValue::Null);
    QVERIFY(!DockThemeDetails::fromJson(json));
}

void TestDockThemeDetails::jsonOptionalKeys_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : optionalKeys)
        QTest::addRow("lacking %s", key) << QString::fromLatin1(key);
}

void TestDockThemeDetails::jsonOptionalKeys()
{
    QFETCH(QString, key);
    QJsonObject json = everythingSet().toJson();
    json.remove(key);
    std::optional<DockThemeDetails> missing = DockThemeDetails::fromJson(json);
    QVERIFY(missing);
    json.insert(key, QJsonValue::Null);
    std::optional<DockThemeDetails> null = DockThemeDetails::fromJson(json);
    QVERIFY(null);
    QCOMPARE(*null, *missing);
    // This check depends on everythingSet: the removed field is seen to be lost just because its
    // value there isn't the default.
    QVERIFY(*missing != everythingSet());
    QVERIFY(!missing->toJson().contains(key));
}

void TestDockThemeDetails::jsonRejections_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    QTest::addRow("opacity as text") << QStringLiteral("opacity") << QJsonValue(QStringLiteral("100"));
    // No conversion between types: 1 isn't true, and further down true isn't an image opacity.
    QTest::addRow("useTint as number") << QStringLiteral("useTint") << QJsonValue(1);
    QTest::addRow("tint as number") << QStringLiteral("tint") << QJsonValue(294067);
    QTest::addRow("hideGlass as text") << QStringLiteral("hideGlass") << QJsonValue(QStringLiteral("true"));
    QTest::addRow("imageOpacity as Boolean") << QStringLiteral("imageOpacity") << QJsonValue(true);
    // QByteArray::fromBase64 skips characters it doesn't know unless told to stop at errors, so by
    // default this text would decode to an empty array and pass.
    QTest::addRow("artwork that is not Base64") << QStringLiteral("artwork") << QJsonValue(QStringLiteral("*?*"));
    QTest::addRow("artworkName as number") << QStringLiteral("artworkName") << QJsonValue(3);
    QTest::addRow("trashEmpty as text") << QStringLiteral("trashEmpty") << QJsonValue(QStringLiteral("bin"));
    QTest::addRow("trashFull without data")
        << QStringLiteral("trashFull") << QJsonValue(QJsonObject{{QStringLiteral("name"), QStringLiteral("Bin")}});
    QTest::addRow("appIcons as object") << QStringLiteral("appIcons") << QJsonValue(QJsonObject());
    QTest::addRow("appIcons holding text")
        << QStringLiteral("appIcons") << QJsonValue(QJsonArray{QStringLiteral("com.apple.Safari")});
    QTest::addRow("app icon without appName")
        << QStringLiteral("appIcons")
        << QJsonValue(QJsonArray{
               QJsonObject{{QStringLiteral("bundleIdentifier"), QStringLiteral("com.apple.Safari")},
                           {QStringLiteral("artwork"), QJsonObject{{QStringLiteral("name"), QStringLiteral("n")},
                                                                   {QStringLiteral("data"), QString()}}}}});
    QTest::addRow("non-integral radius") << QStringLiteral("allIconRadiusPercent") << QJsonValue(12.5);
    QTest::addRow("radius as text") << QStringLiteral("allIconRadiusPercent") << QJsonValue(QStringLiteral("12"));
    // The lambda is called at once and builds a theme that is complete but for its effect, so the
    // unknown effect is the cause of the refusal.
    QTest::addRow("icon theme with unknown effect") << QStringLiteral("iconTheme") << [] {
        QJsonObject theme = IconTheme().toJson();
        theme.insert(QStringLiteral("effect"), QStringLiteral("hue shift"));
        return QJsonValue(theme);
    }();
}

void TestDockThemeDetails::jsonRejections()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonObject json = defaultsJson();
    // insert overwrites the key, or adds it if it is optional; all else is at its default, so the
    // refusal is due to this value.
    json.insert(key, value);
    QVERIFY(!DockThemeDetails::fromJson(json));
}

void TestDockThemeDetails::jsonIgnoresUnknownKeysAndRanges()
{
    QJsonObject json = defaultsJson();
    json.insert(QStringLiteral("futureSetting"), QJsonObject{{QStringLiteral("x"), 1}});
    // Reading checks types and leaves ranges to valid: 500 and #nothex come through unchanged, and
    // valid then has to refuse what was read.
    json.insert(QStringLiteral("opacity"), 500);
    json.insert(QStringLiteral("tint"), QStringLiteral("#nothex"));
    json.insert(QStringLiteral("allIconRadiusPercent"), 30.0);
    std::optional<DockThemeDetails> read = DockThemeDetails::fromJson(json);
    QVERIFY(read);
    QCOMPARE(read->opacity, 500.0);
    QCOMPARE(read->tint, QStringLiteral("#nothex"));
    QCOMPARE(read->allIconRadiusPercent, std::optional<int>(30));
    QVERIFY(!read->valid());

    QVERIFY(!DockThemeDetails::fromJson(QJsonValue(QJsonArray())));
    QVERIFY(!DockThemeDetails::fromJson(QJsonValue(QStringLiteral("details"))));
}

void TestDockThemeDetails::restoreIconArtwork()
{
    TestRoot root;
    // The bundle's identifier is spelt com.apple.Notes and its colour is unlike both test
    // pictures, so the origin of an icon can be told later by one pixel.
    makeBundle(QStringLiteral("/Applications/Notes.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Notes")}}, QColor(250, 200, 0));
    const DockArtwork custom{QStringLiteral("Custom"), pngBytes(32, 32, Qt::red)};
    const DockArtwork original{QStringLiteral("Existing app icon"), pngBytes(32, 32, Qt::gray)};
    DockThemeDetails details;
    details.trashEmpty = custom;
    // The second entry is spelt in lower case and must still find the bundle. The test makes no
    // bundle for the third and fourth: the third stays because its picture is marked by name as
    // the app's own, the fourth goes because it holds a replacement.
    details.appIcons = QList<DockAppIcon>{
        DockAppIcon{QStringLiteral("com.apple.Notes"), QStringLiteral("Notes"), custom},       // no radius: dropped
        DockAppIcon{QStringLiteral("com.apple.notes"), QStringLiteral("Notes"), custom, 30},   // installed: refreshed
        DockAppIcon{QStringLiteral("com.example.Gone"), QStringLiteral("Gone"), original, 30}, // original: kept
        DockAppIcon{QStringLiteral("com.example.Lost"), QStringLiteral("Lost"), custom, 30},   // replacement: dropped
    };
    details.restoreIconArtwork();
    QVERIFY(!details.trashEmpty);
    QVERIFY(details.appIcons);
    QCOMPARE(details.appIcons->size(), 2);
    // The entry is refreshed in place: it keeps its own spelling and the radius of 30, while the
    // picture is exchanged and marked as original.
    const DockAppIcon& notes = details.appIcons->at(0);
    QCOMPARE(notes.bundleIdentifier, QStringLiteral("com.apple.notes"));
    QCOMPARE(notes.cornerRadiusPercent, std::optional(30));
    QCOMPARE(notes.usesOriginalArtwork, std::optional(true));
    QCOMPARE(notes.artwork.name, QStringLiteral("Existing app icon"));
    const std::optional<QImage> image = ImageCodec::decode(notes.artwork.data, ImageCodec::Orientation::stored);
    QVERIFY(image);
    // The replaced picture was 32 by 32, so a pixel at 192, 192 exists only in a larger image, and
    // its colour is that of the bundle.
    QCOMPARE(image->pixelColor(192, 192), QColor(250, 200, 0));
    QCOMPARE(details.appIcons->at(1).bundleIdentifier, QStringLiteral("com.example.Gone"));

    // An empty list isn't turned into an absent one here either.
    DockThemeDetails empty;
    empty.appIcons = QList<DockAppIcon>();
    empty.restoreIconArtwork();
    QCOMPARE(empty.appIcons, std::optional(QList<DockAppIcon>()));
}

QTEST_GUILESS_MAIN(TestDockThemeDetails)
#include "tst_DockThemeDetails.moc"
