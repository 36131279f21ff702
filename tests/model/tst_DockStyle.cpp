/*
 * Checks DockStyle as a value: its range check, the question whether it needs the patch, the
 * methods that cut a look into parts or merge two looks, and its JSON form. Many tests are pairs
 * in which a _data slot fills a table and the slot of the same name compares the method's result
 * with the row. The looks come from small builders: with applies a change to a copy, and richLook
 * sets radius, glass, layout, details and indicators together. Because results are compared as
 * whole values, a field that a method changes by mistake fails the row too.
 */
#include "model/DockStyle.h"
#include "support/Images.h"
#include "support/Looks.h"

#include <QJsonDocument>
#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(DockStyle)
Q_DECLARE_METATYPE(std::optional<DockStyle>)
Q_DECLARE_METATYPE(Glass)

char* toString(const DockStyle& style)
{
    // QCOMPARE prints both sides of a mismatch through this overload. QTest releases the result
    // with delete[], so the text is copied by qstrdup, which allocates to match; the temporary
    // byte array dies at the end of the statement.
    return qstrdup(QJsonDocument(style.toJson()).toJson(QJsonDocument::Compact).constData());
}

namespace {

// The style comes in by value, so a look passed as the base isn't altered and can serve in later
// rows. Since the result is a DockStyle again, calls can be stacked, as when settings are laid
// over the clear look.
template <class Change> DockStyle with(Change change, DockStyle style = DockStyle())
{
    change(style);
    return style;
}

DockLayout layout(int size = 64)
{
    DockLayout layout;
    layout.size = size;
    return layout;
}

DockLayout layoutWithBehavior()
{
    DockLayout layout;
    layout.size = 48;
    layout.edge = DockEdge::left;
    layout.autoHide = true;
    DockBehavior behavior;
    behavior.revealDelay = 0;
    behavior.minimizeEffect = DockBehavior::MinimizeEffect::scale;
    layout.behavior = behavior;
    return layout;
}

// With no other detail set, this look stops needing the patch once its tint is off;
// appearanceWithoutTint is expected to return nothing for it.
DockThemeDetails tintOnly()
{
    return Looks::tint(QStringLiteral("112233"), 70);
}

DockThemeDetails tintAndBorder()
{
    DockThemeDetails details = tintOnly();
    details.borderWidth = 3;
    return details;
}

// Has to remain within all limits: valid_data expects true for it, and the round trip, the split
// into standard and saved parts and both preview tests build on it.
DockStyle richLook()
{
    DockStyle style;
    style.radius = 26;
    style.glass = Glass::opaque;
    style.layout = layoutWithBehavior();
    DockThemeDetails details = tintAndBorder();
    details.artwork = pngBytes(80, 20, Qt::blue);
    details.artworkName = QStringLiteral("Sky");
    details.imageOpacity = 60;
    details.customBadge = true;
    details.hideLabels = true;
    DockAppIcon safari = Looks::safari(16);
    safari.cornerRadiusPercent = 40;
    details.appIcons = QList<DockAppIcon>{safari};
    IconTheme theme;
    theme.effect = IconTheme::Effect::tint;
    details.iconTheme = theme;
    details.trashEmpty = DockArtwork{QStringLiteral("Bin"), pngBytes(8, 8)};
    style.details = details;
    style.runningIndicators = false;
    return style;
}

// A look whose details object lacks one key.
QByteArray lookLackingDetailsKey(const char* key)
{
    // The default details are written first, so the object is complete but for the removed key.
    // Removing a key that isn't there changes nothing.
    QJsonObject details = DockThemeDetails().toJson();
    details.remove(QLatin1String(key));
    QJsonObject look{{QStringLiteral("glass"), QStringLiteral("system")}, {QStringLiteral("details"), details}};
    return QJsonDocument(look).toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data isn't run as a test;
// it is called before the slot it is named after, which then runs once per row.
class TestDockStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glassCases_data();
    void glassCases();
    void glassFromRawValueIsExact();
    void valid_data();
    void valid();
    void requiresPatch_data();
    void requiresPatch();
    void runtimeAppearances_data();
    void runtimeAppearances();
    void standardSettingsAndSavedAppearance();
    void replacingTint_data();
    void replacingTint();
    void withoutNativeTheme();
    void appliedPreview_data();
    void appliedPreview();
    void previewingBackground();
    void previewingBackgroundWithoutDetails();
    void hideGlassFalseIsNotAbsent();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonReading_data();
    void jsonReading();
    void encodedIsCompactAndOmitsAbsentFields();
    void encodedRefusesNonFiniteNumbers_data();
    void encodedRefusesNonFiniteNumbers();
};

void TestDockStyle::glassCases_data()
{
    QTest::addColumn<Glass>("glass");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("title");

    QTest::addRow("system") << Glass::system << QStringLiteral("system") << QStringLiteral("System");
    QTest::addRow("clear") << Glass::clear << QStringLiteral("clear") << QStringLiteral("More translucent");
    QTest::addRow("opaque") << Glass::opaque << QStringLiteral("opaque") << QStringLiteral("Less translucent");
}

void TestDockStyle::glassCases()
{
    QFETCH(Glass, glass);
    QFETCH(QString, raw);
    QFETCH(QString, title);
    QCOMPARE(Glasses::rawValue(glass), raw);
    QCOMPARE(Glasses::title(glass), title);
    QCOMPARE(Glasses::fromRawValue(raw), std::optional<Glass>(glass));
}

// The match is by exact text, with no trimming, no case folding and no fallback to the title.
// allCases is compared as a list, so its order counts too.
void TestDockStyle::glassFromRawValueIsExact()
{
    QCOMPARE(Glasses::allCases(), (QList<Glass>{Glass::system, Glass::clear, Glass::opaque}));
    QVERIFY(!Glasses::fromRawValue(QStringLiteral("System")));
    QVERIFY(!Glasses::fromRawValue(QStringLiteral("clear ")));
    QVERIFY(!Glasses::fromRawValue(QStringLiteral("More translucent")));
    QVERIFY(!Glasses::fromRawValue(QString()));
}

void TestDockStyle::valid_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("valid");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("plain Apple look") << DockStyle() << true;
    QTest::addRow("rich look") << richLook() << true;
    // The radius is tested on both sides of each limit: 0 and 48 pass, -1 and 49 fail.
    QTest::addRow("radius -1") << with([](DockStyle& s) { s.radius = -1; }) << false;
    QTest::addRow("radius 0") << with([](DockStyle& s) { s.radius = 0; }) << true;
    QTest::addRow("radius 48") << with([](DockStyle& s) { s.radius = 48; }) << true;
    QTest::addRow("radius 49") << with([](DockStyle& s) { s.radius = 49; }) << false;
    // The smallest int has no positive counterpart, so a check that negated the value or took its
    // absolute value would overflow here.
    QTest::addRow("radius -2147483648") << with([](DockStyle& s) { s.radius = std::numeric_limits<int>::min(); })
                                        << false;
    QTest::addRow("tile size 15") << with([](DockStyle& s) { s.layout = layout(15); }) << false;
    QTest::addRow("tile size 16") << with([](DockStyle& s) { s.layout = layout(16); }) << true;
    QTest::addRow("tile size 128") << with([](DockStyle& s) { s.layout = layout(128); }) << true;
    QTest::addRow("tile size 129") << with([](DockStyle& s) { s.layout = layout(129); }) << false;
    QTest::addRow("layout with default behaviour") << with([](DockStyle& s) {
        s.layout = layout();
        s.layout->behavior = DockBehavior();
    }) << true;
    QTest::addRow("reveal delay 3.5") << with([](DockStyle& s) {
        // The layout must be assigned before its behavior is reached: it is an optional, and going
        // through -> while it is empty is undefined. The same order holds for details in the rows
        // that follow.
        s.layout = layout();
        s.layout->behavior = DockBehavior();
        s.layout->behavior->revealDelay = 3.5;
    }) << false;
    QTest::addRow("reveal duration NaN") << with([nan](DockStyle& s) {
        s.layout = layout();
        s.layout->behavior = DockBehavior();
        // Ordered comparisons with NaN are false, so a check of the form below-minimum or
        // above-maximum would accept it; the row demands that it is refused.
        s.layout->behavior->revealDuration = nan;
    }) << false;
    QTest::addRow("tile size 15 with valid behaviour") << with([](DockStyle& s) {
        s.layout = layout(15);
        s.layout->behavior = DockBehavior();
    }) << false;
    QTest::addRow("details with a number sign in the tint") << with([](DockStyle& s) {
        s.details = DockThemeDetails();
        s.details->tint = QStringLiteral("#294C67");
    }) << false;
    QTest::addRow("details with 17 app icons") << with([](DockStyle& s) {
        QList<DockAppIcon> icons;
        // The identifiers run from app0 to app16 and differ, so it's the count of 17 that breaks
        // the rule and not a duplicate.
        for (int i = 0; i < 17; ++i)
            icons.append(DockAppIcon{QStringLiteral("com.example.app%1").arg(i), QStringLiteral("App"),
                                     DockArtwork{QStringLiteral("Icon"), pngBytes(8, 8)}});
        s.details = DockThemeDetails();
        s.details->appIcons = icons;
    }) << false;
    QTest::addRow("glass and indicators are not tested") << with([](DockStyle& s) {
        s.glass = Glass::opaque;
        s.runningIndicators = false;
    }) << true;
}

