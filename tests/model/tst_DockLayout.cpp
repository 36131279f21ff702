/*
 * Pins down how Dock settings travel between preference files, the DockLayout and DockBehavior
 * values, and JSON. The reader tests write a preference file into a fresh TestRoot and compare
 * what current() makes of it, while the writer tests look at preferences() and toJson() and feed
 * the results back in. Reading preferences is lenient: wrong types fall back to defaults and
 * numbers are pulled into range. Decoding JSON is strict about types and required keys but leaves
 * ranges to valid(). Layout and behaviour are read separately, so a full round trip through
 * preferences needs both current() calls.
 */
#include "../support/TestRoot.h"
#include "model/DockLayout.h"
#include "model/Json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

const QString dock = QStringLiteral("com.apple.dock");
// NaN is unequal even to itself, so it can serve as an input here but never as an expected value.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Starts from the defaults so that a row states only what it changes. It takes a plain function
// pointer, so the lambdas passed in may not capture; they can still use notANumber and infinity
// because those are namespace-scope constants.
DockBehavior changedBehavior(void (*change)(DockBehavior&))
{
    DockBehavior behavior = DockBehavior::defaults();
    change(behavior);
    return behavior;
}

// Malformed text gives an empty object without any error, so a typing mistake in a literal shows
// up only as a puzzling failure later.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Holds the ten keys that a behaviour needs in JSON, with the values of DockBehavior::defaults().
// jsonForms compares against it, so a changed default or a new field must be entered here as well.
const char* const fullBehavior = R"({"magnificationSize":96,"revealDelay":0.5,"revealDuration":0.5,"indicators":true,
    "recents":true,"animateLaunch":true,"minimizeIntoApp":false,"minimizeEffect":"genie","runningOnly":false,
    "highlightStacks":false})";

} // namespace

// Slots run in the order they are declared, but none relies on an earlier one: each test that
// touches preferences creates its own TestRoot.
class TestDockLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edges();
    void keyLists();

    void readersWithoutPreferences_data();
    void readersWithoutPreferences();
    void layoutReader_data();
    void layoutReader();
    void behaviorReader_data();
    void behaviorReader();
    void rawRead();

    void preferencesDictionaries();
    void preferencesReadBack();

    void behaviorValidity_data();
    void behaviorValidity();

    void jsonForms();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonRejections_data();
    void jsonRejections();
    void decodingAppliesNoRanges();
};