void TestDockStyle::valid()
{
    QFETCH(DockStyle, style);
    QFETCH(bool, valid);
    QCOMPARE(style.valid(), valid);
}

void TestDockStyle::requiresPatch_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("patch");

    QTest::addRow("plain Apple look") << DockStyle() << false;
    // A stored 0 is a choice, not an absence. Testing the number for truth instead of asking
    // whether the optional holds one would wrongly give false.
    QTest::addRow("radius 0") << with([](DockStyle& s) { s.radius = 0; }) << true;
    QTest::addRow("clear glass") << with([](DockStyle& s) { s.glass = Glass::clear; }) << true;
    QTest::addRow("opaque glass") << with([](DockStyle& s) { s.glass = Glass::opaque; }) << true;
    QTest::addRow("default details") << with([](DockStyle& s) { s.details = DockThemeDetails(); }) << false;
    QTest::addRow("tint") << with([](DockStyle& s) { s.details = tintOnly(); }) << true;
    // Layout and running indicators don't count: both are set here and the answer is still false.
    QTest::addRow("layout and indicators only") << with([](DockStyle& s) {
        s.layout = layoutWithBehavior();
        s.runningIndicators = false;
    }) << false;
}

void TestDockStyle::requiresPatch()
{
    QFETCH(DockStyle, style);
    QFETCH(bool, patch);
    QCOMPARE(style.requiresPatch(), patch);
}

// Each row gives two results for one style. runtimeAppearance drops layout and indicators and
// returns nothing if the rest needs no patch; appearanceWithoutTint does the same with the tint
// switched off.
void TestDockStyle::runtimeAppearances_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<std::optional<DockStyle>>("runtime");
    QTest::addColumn<std::optional<DockStyle>>("withoutTint");

    const std::optional<DockStyle> none;
    QTest::addRow("plain Apple look") << DockStyle() << none << none;
    QTest::addRow("standard settings only") << with([](DockStyle& s) {
        s.layout = layout();
        s.runningIndicators = true;
    }) << none << none;
    QTest::addRow("default details") << with([](DockStyle& s) { s.details = DockThemeDetails(); }) << none << none;

    const DockStyle clear = with([](DockStyle& s) { s.glass = Glass::clear; });
    const DockStyle clearWithSettings = with(
        [](DockStyle& s) {
            s.layout = layout();
            s.runningIndicators = false;
        },
        clear);
    QTest::addRow("clear glass with standard settings")
        << clearWithSettings << std::optional<DockStyle>(clear) << std::optional<DockStyle>(clear);

    const DockStyle tint = with([](DockStyle& s) { s.details = tintOnly(); });
    // The layout is stripped and the tint stays in the first result. Without its tint the look has
    // nothing left that needs the patch, so the second is empty.
    QTest::addRow("tint only") << with([](DockStyle& s) { s.layout = layout(); }, tint)
                               << std::optional<DockStyle>(tint) << none;

    // Only the switch goes: the colour and opacity stay, although they no longer need the helper.
    const DockStyle radiusAndTint = with([](DockStyle& s) { s.radius = 26; }, tint);
    QTest::addRow("radius and tint") << radiusAndTint << std::optional<DockStyle>(radiusAndTint)
                                     << std::optional<DockStyle>(
                                            with([](DockStyle& s) { s.details->useTint = false; }, radiusAndTint));

    const DockStyle border = with([](DockStyle& s) { s.details = tintAndBorder(); });
    QTest::addRow("tint and border") << border << std::optional<DockStyle>(border)
                                     << std::optional<DockStyle>(
                                            with([](DockStyle& s) { s.details->useTint = false; }, border));
}