void TestDockLayout::edges()
{
    QCOMPARE(DockEdges::allCases(), (QList<DockEdge>{DockEdge::left, DockEdge::bottom, DockEdge::right}));
    QStringList raw;
    QStringList labels;
    for (DockEdge edge : DockEdges::allCases()) {
        raw << DockEdges::rawValue(edge);
        labels << DockEdges::label(edge);
        // Each raw value must lead back to its own edge, which would fail if two edges shared a
        // string.
        QVERIFY(DockEdges::fromRawValue(DockEdges::rawValue(edge)) == edge);
    }
    QCOMPARE(raw, (QStringList{QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right")}));
    QCOMPARE(labels, (QStringList{QStringLiteral("Left"), QStringLiteral("Bottom"), QStringLiteral("Right")}));
    // "Left" is the label, not the raw value. The lookup is exact about case, so text shown to the
    // user cannot be stored in its place.
    QVERIFY(!DockEdges::fromRawValue(QStringLiteral("Left")));
    QVERIFY(!DockEdges::fromRawValue(QStringLiteral("top")));
    QVERIFY(!DockEdges::fromRawValue(QString()));

    QVERIFY(DockBehavior::effectFromRawValue(QStringLiteral("genie")) == DockBehavior::MinimizeEffect::genie);
    QVERIFY(DockBehavior::effectFromRawValue(QStringLiteral("scale")) == DockBehavior::MinimizeEffect::scale);
    // The lookup itself reports an unknown effect as nothing. The preference reader turns that
    // into genie, while JSON decoding refuses it.
    QVERIFY(!DockBehavior::effectFromRawValue(QStringLiteral("suck")));
    QCOMPARE(DockBehavior::rawValue(DockBehavior::MinimizeEffect::scale), QStringLiteral("scale"));
}

void TestDockLayout::keyLists()
{
    QCOMPARE(DockLayout::domain(), QStringLiteral("com.apple.dock"));
    QCOMPARE(DockLayout::keys(), (QStringList{QStringLiteral("tilesize"), QStringLiteral("orientation"),
                                              QStringLiteral("autohide"), QStringLiteral("magnification")}));
    // The four layout keys come first and the ten behaviour keys follow. The order counts, because
    // string lists are compared position by position and mid(4) below takes everything from
    // largesize onwards as the behaviour keys.
    const QStringList reset = {
        QStringLiteral("tilesize"),
        QStringLiteral("orientation"),
        QStringLiteral("autohide"),
        QStringLiteral("magnification"),
        QStringLiteral("largesize"),
        QStringLiteral("autohide-delay"),
        QStringLiteral("autohide-time-modifier"),
        QStringLiteral("show-process-indicators"),
        QStringLiteral("show-recents"),
        QStringLiteral("launchanim"),
        QStringLiteral("minimize-to-application"),
        QStringLiteral("mineffect"),
        QStringLiteral("static-only"),
        QStringLiteral("mouse-over-hilite-stack"),
    };
    QCOMPARE(DockLayout::resetKeys(), reset);
    QCOMPARE(DockBehavior::keys(), reset.mid(4));
}

void TestDockLayout::readersWithoutPreferences_data()
{
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<QVariantMap>("values");
    QTest::addRow("no preference file") << false << QVariantMap();
    QTest::addRow("empty preference file") << true << QVariantMap();
    // Key names are case-sensitive: "TileSize" with 20 must not be taken for tilesize, so the size
    // stays at 64.
    QTest::addRow("only keys of other settings") << true
                                                 << QVariantMap{{QStringLiteral("persistent-apps"), QVariantList()},
                                                                {QStringLiteral("TileSize"), 20},
                                                                {QStringLiteral("mod-count"), 7}};
}

void TestDockLayout::readersWithoutPreferences()
{
    QFETCH(bool, writeFile);
    QFETCH(QVariantMap, values);
    TestRoot root;
    // A missing file and an empty one are separate cases, so the first row writes nothing at all.
    // Both must end at the same defaults.
    if (writeFile)
        root.writePreferences(dock, values);

    const DockLayout layout = DockLayout::current();
    QCOMPARE(layout.size, 64);
    QCOMPARE(layout.edge, DockEdge::bottom);
    QCOMPARE(layout.autoHide, false);
    QCOMPARE(layout.magnify, false);
    // The layout reader never fills in the behaviour, even though the behaviour reader on its own
    // gives a complete set of defaults from the same file.
    QVERIFY(!layout.behavior);
    QVERIFY(layout == DockLayout::defaults());
    QVERIFY(DockBehavior::current() == DockBehavior::defaults());
}

void TestDockLayout::layoutReader_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<DockLayout>("expected");

    // Builds the expected layout from a default one, so the other three settings of each row are
    // checked to have stayed at their defaults.
    const auto size = [](int value) {
        DockLayout layout;
        layout.size = value;
        return layout;
    };
    const auto tilesize = [](const QVariant& value) {
        return QVariantMap{{QStringLiteral("tilesize"), value}};
    };
    QTest::addRow("tilesize 48") << tilesize(48) << size(48);
    // The fraction is cut off, not rounded: 47.9 becomes 47, where rounding would give 48.
    QTest::addRow("tilesize double 47.9 is truncated") << tilesize(47.9) << size(47);
    QTest::addRow("tilesize 10 is raised to 16") << tilesize(10) << size(16);
    QTest::addRow("tilesize 15.9 is raised to 16") << tilesize(15.9) << size(16);
    QTest::addRow("tilesize 300 is lowered to 128") << tilesize(300) << size(128);
    QTest::addRow("tilesize 128.9 stays 128") << tilesize(128.9) << size(128);
    // Converting a double outside the range of int is undefined in C++, so these rows depend on
    // the value being limited to 16 to 128 before it becomes an integer. The infinities follow the
    // same path to the nearer bound.
    QTest::addRow("tilesize 1e308") << tilesize(1e308) << size(128);
    QTest::addRow("tilesize -1e308") << tilesize(-1e308) << size(16);
    QTest::addRow("tilesize infinity") << tilesize(infinity) << size(128);
    QTest::addRow("tilesize minus infinity") << tilesize(-infinity) << size(16);
    // NaN is a number by type, so it does not fall back to the default of 64. It has to end at 16,
    // which a limit built from plain comparisons gives only if they are arranged for it, since
    // each ordered comparison with NaN is false.
    QTest::addRow("tilesize NaN ends at the lower bound") << tilesize(notANumber) << size(16);
    // The low 32 bits of 2 to the power of 62 are all zero. Narrowing to int first would typically
    // give 0 and then 16, so the expected 128 shows that the limit is applied to the wide value.
    QTest::addRow("tilesize huge integer") << tilesize(qlonglong(1) << 62) << size(128);
    QTest::addRow("tilesize negative integer") << tilesize(-1) << size(16);
    // A Boolean counts as a number here, so true becomes 1 and is raised to 16 instead of falling
    // back to 64.
    QTest::addRow("tilesize Boolean true is the number 1") << tilesize(true) << size(16);
    // Text is not parsed: "48" gives the default of 64, not 48. The data and array rows hold the
    // same 48 to show that nothing is unpacked from them either.
    QTest::addRow("tilesize string") << tilesize(QStringLiteral("48")) << size(64);
    QTest::addRow("tilesize data") << tilesize(QByteArray("48")) << size(64);
    QTest::addRow("tilesize array") << tilesize(QVariantList{48}) << size(64);

    const auto edge = [](DockEdge value) {
        DockLayout layout;
        layout.edge = value;
        return layout;
    };
    const auto orientation = [](const QVariant& value) {
        return QVariantMap{{QStringLiteral("orientation"), value}};
    };
    QTest::addRow("orientation left") << orientation(QStringLiteral("left")) << edge(DockEdge::left);
    QTest::addRow("orientation right") << orientation(QStringLiteral("right")) << edge(DockEdge::right);
    QTest::addRow("orientation bottom") << orientation(QStringLiteral("bottom")) << edge(DockEdge::bottom);
    // An orientation that names no edge falls back to bottom without an error. The number row
    // shows that 1 is not used as an index into the edges.
    QTest::addRow("orientation in capitals") << orientation(QStringLiteral("Left")) << edge(DockEdge::bottom);
    QTest::addRow("orientation top names no edge") << orientation(QStringLiteral("top")) << edge(DockEdge::bottom);
    QTest::addRow("orientation as a number") << orientation(1) << edge(DockEdge::bottom);

    const auto flags = [](bool autoHide, bool magnify) {
        DockLayout layout;
        layout.autoHide = autoHide;
        layout.magnify = magnify;
        return layout;
    };
    const auto pair = [](const QVariant& autohide, const QVariant& magnification) {
        return QVariantMap{{QStringLiteral("autohide"), autohide}, {QStringLiteral("magnification"), magnification}};
    };
    // A flag is true for each number other than zero, so -1 and 2.5 count as true and 0.0 as
    // false. Other types are ignored, even strings such as "YES" and "1" that look like a yes.
    QTest::addRow("flags as Booleans") << pair(true, true) << flags(true, true);
    QTest::addRow("flags as integers 1 and 0") << pair(1, 0) << flags(true, false);
    QTest::addRow("flags as reals 0.0 and 2.5") << pair(0.0, 2.5) << flags(false, true);
    QTest::addRow("flag -1 is non-zero") << pair(-1, false) << flags(true, false);
    QTest::addRow("flags as strings fall back to false")
        << pair(QStringLiteral("YES"), QStringLiteral("1")) << flags(false, false);
    // Only the first value is a date; the second is an empty dictionary. Neither is a number, so
    // both flags stay false.
    QTest::addRow("flags as dates fall back to false")
        << pair(QDateTime::currentDateTimeUtc(), QVariantMap()) << flags(false, false);

    QVariantMap everything = {
        {QStringLiteral("tilesize"), 36.0}, {QStringLiteral("orientation"), QStringLiteral("right")},
        {QStringLiteral("autohide"), true}, {QStringLiteral("magnification"), true},
        {QStringLiteral("largesize"), 100}, {QStringLiteral("mineffect"), QStringLiteral("scale")},
    };
    // The file also holds largesize and mineffect, yet the expected behaviour is empty. The values
    // are given in field order: size, edge, autoHide, magnify, behavior.
    QTest::addRow("all four keys, behaviour keys ignored")
        << everything << DockLayout{36, DockEdge::right, true, true, std::nullopt};
}

void TestDockLayout::layoutReader()
{
    QFETCH(QVariantMap, values);
    QFETCH(DockLayout, expected);
    TestRoot root;
    root.writePreferences(dock, values);

    const DockLayout layout = DockLayout::current();
    QCOMPARE(layout.size, expected.size);
    QCOMPARE(layout.edge, expected.edge);
    QCOMPARE(layout.autoHide, expected.autoHide);
    QCOMPARE(layout.magnify, expected.magnify);
    QVERIFY(!layout.behavior);
}

void TestDockLayout::behaviorReader_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<DockBehavior>("expected");

    // Writes a file with a single key, so the expected value differs from the defaults in at most
    // one field and a key that leaks into another field is noticed.
    const auto one = [](const char* key, const QVariant& value) {
        return QVariantMap{{QLatin1String(key), value}};
    };
    // clang-format off
    QTest::addRow("largesize 64") << one("largesize", 64) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 64; });
    QTest::addRow("largesize 200 is lowered to 128") << one("largesize", 200) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 128; });
    QTest::addRow("largesize 10 is raised to 16") << one("largesize", 10) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 16; });
    // Unlike tilesize, this size stays a double, so 72.25 keeps its fraction. The limits are the
    // same 16 and 128.
    QTest::addRow("largesize keeps its fraction") << one("largesize", 72.25) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 72.25; });
    QTest::addRow("largesize 1e308") << one("largesize", 1e308) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 128; });
    QTest::addRow("largesize NaN ends at the lower bound") << one("largesize", notANumber) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 16; });
    QTest::addRow("largesize minus infinity") << one("largesize", -infinity) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 16; });
    QTest::addRow("largesize Boolean true is 1") << one("largesize", true) << changedBehavior([](DockBehavior& b) { b.magnificationSize = 16; });
    // A string is not read as a number, so the size stays at the default of 96 instead of becoming
    // 64.
    QTest::addRow("largesize string keeps the default") << one("largesize", QStringLiteral("64")) << DockBehavior::defaults();
    QTest::addRow("autohide-delay 1.25") << one("autohide-delay", 1.25) << changedBehavior([](DockBehavior& b) { b.revealDelay = 1.25; });
    // The delay is held between 0 and 3 seconds' worth of value, so -1 becomes 0 and 5 becomes 3,
    // where a wrong type would leave the default of 0.5.
    QTest::addRow("autohide-delay -1 is raised to 0") << one("autohide-delay", -1) << changedBehavior([](DockBehavior& b) { b.revealDelay = 0; });
    QTest::addRow("autohide-delay 5 is lowered to 3") << one("autohide-delay", 5) << changedBehavior([](DockBehavior& b) { b.revealDelay = 3; });
    QTest::addRow("autohide-delay infinity") << one("autohide-delay", infinity) << changedBehavior([](DockBehavior& b) { b.revealDelay = 3; });
    QTest::addRow("autohide-delay NaN") << one("autohide-delay", notANumber) << changedBehavior([](DockBehavior& b) { b.revealDelay = 0; });
    // false counts as the number 0. The default is 0.5, so a result of 0 proves that the value was
    // read and not ignored.
    QTest::addRow("autohide-delay Boolean false is 0") << one("autohide-delay", false) << changedBehavior([](DockBehavior& b) { b.revealDelay = 0; });
    QTest::addRow("autohide-time-modifier string keeps 0.5") << one("autohide-time-modifier", QStringLiteral("2")) << DockBehavior::defaults();
    QTest::addRow("autohide-time-modifier data keeps 0.5") << one("autohide-time-modifier", QByteArray("2")) << DockBehavior::defaults();
    QTest::addRow("autohide-time-modifier -1e308") << one("autohide-time-modifier", -1e308) << changedBehavior([](DockBehavior& b) { b.revealDuration = 0; });
    // Recents are on by default, so only a zero that is really read can turn them off. The string
    // "NO" in the next row leaves them on.
    QTest::addRow("show-recents 0 is false") << one("show-recents", 0) << changedBehavior([](DockBehavior& b) { b.recents = false; });
    QTest::addRow("show-recents string keeps true") << one("show-recents", QStringLiteral("NO")) << DockBehavior::defaults();
    QTest::addRow("show-process-indicators false") << one("show-process-indicators", false) << changedBehavior([](DockBehavior& b) { b.indicators = false; });
    QTest::addRow("launchanim 0.0 is false") << one("launchanim", 0.0) << changedBehavior([](DockBehavior& b) { b.animateLaunch = false; });
    // The test is for non-zero on the number as it stands. Cutting 0.5 to an integer first would
    // give 0 and turn the flag off.
    QTest::addRow("minimize-to-application 0.5 is true") << one("minimize-to-application", 0.5) << changedBehavior([](DockBehavior& b) { b.minimizeIntoApp = true; });
    // This reader accepts a number for static-only. DockIconItem::current() does not: there, the
    // number 1 leaves running only switched off, so the two must not be made to share a conversion
    // without thought.
    QTest::addRow("static-only 2 is true") << one("static-only", 2) << changedBehavior([](DockBehavior& b) { b.runningOnly = true; });
    QTest::addRow("static-only array keeps false") << one("static-only", QVariantList{true}) << DockBehavior::defaults();
    QTest::addRow("mouse-over-hilite-stack true") << one("mouse-over-hilite-stack", true) << changedBehavior([](DockBehavior& b) { b.highlightStacks = true; });
    QTest::addRow("mineffect scale") << one("mineffect", QStringLiteral("scale")) << changedBehavior([](DockBehavior& b) { b.minimizeEffect = DockBehavior::MinimizeEffect::scale; });
    QTest::addRow("mineffect genie") << one("mineffect", QStringLiteral("genie")) << DockBehavior::defaults();
    // Only the exact string "scale" selects scale. Unknown names, other capitals and numbers read
    // as genie, which is also the default.
    QTest::addRow("mineffect suck reads as genie") << one("mineffect", QStringLiteral("suck")) << DockBehavior::defaults();
    QTest::addRow("mineffect Scale in capitals reads as genie") << one("mineffect", QStringLiteral("Scale")) << DockBehavior::defaults();
    QTest::addRow("mineffect number reads as genie") << one("mineffect", 1) << DockBehavior::defaults();
    // clang-format on

    const QVariantMap all = {
        {QStringLiteral("largesize"), 100.5},
        {QStringLiteral("autohide-delay"), 0},
        {QStringLiteral("autohide-time-modifier"), 2.0},
        {QStringLiteral("show-process-indicators"), false},
        {QStringLiteral("show-recents"), false},
        {QStringLiteral("launchanim"), false},
        {QStringLiteral("minimize-to-application"), true},
        {QStringLiteral("mineffect"), QStringLiteral("scale")},
        {QStringLiteral("static-only"), true},
        {QStringLiteral("mouse-over-hilite-stack"), true},
    };
    // Each of the ten values differs from its default, so a key that is skipped makes the row
    // fail. The initializer follows the field order of DockBehavior, and swapping two fields of
    // the same type there would still compile while changing what this row means.
    QTest::addRow("all ten keys") << all << DockBehavior{100.5, 0,     2.0,  false,
                                                         false, false, true, DockBehavior::MinimizeEffect::scale,
                                                         true,  true};
}