void TestDockStyle::runtimeAppearances()
{
    QFETCH(DockStyle, style);
    QFETCH(std::optional<DockStyle>, runtime);
    QFETCH(std::optional<DockStyle>, withoutTint);
    QCOMPARE(style.runtimeAppearance(), runtime);
    QCOMPARE(style.appearanceWithoutTint(), withoutTint);
}

void TestDockStyle::standardSettingsAndSavedAppearance()
{
    const DockStyle look = richLook();

    // standardSettingsOnly and savedAppearance split a look in two: layout and indicators go to
    // the first, radius, glass and details to the second. A field that landed in both or in
    // neither would break one of these comparisons.
    DockStyle standard;
    standard.layout = look.layout;
    standard.runningIndicators = look.runningIndicators;
    QCOMPARE(look.standardSettingsOnly(), standard);

    DockStyle saved = look;
    saved.layout.reset();
    saved.runningIndicators.reset();
    QCOMPARE(look.savedAppearance(), saved);
    QCOMPARE(look.savedAppearance().radius, std::optional<int>(26));
    QCOMPARE(look.savedAppearance().details, look.details);
}

void TestDockStyle::replacingTint_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<DockStyle>("source");
    QTest::addColumn<DockStyle>("expected");

    const DockStyle tinted = with([](DockStyle& s) {
        s.radius = 10;
        s.glass = Glass::clear;
        s.layout = layout();
        s.runningIndicators = true;
        s.details = tintOnly();
    });
    // The tint was all that the details held, so the expected result has no details at all rather
    // than an object of defaults.
    QTest::addRow("source without details turns the tint off")
        << tinted << DockStyle() << with([](DockStyle& s) { s.details.reset(); }, tinted);

    const DockStyle bordered = with([](DockStyle& s) { s.details = tintAndBorder(); });
    // The border keeps the details alive, so the tint fields go back to their defaults one by one:
    // switch on to off, 112233 to 294C67, opacity 70 to 40. The border stays at 3.
    QTest::addRow("other details stay when the tint goes") << bordered << DockStyle()
                                                           << with(
                                                                  [](DockStyle& s) {
                                                                      s.details->useTint = false;
                                                                      s.details->tint = QStringLiteral("294C67");
                                                                      s.details->tintOpacity = 40;
                                                                  },
                                                                  bordered);

    DockStyle source;
    source.radius = 40;
    source.glass = Glass::opaque;
    source.details = Looks::tint(QStringLiteral("ABCDEF"), 12);
    source.details->borderWidth = 7;
    source.details->customBadge = true;
    // The source also carries radius 40, opaque glass, border 7 and a badge, and none of it may
    // come across. The switch isn't in the expected change because the tint is on in both.
    QTest::addRow("only the three tint fields are taken") << bordered << source
                                                          << with(
                                                                 [](DockStyle& s) {
                                                                     s.details->tint = QStringLiteral("ABCDEF");
                                                                     s.details->tintOpacity = 12;
                                                                 },
                                                                 bordered);
    QTest::addRow("look without details gains the tint")
        << DockStyle() << source << with([](DockStyle& s) { s.details = Looks::tint(QStringLiteral("ABCDEF"), 12); });
}

void TestDockStyle::replacingTint()
{
    QFETCH(DockStyle, style);
    QFETCH(DockStyle, source);
    QFETCH(DockStyle, expected);
    QCOMPARE(style.replacingTint(source), expected);
}

// What survives is the layout, the indicators and the tint; radius, glass, border and hidden
// labels go. The expected value is built from an empty style, so anything else left over shows up
// as a difference.
void TestDockStyle::withoutNativeTheme()
{
    DockStyle look;
    look.radius = 26;
    look.glass = Glass::opaque;
    look.layout = layoutWithBehavior();
    look.runningIndicators = true;
    look.details = DockThemeDetails();
    look.details->useTint = true;
    look.details->tint = QStringLiteral("336699");
    look.details->borderWidth = 2;
    look.details->hideLabels = true;

    DockStyle expected;
    expected.layout = look.layout;
    expected.runningIndicators = true;
    expected.details = DockThemeDetails();
    expected.details->useTint = true;
    expected.details->tint = QStringLiteral("336699");
    QCOMPARE(look.withoutNativeTheme(), expected);

    // With the tint off and its colour at the default, nothing worth keeping remains in the
    // details. They're expected to be absent, although the border and hidden labels are still set
    // in the input.
    look.details->useTint = false;
    look.details->tint = QStringLiteral("294C67");
    expected.details.reset();
    QCOMPARE(look.withoutNativeTheme(), expected);
}