void TestDockLayout::behaviorReader()
{
    QFETCH(QVariantMap, values);
    QFETCH(DockBehavior, expected);
    TestRoot root;
    root.writePreferences(dock, values);

    const DockBehavior behavior = DockBehavior::current();
    // The three numbers are compared one by one so that a failure shows which is wrong and by how
    // much. The comparison of the whole value then covers the flags and the effect.
    QCOMPARE(behavior.magnificationSize, expected.magnificationSize);
    QCOMPARE(behavior.revealDelay, expected.revealDelay);
    QCOMPARE(behavior.revealDuration, expected.revealDuration);
    QVERIFY(behavior == expected);
}

void TestDockLayout::rawRead()
{
    TestRoot root;
    root.writePreferences(dock, {{QStringLiteral("tilesize"), 47.5},
                                 {QStringLiteral("show-recents"), false},
                                 {QStringLiteral("persistent-apps"), QVariantList{QStringLiteral("a")}}});
    // The raw read applies neither limits nor truncation: 47.5 comes back as it was written, while
    // the layout reader would make it 47.
    QCOMPARE(DockLayout::read(QStringLiteral("tilesize")), QVariant(47.5));
    const QVariant recents = DockLayout::read(QStringLiteral("show-recents"));
    // The type is checked first because toBool() on an invalid variant is false too, so the value
    // alone could not tell a stored false from a missing key.
    QCOMPARE(recents.typeId(), QMetaType::Bool);
    QCOMPARE(recents.toBool(), false);
    QCOMPARE(DockLayout::read(QStringLiteral("persistent-apps")).toList().size(), 1);
    // An absent key gives an invalid variant, not a default. Choosing the default is left to the
    // callers.
    QVERIFY(!DockLayout::read(QStringLiteral("orientation")).isValid());
}

void TestDockLayout::preferencesDictionaries()
{
    DockLayout layout{48, DockEdge::left, true, false, std::nullopt};
    QVariantMap values = layout.preferences();
    // Without a behaviour only the four layout keys are produced, so writing this dictionary says
    // nothing about the other ten settings.
    QCOMPARE(values.size(), 4);
    QCOMPARE(values.value(QStringLiteral("tilesize")).typeId(), QMetaType::Double);
    QCOMPARE(values.value(QStringLiteral("tilesize")).toDouble(), 48.0);
    QCOMPARE(values.value(QStringLiteral("orientation")), QVariant(QStringLiteral("left")));
    QCOMPARE(values.value(QStringLiteral("autohide")), QVariant(true));
    QCOMPARE(values.value(QStringLiteral("magnification")), QVariant(false));

    layout.behavior = changedBehavior([](DockBehavior& b) {
        b.magnificationSize = 80;
        b.minimizeEffect = DockBehavior::MinimizeEffect::scale;
        b.recents = false;
    });
    values = layout.preferences();
    // Four layout keys and ten behaviour keys make 14. Having a behaviour adds all ten, including
    // those still at their defaults, such as autohide-delay at 0.5 below.
    QCOMPARE(values.size(), 14);
    QStringList keys = values.keys();
    // resetKeys() comes in its own fixed order and the map's keys in alphabetical order, so both
    // are sorted and only the membership is compared. A key that is written but missing from the
    // reset list would fail here.
    QStringList expectedKeys = DockLayout::resetKeys();
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(values.value(QStringLiteral("largesize")).typeId(), QMetaType::Double);
    QCOMPARE(values.value(QStringLiteral("largesize")).toDouble(), 80.0);
    QCOMPARE(values.value(QStringLiteral("autohide-delay")), QVariant(0.5));
    QCOMPARE(values.value(QStringLiteral("mineffect")), QVariant(QStringLiteral("scale")));
    QCOMPARE(values.value(QStringLiteral("show-recents")).typeId(), QMetaType::Bool);
    QCOMPARE(values.value(QStringLiteral("show-recents")).toBool(), false);
    QCOMPARE(values.value(QStringLiteral("static-only")), QVariant(false));
    QCOMPARE(layout.behavior->preferences().size(), 10);
}