void TestDockStyle::appliedPreview_data()
{
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("tintActive");
    QTest::addColumn<bool>("customAppearanceAvailable");
    QTest::addColumn<DockStyle>("expected");

    const DockStyle plain = with([](DockStyle& s) {
        s.radius = 12;
        s.layout = layout();
    });
    // With no details there is no switch to turn off, and the method mustn't create an object just
    // to hold one.
    QTest::addRow("no details, tint inactive") << plain << false << true << plain;
    QTest::addRow("no details, no custom appearance")
        << plain << true << false << with([](DockStyle& s) { s.layout = layout(); });

    const DockStyle tint = with([](DockStyle& s) { s.details = tintOnly(); });
    // An inactive tint turns off the switch and nothing more. The details stay in place with their
    // colour and opacity, even though what remains needs no patch.
    QTest::addRow("tint inactive keeps details at the defaults")
        << tint << false << true << with([](DockStyle& s) { s.details->useTint = false; }, tint);
    QTest::addRow("tint active") << tint << true << true << tint;

    const DockStyle rich = richLook();
    QTest::addRow("no custom appearance") << rich << true << false << rich.withoutNativeTheme();
    // Both reductions apply. The details outlast withoutNativeTheme because the tint is on in the
    // rich look, and they are kept with the switch off.
    QTest::addRow("no custom appearance, tint inactive")
        << rich << false << false << with([](DockStyle& s) { s.details->useTint = false; }, rich.withoutNativeTheme());
}

void TestDockStyle::appliedPreview()
{
    QFETCH(DockStyle, style);
    QFETCH(bool, tintActive);
    QFETCH(bool, customAppearanceAvailable);
    QFETCH(DockStyle, expected);
    QCOMPARE(style.appliedPreview(tintActive, customAppearanceAvailable), expected);
}

void TestDockStyle::previewingBackground()
{
    const DockStyle look = richLook();
    DockStyle source;
    source.glass = Glass::clear;
    source.runningIndicators = true;
    source.layout = layout(100);
    source.details = DockThemeDetails();
    source.details->opacity = 30;
    source.details->separator = 0;
    source.details->badgeColor = QStringLiteral("000000");

    DockStyle expected = look;
    // The source has no radius, and that absence is copied: the look's own 26 must not survive.
    expected.radius.reset();
    expected.glass = Glass::clear;
    // The details are reset before the two values are set, as the reset also covers opacity and
    // separator and would undo them. The icon settings stay those of the look, so the source's
    // badge colour 000000 isn't expected.
    expected.details->restoreDockAppearance();
    expected.details->opacity = 30;
    expected.details->separator = 0;
    QCOMPARE(look.previewingBackground(source), expected);
}

void TestDockStyle::previewingBackgroundWithoutDetails()
{
    DockStyle look;
    look.radius = 5;
    look.layout = layout(32);
    DockStyle source;
    source.radius = 20;
    source.glass = Glass::opaque;
    source.runningIndicators = false;

    DockStyle expected;
    expected.radius = 20;
    expected.glass = Glass::opaque;
    expected.layout = layout(32);
    // Neither look has details, yet the result is expected to hold a default object and not an
    // empty optional. Layout comes from the look, and the source's indicators setting isn't taken.
    expected.details = DockThemeDetails();
    QCOMPARE(look.previewingBackground(source), expected);
}

// hideGlass has three states. False and absent act alike in valid, requiresPatch and
// runtimeAppearance, but they differ in equality and in the encoded bytes, so a stored false must
// not be dropped when writing.
void TestDockStyle::hideGlassFalseIsNotAbsent()
{
    const DockStyle absent = with([](DockStyle& s) { s.details = DockThemeDetails(); });
    const DockStyle shown = with([](DockStyle& s) { s.details->hideGlass = false; }, absent);

    QCOMPARE(shown.valid(), absent.valid());
    QCOMPARE(shown.requiresPatch(), absent.requiresPatch());
    QCOMPARE(shown.runtimeAppearance(), std::optional<DockStyle>());
    QVERIFY(shown != absent);
    QVERIFY(shown.encoded() != absent.encoded());
    QCOMPARE(DockStyle::decode(*shown.encoded()), std::optional<DockStyle>(shown));
    QCOMPARE(DockStyle::decode(*absent.encoded()), std::optional<DockStyle>(absent));
}