// What the readers make of the dictionaries once they are in a real preference file.
void TestDockLayout::preferencesReadBack()
{
    TestRoot root;
    // The numbers lie inside the permitted ranges, so the readers' limits leave them alone, and
    // 112.5, 0.25 and 1.5 have exact binary forms.
    const DockBehavior behavior{112.5, 0.25, 1.5, false, false, true, true, DockBehavior::MinimizeEffect::scale,
                                true,  true};
    const DockLayout layout{100, DockEdge::right, true, true, behavior};
    root.writePreferences(dock, layout.preferences());
    DockLayout read = DockLayout::current();
    QVERIFY(!read.behavior);
    // The comparison with the original can succeed only once the behaviour has been read
    // separately and put into the layout.
    read.behavior = DockBehavior::current();
    QVERIFY(read == layout);
}

void TestDockLayout::behaviorValidity_data()
{
    QTest::addColumn<DockBehavior>("behavior");
    QTest::addColumn<bool>("valid");
    // clang-format off
    QTest::addRow("defaults") << DockBehavior::defaults() << true;
    // The bounds themselves are allowed: 16 for the size, 3 for the delay and 0 for the duration
    // are all checked in this one row.
    QTest::addRow("magnification 16 and 128 bounds") << changedBehavior([](DockBehavior& b) { b.magnificationSize = 16; b.revealDelay = 3; b.revealDuration = 0; }) << true;
    QTest::addRow("magnification 128") << changedBehavior([](DockBehavior& b) { b.magnificationSize = 128; }) << true;
    // Validity refuses what the preference reader would repair: 15.99 is invalid here, while a
    // largesize below 16 in a file is raised to 16.
    QTest::addRow("magnification 15.99") << changedBehavior([](DockBehavior& b) { b.magnificationSize = 15.99; }) << false;
    QTest::addRow("magnification 500") << changedBehavior([](DockBehavior& b) { b.magnificationSize = 500; }) << false;
    // A check that only asks whether the value is below 16 or above 128 would let NaN through,
    // because both comparisons are false. It has to be refused all the same.
    QTest::addRow("magnification NaN") << changedBehavior([](DockBehavior& b) { b.magnificationSize = notANumber; }) << false;
    QTest::addRow("reveal delay 3.5") << changedBehavior([](DockBehavior& b) { b.revealDelay = 3.5; }) << false;
    QTest::addRow("reveal delay -0.1") << changedBehavior([](DockBehavior& b) { b.revealDelay = -0.1; }) << false;
    QTest::addRow("reveal duration infinity") << changedBehavior([](DockBehavior& b) { b.revealDuration = infinity; }) << false;
    QTest::addRow("reveal duration NaN") << changedBehavior([](DockBehavior& b) { b.revealDuration = notANumber; }) << false;
    // clang-format on
}

void TestDockLayout::behaviorValidity()
{
    QFETCH(DockBehavior, behavior);
    QFETCH(bool, valid);
    QCOMPARE(behavior.valid(), valid);
}

void TestDockLayout::jsonForms()
{
    DockLayout layout{48, DockEdge::left, true, false, std::nullopt};
    // QJsonObject keeps its keys sorted, which makes the compact text predictable. An absent
    // behaviour leaves its key out altogether instead of writing null.
    QCOMPARE(QJsonDocument(layout.toJson()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"autoHide":true,"edge":"left","magnify":false,"size":48})"));
    QVERIFY(layout.toJson().value(QStringLiteral("size")).isDouble());

    layout.behavior = changedBehavior([](DockBehavior& b) { b.minimizeEffect = DockBehavior::MinimizeEffect::scale; });
    const QJsonObject behavior = layout.toJson().value(QStringLiteral("behavior")).toObject();
    QCOMPARE(behavior.size(), 10);
    QCOMPARE(behavior.value(QStringLiteral("minimizeEffect")), QJsonValue(QStringLiteral("scale")));
    QCOMPARE(behavior.value(QStringLiteral("magnificationSize")), QJsonValue(96));
    QCOMPARE(behavior.value(QStringLiteral("highlightStacks")), QJsonValue(false));
    // Takes the default behaviour as JSON and swaps in the one changed value, so the comparison
    // covers all ten keys, including any that should not be there.
    QJsonObject expected = parsed(fullBehavior);
    expected.insert(QStringLiteral("minimizeEffect"), QStringLiteral("scale"));
    QCOMPARE(behavior, expected);
}