void TestDockStyle::jsonRoundTrip_data()
{
    QTest::addColumn<DockStyle>("style");

    QTest::addRow("plain Apple look") << DockStyle();
    QTest::addRow("sharp") << with([](DockStyle& s) {
        s.radius = 0;
        s.glass = Glass::clear;
    });
    QTest::addRow("rich look") << richLook();
    // Writing and reading don't check ranges: this look would fail valid, yet has to come back
    // unchanged.
    QTest::addRow("out-of-range values") << with([](DockStyle& s) {
        s.radius = -7;
        s.layout = layout(400);
        s.details = DockThemeDetails();
        s.details->opacity = 1e6;
    });
}

void TestDockStyle::jsonRoundTrip()
{
    QFETCH(DockStyle, style);
    QCOMPARE(DockStyle::fromJson(style.toJson()), std::optional<DockStyle>(style));
    const std::optional<QByteArray> bytes = style.encoded();
    QVERIFY(bytes);
    QCOMPARE(DockStyle::decode(*bytes), std::optional<DockStyle>(style));
}

void TestDockStyle::jsonReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<DockStyle>>("expected");

    // An empty optional is how decode reports text it can't use; it isn't the same as a default
    // style, which the apple rows expect.
    const std::optional<DockStyle> unreadable;
    const std::optional<DockStyle> apple = DockStyle();
    QTest::addRow("glass alone") << QByteArray(R"({"glass":"system"})") << apple;
    QTest::addRow("sharp") << QByteArray(R"({"glass":"clear","radius":0})")
                           << std::optional<DockStyle>(with([](DockStyle& s) {
                                  s.radius = 0;
                                  s.glass = Glass::clear;
                              }));
    QTest::addRow("null radius") << QByteArray(R"({"glass":"system","radius":null})") << apple;
    QTest::addRow("all optionals null")
        << QByteArray(R"({"glass":"system","radius":null,"layout":null,"details":null,"runningIndicators":null})")
        << apple;
    QTest::addRow("unknown keys are ignored")
        << QByteArray(R"({"glass":"system","name":"Mine","future":{"a":[1]}})") << apple;
    // JSON has one number type, so 30.0 is the integer 30. A value with a fraction, such as 12.5
    // further down, is refused and not rounded.
    QTest::addRow("radius written as 30.0") << QByteArray(R"({"glass":"system","radius":30.0})")
                                            << std::optional<DockStyle>(with([](DockStyle& s) { s.radius = 30; }));
    QTest::addRow("radius out of range is read") << QByteArray(R"({"glass":"system","radius":-5})")
                                                 << std::optional<DockStyle>(with([](DockStyle& s) { s.radius = -5; }));
    // 3e9 is above the largest int, 2147483647. Converting such a double directly is undefined, so
    // the value is held at the limit; valid can then refuse it as out of range.
    QTest::addRow("radius beyond the integers is held at the largest integer")
        << QByteArray(R"({"glass":"system","radius":3e9})")
        << std::optional<DockStyle>(with([](DockStyle& s) { s.radius = std::numeric_limits<int>::max(); }));
    QTest::addRow("radius below the integers is held at the smallest integer")
        << QByteArray(R"({"glass":"system","radius":-1e300})")
        << std::optional<DockStyle>(with([](DockStyle& s) { s.radius = std::numeric_limits<int>::min(); }));
    // The default details are written without imageOpacity, since it's optional, so this text
    // equals that of the defaults and reads back as such. The rows for tint and hideLabels show
    // the opposite for required keys.
    QTest::addRow("details lacking imageOpacity")
        << lookLackingDetailsKey("imageOpacity")
        << std::optional<DockStyle>(with([](DockStyle& s) { s.details = DockThemeDetails(); }));

    QTest::addRow("empty object") << QByteArray("{}") << unreadable;
    QTest::addRow("missing glass") << QByteArray(R"({"radius":4})") << unreadable;
    // Null stands for absence in the optional keys, but glass is required, so null is refused
    // there.
    QTest::addRow("null glass") << QByteArray(R"({"glass":null})") << unreadable;
    QTest::addRow("glass in capitals") << QByteArray(R"({"glass":"System"})") << unreadable;
    QTest::addRow("glass title") << QByteArray(R"({"glass":"More translucent"})") << unreadable;
    QTest::addRow("glass as number") << QByteArray(R"({"glass":1})") << unreadable;
    QTest::addRow("non-integral radius") << QByteArray(R"({"glass":"system","radius":12.5})") << unreadable;
    QTest::addRow("radius as text") << QByteArray(R"({"glass":"system","radius":"12"})") << unreadable;
    QTest::addRow("radius as Boolean") << QByteArray(R"({"glass":"system","radius":true})") << unreadable;
    QTest::addRow("layout as text") << QByteArray(R"({"glass":"system","layout":"big"})") << unreadable;
    QTest::addRow("details as array") << QByteArray(R"({"glass":"system","details":[]})") << unreadable;
    QTest::addRow("indicators as text") << QByteArray(R"({"glass":"system","runningIndicators":"yes"})") << unreadable;
    QTest::addRow("details lacking tint") << lookLackingDetailsKey("tint") << unreadable;
    QTest::addRow("details lacking hideLabels") << lookLackingDetailsKey("hideLabels") << unreadable;
    QTest::addRow("top-level array") << QByteArray(R"([{"glass":"system"}])") << unreadable;
    QTest::addRow("top-level null") << QByteArray("null") << unreadable;
    QTest::addRow("truncated") << QByteArray(R"({"glass":"sys)") << unreadable;
    QTest::addRow("no bytes") << QByteArray() << unreadable;
}