void TestDockLayout::jsonRoundTrip_data()
{
    QTest::addColumn<DockLayout>("layout");
    QTest::addColumn<bool>("encodable");
    const DockBehavior behavior{120, 0, 3, false, true, false, true, DockBehavior::MinimizeEffect::scale, true, false};
    QTest::addRow("defaults") << DockLayout::defaults() << true;
    QTest::addRow("right edge without behaviour") << DockLayout{16, DockEdge::right, true, true, std::nullopt} << true;
    QTest::addRow("with behaviour") << DockLayout{128, DockEdge::left, false, true, behavior} << true;
    // A size of 200, a magnification of 500 and a delay of -2 must come back unchanged. Neither
    // direction may correct them, or bad input would be altered before valid() could refuse it.
    QTest::addRow("with out-of-range behaviour")
        << DockLayout{200, DockEdge::bottom, false, false, changedBehavior([](DockBehavior& b) {
                          b.magnificationSize = 500;
                          b.revealDelay = -2;
                      })}
        << true;
    // JSON has no way to write NaN, so encoding must return nothing instead of bytes that decode
    // to something else.
    QTest::addRow("behaviour holding NaN cannot be encoded")
        << DockLayout{64, DockEdge::bottom, false, false,
                      changedBehavior([](DockBehavior& b) { b.revealDuration = notANumber; })}
        << false;
}

void TestDockLayout::jsonRoundTrip()
{
    QFETCH(DockLayout, layout);
    QFETCH(bool, encodable);
    const std::optional<QByteArray> bytes = Json::encode(layout.toJson());
    QCOMPARE(bytes.has_value(), encodable);
    // The NaN row ends here, since there are no bytes to decode. A mismatch between bytes and
    // expectation has already stopped the test on the line above.
    if (!bytes)
        return;
    const std::optional<DockLayout> decoded = DockLayout::fromJson(*Json::parseObject(*bytes));
    QVERIFY(decoded);
    QVERIFY(*decoded == layout);
    QCOMPARE(decoded->behavior.has_value(), layout.behavior.has_value());
}

void TestDockLayout::jsonRejections_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    const QByteArray behavior(fullBehavior);
    // Joins the behaviour in as raw text, so rows can also put null, true or an empty object in
    // its place.
    const auto layoutWith = [&](const QByteArray& behaviorJson) {
        return QByteArray(R"({"size":64,"edge":"bottom","autoHide":false,"magnify":false,"behavior":)") + behaviorJson +
               '}';
    };
    // Removes one key from an otherwise complete behaviour, so a refusal can only be due to that
    // key.
    const auto behaviorWithout = [&](const char* key) {
        QJsonObject object = parsed(fullBehavior);
        object.remove(QLatin1String(key));
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    // insert replaces the existing value, so the object keeps its ten keys and just one value is
    // unusual.
    const auto behaviorWith = [&](const char* key, const QJsonValue& value) {
        QJsonObject object = parsed(fullBehavior);
        object.insert(QLatin1String(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };

    QTest::addRow("layout without behavior") << QByteArray(R"({"size":64,"edge":"left","autoHide":true,
        "magnify":false})") << true;
    // Null is accepted for the behaviour because that field is optional. For required values, such
    // as size or recents, null is refused in the rows below.
    QTest::addRow("behavior null reads as absent") << layoutWith("null") << true;
    QTest::addRow("unknown keys are ignored") << QByteArray(R"({"size":64,"edge":"left","autoHide":true,
        "magnify":false,"future":[1,2]})") << true;
    QTest::addRow("full behavior") << layoutWith(behavior) << true;
    QTest::addRow("size missing") << QByteArray(R"({"edge":"left","autoHide":true,"magnify":false})") << false;
    QTest::addRow("size null") << QByteArray(R"({"size":null,"edge":"left","autoHide":true,"magnify":false})") << false;
    // A fraction is refused here, although the preference reader cuts 47.9 down to 47.
    QTest::addRow("size with a fraction") << QByteArray(R"({"size":64.5,"edge":"left","autoHide":true,
        "magnify":false})") << false;
    // 1e12 is far above the largest 32-bit int, 2147483647, yet it must decode as a whole number.
    // Only success is checked, not which size the layout then holds.
    QTest::addRow("size beyond the integer range is read, to be refused by valid")
        << QByteArray(R"({"size":1e12,"edge":"left","autoHide":true,"magnify":false})") << true;
    QTest::addRow("size as a string") << QByteArray(R"({"size":"64","edge":"left","autoHide":true,
        "magnify":false})") << false;
    QTest::addRow("edge naming no edge") << QByteArray(R"({"size":64,"edge":"top","autoHide":true,
        "magnify":false})") << false;
    QTest::addRow("edge in capitals") << QByteArray(R"({"size":64,"edge":"Left","autoHide":true,
        "magnify":false})") << false;
    QTest::addRow("edge missing") << QByteArray(R"({"size":64,"autoHide":true,"magnify":false})") << false;
    // JSON flags must be real Booleans. The number 1 is refused here, while a preference file may
    // use it for true.
    QTest::addRow("autoHide as a number") << QByteArray(R"({"size":64,"edge":"left","autoHide":1,
        "magnify":false})") << false;
    QTest::addRow("magnify missing") << QByteArray(R"({"size":64,"edge":"left","autoHide":true})") << false;
    QTest::addRow("behavior not an object") << layoutWith("true") << false;
    // An empty object is not the same as null: once a behaviour is present, it must be complete,
    // and missing fields are not filled in from the defaults.
    QTest::addRow("behavior empty") << layoutWith("{}") << false;
    QTest::addRow("behavior without highlightStacks") << layoutWith(behaviorWithout("highlightStacks")) << false;
    QTest::addRow("behavior without revealDelay") << layoutWith(behaviorWithout("revealDelay")) << false;
    QTest::addRow("behavior without minimizeEffect") << layoutWith(behaviorWithout("minimizeEffect")) << false;
    QTest::addRow("minimizeEffect suck") << layoutWith(behaviorWith("minimizeEffect", QStringLiteral("suck"))) << false;
    QTest::addRow("minimizeEffect scale")
        << layoutWith(behaviorWith("minimizeEffect", QStringLiteral("scale"))) << true;
    QTest::addRow("magnificationSize as a string")
        << layoutWith(behaviorWith("magnificationSize", QStringLiteral("96"))) << false;
    QTest::addRow("recents null") << layoutWith(behaviorWith("recents", QJsonValue::Null)) << false;
    QTest::addRow("runningOnly as a number") << layoutWith(behaviorWith("runningOnly", 0)) << false;
    QTest::addRow("layout is an array") << QByteArray("[]") << false;
}

void TestDockLayout::jsonRejections()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Makes sure the text is well-formed JSON, so that a row expecting refusal is refused for its
    // content and not for a typing mistake.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // A QJsonDocument holds an array or an object, so the root is wrapped in a QJsonValue by hand.
    // This lets the array row reach fromJson as an array instead of as an empty object.
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    QCOMPARE(DockLayout::fromJson(value).has_value(), decodes);
}

void TestDockLayout::decodingAppliesNoRanges()
{
    QJsonObject object = parsed(fullBehavior);
    object.insert(QStringLiteral("magnificationSize"), 500);
    const std::optional<DockBehavior> behavior = DockBehavior::fromJson(object);
    QVERIFY(behavior);
    QCOMPARE(behavior->magnificationSize, 500.0);
    // Decoding succeeds with 500 and only valid() objects, so a caller that takes behaviour from
    // JSON has to ask valid() before using it.
    QVERIFY(!behavior->valid());

    const std::optional<DockLayout> layout =
        DockLayout::fromJson(parsed(R"({"size":4,"edge":"right","autoHide":false,"magnify":true,"behavior":null})"));
    QVERIFY(layout);
    // A size of 4 is kept, where the preference reader would raise it to 16.
    QCOMPARE(layout->size, 4);
    QVERIFY(!layout->behavior);
}

QTEST_GUILESS_MAIN(TestDockLayout)
#include "tst_DockLayout.moc"