void TestDockStyle::jsonReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<DockStyle>, expected);
    QCOMPARE(DockStyle::decode(bytes), expected);
}

void TestDockStyle::encodedIsCompactAndOmitsAbsentFields()
{
    // The exact bytes are compared: an absent field leaves out its key and isn't written as null.
    QCOMPARE(DockStyle().encoded(), std::optional<QByteArray>(QByteArrayLiteral(R"({"glass":"system"})")));

    const std::optional<QByteArray> bytes = richLook().encoded();
    QVERIFY(bytes);
    QVERIFY(!bytes->contains('\n'));
    QVERIFY(!bytes->contains("null"));
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    QCOMPARE(object.value(QLatin1String("radius")), QJsonValue(26));
    QCOMPARE(object.value(QLatin1String("glass")), QJsonValue(QStringLiteral("opaque")));
    QCOMPARE(object.value(QLatin1String("runningIndicators")), QJsonValue(false));
    QVERIFY(object.value(QLatin1String("layout")).isObject());
    QVERIFY(object.value(QLatin1String("details")).isObject());
}

void TestDockStyle::encodedRefusesNonFiniteNumbers_data()
{
    QTest::addColumn<DockStyle>("style");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // JSON has no notation for NaN or infinity, and QJsonDocument writes null in their place, so
    // encoded has to refuse such a style before the value is lost.
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::addRow("opacity NaN") << with([nan](DockStyle& s) {
        s.details = DockThemeDetails();
        s.details->opacity = nan;
    });
    QTest::addRow("tint opacity infinite") << with([infinity](DockStyle& s) {
        s.details = DockThemeDetails();
        s.details->tintOpacity = infinity;
    });
    QTest::addRow("image opacity -infinity") << with([infinity](DockStyle& s) {
        s.details = DockThemeDetails();
        s.details->imageOpacity = -infinity;
    });
    QTest::addRow("reveal delay NaN") << with([nan](DockStyle& s) {
        s.layout = layout();
        s.layout->behavior = DockBehavior();
        s.layout->behavior->revealDelay = nan;
    });
    // The number sits two levels down, in the icon theme within the details, so looking at the
    // style's own fields isn't enough.
    QTest::addRow("icon theme hue NaN") << with([nan](DockStyle& s) {
        s.details = DockThemeDetails();
        s.details->iconTheme = IconTheme();
        s.details->iconTheme->hue = nan;
    });
}

void TestDockStyle::encodedRefusesNonFiniteNumbers()
{
    QFETCH(DockStyle, style);
    // Being invalid isn't what makes encoded fail: the round-trip table holds an invalid look with
    // finite numbers that is encoded.
    QVERIFY(!style.valid());
    QCOMPARE(style.encoded(), std::optional<QByteArray>());
}

QTEST_GUILESS_MAIN(TestDockStyle)
#include "tst_DockStyle.moc"
