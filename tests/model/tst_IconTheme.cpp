/*
 * Tests which field values make an IconTheme valid, how a theme travels to and from JSON bytes and
 * files, and what rendering does to artwork. The JSON tests edit one piece of themeJson at a time
 * with withReplaced(); the drawing tests send the small picture from swatches() through notes()
 * and render(), and decode the result to look at its pixels. Slots ending in _data fill the table
 * that Qt Test feeds to the slot of the same name without that ending. The last test leaves out
 * image encoding and compares a digest of raw pixels, so a change of a single level shows.
 */
#include "model/IconTheme.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>
#include <thread>

// Stands outside the anonymous namespace because the macro specialises a template that Qt declares
// at global scope.
Q_DECLARE_METATYPE(IconTheme)
Q_DECLARE_METATYPE(FileError::Code)

namespace {

// NaN compares false with every bound, so a range check written as "below the minimum or above the
// maximum" would let it through. That is why it gets rows of its own beside the values just out of
// range.
const double notNumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

QImage solid(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Four colours side by side, the last one half transparent, and one transparent pixel.
QImage swatches()
{
    // The format stores colours that are not premultiplied by alpha, so the half transparent (250,
    // 200, 0) keeps its exact channels. Both rows are alike except for the pixel at (3, 1), which
    // is cleared afterwards.
    QImage image(4, 2, QImage::Format_ARGB32);
    const QColor colors[] = {QColor(200, 40, 40), QColor(30, 180, 90), QColor(20, 60, 230), QColor(250, 200, 0, 128)};
    for (int x = 0; x < 4; ++x) {
        image.setPixelColor(x, 0, colors[x]);
        image.setPixelColor(x, 1, colors[x]);
    }
    image.setPixelColor(3, 1, QColor(0, 0, 0, 0));
    return image;
}

DockArtwork notes()
{
    // The picture is drawn and encoded anew on each call, so callers share no data through it.
    return DockArtwork{QStringLiteral("Notes"), encodedImage(swatches())};
}

// Changes only the effect; the other fields keep their defaults, which valid_data() expects to be
// valid. A test that needs a certain strength or colour has to set it itself.
IconTheme themed(IconTheme::Effect effect)
{
    IconTheme theme;
    theme.effect = effect;
    return theme;
}

// Renders and decodes in one step. A failed render comes back as a null image of size 0 x 0 rather
// than as an error, so callers that loop over pixels should compare the size first.
QImage renderedImage(const IconTheme& theme, const DockArtwork& artwork)
{
    const Result<DockArtwork> result = theme.render(artwork);
    if (!result)
        return {};
    QImage image;
    image.loadFromData(result->data);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Returns the greatest distance in any single channel, alpha included. The loops follow the size
// of a, so b must be at least as large. With an empty a the result is 0, which looks like a
// perfect match.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    }
    return largest;
}

// Counts pieces, not UTF-16 units: the thumb with a skin tone takes four units, so 80 of them make
// a string of 320 units that a reader sees as 80 characters.
QString repeated(const QString& piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The exact spelling, spacing and line breaks matter here, because withReplaced() finds its pieces
// by plain text search.
constexpr char themeJson[] = R"({
    "formatVersion": 1,
    "name": "Evening",
    "effect": "Sepia",
    "hue": -30,
    "intensity": 0.5,
    "saturation": 1.25,
    "tint": {"red": 0.1, "green": 0.2, "blue": 0.3},
    "shape": -40
})";

// Replaces each occurrence of the text. If it is not found, the theme comes back unchanged, and a
// row that expects decoding to succeed would then pass without testing anything, so edits to
// themeJson need a look at the rows too.
QByteArray withReplaced(const char* from, const char* to)
{
    return QByteArray(themeJson).replace(from, to);
}

} // namespace

class TestIconTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void effectNames();
    void valid_data();
    void valid();
    void equality();

    void decode_data();
    void decode();
    void missingOrNullShapeIsAbsent_data();
    void missingOrNullShapeIsAbsent();
    void encodedIsSortedAndReadsBack();
    void encodedOfAnInvalidThemeFails_data();
    void encodedOfAnInvalidThemeFails();
    void read_data();
    void read();

    void renderRefusesBadInput_data();
    void renderRefusesBadInput();
    void originalReturnsTheArtwork();
    void renderedName_data();
    void renderedName();
    void grayscaleGivesGrey();
    void neutralSettingsKeepTheColours_data();
    void neutralSettingsKeepTheColours();
    void effectsChangeTheColours();
    void renderTooLargeForArtworkFails();
    void renderRunsConcurrently();
    void hueShiftKeepsItsLevels_data();
    void hueShiftKeepsItsLevels();
};

void TestIconTheme::effectNames()
{
    using Effect = IconTheme::Effect;
    // The order is part of the check: the loop below pairs names and effects by index. A list of
    // the wrong length ends the test here, before the loop can index past its end.
    QCOMPARE(IconTheme::allEffects(), (QList<Effect>{Effect::original, Effect::hue, Effect::grayscale, Effect::tint,
                                                     Effect::saturation, Effect::sepia}));
    const QStringList names = {QStringLiteral("Original"),      QStringLiteral("Hue Shift"),
                               QStringLiteral("Black & White"), QStringLiteral("Color Overlay"),
                               QStringLiteral("Saturation"),    QStringLiteral("Sepia")};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(IconTheme::effectName(IconTheme::allEffects()[i]), names[i]);
        QCOMPARE(IconTheme::effectFromName(names[i]), std::optional<Effect>(IconTheme::allEffects()[i]));
    }
    // Names match exactly, so neither a difference in case nor a trailing space is forgiven, and
    // an empty name gives no effect.
    QCOMPARE(IconTheme::effectFromName(QStringLiteral("hue shift")), std::nullopt);
    QCOMPARE(IconTheme::effectFromName(QStringLiteral("Sepia ")), std::nullopt);
    QCOMPARE(IconTheme::effectFromName(QString()), std::nullopt);
}

void TestIconTheme::valid_data()
{
    QTest::addColumn<IconTheme>("theme");
    QTest::addColumn<bool>("expected");

    // Starts from a default theme and changes one thing. As the first row expects the defaults to
    // be valid, a refusal in a later row can only come from that change.
    const auto with = [](auto change) {
        IconTheme theme;
        change(theme);
        return theme;
    };
    QTest::addRow("defaults are valid") << IconTheme() << true;
    QTest::addRow("format version 2 is invalid") << with([](IconTheme& t) { t.formatVersion = 2; }) << false;
    QTest::addRow("empty name is invalid") << with([](IconTheme& t) { t.name.clear(); }) << false;
    QTest::addRow("name of spaces and newlines is invalid")
        << with([](IconTheme& t) { t.name = QStringLiteral("  \n\t \n"); }) << false;
    QTest::addRow("80 characters are valid")
        << with([](IconTheme& t) { t.name = repeated(QStringLiteral("a"), 80); }) << true;
    QTest::addRow("81 characters are invalid")
        << with([](IconTheme& t) { t.name = repeated(QStringLiteral("a"), 81); }) << false;
    // The limit applies to the name without its surrounding white space: this one has 2 + 80 + 1 =
    // 83 characters and still passes.
    QTest::addRow("80 characters within spaces are valid") << with([](IconTheme& t) {
        t.name = QStringLiteral("  ") + repeated(QStringLiteral("a"), 80) + QStringLiteral("\n");
    }) << true;
    // Length is counted in characters as a reader sees them. An e followed by a combining accent
    // counts once, so these 160 code points are 80 characters.
    QTest::addRow("80 accented letters made of two code points are valid")
        << with([](IconTheme& t) { t.name = repeated(QStringLiteral("e\u0301"), 80); }) << true;
    QTest::addRow("80 emoji with skin tones are valid")
        << with([](IconTheme& t) { t.name = repeated(QStringLiteral("\U0001F44D\U0001F3FD"), 80); }) << true;
    // One visible character too many. Together with the row above, which has 320 UTF-16 units and
    // passes, it shows that the units are not what is counted.
    QTest::addRow("81 emoji are invalid")
        << with([](IconTheme& t) { t.name = repeated(QStringLiteral("\U0001F600"), 81); }) << false;
    // Both ends of the range belong to it, and half a degree beyond either end is refused. The
    // rows for intensity, saturation and shape probe their limits in the same way.
    QTest::addRow("hue -180 is valid") << with([](IconTheme& t) { t.hue = -180; }) << true;
    QTest::addRow("hue 180 is valid") << with([](IconTheme& t) { t.hue = 180; }) << true;
    QTest::addRow("hue 180.5 is invalid") << with([](IconTheme& t) { t.hue = 180.5; }) << false;
    QTest::addRow("hue -180.5 is invalid") << with([](IconTheme& t) { t.hue = -180.5; }) << false;
    QTest::addRow("hue NaN is invalid") << with([](IconTheme& t) { t.hue = notNumber; }) << false;
    QTest::addRow("hue infinity is invalid") << with([](IconTheme& t) { t.hue = infinity; }) << false;
    QTest::addRow("intensity 0 is valid") << with([](IconTheme& t) { t.intensity = 0; }) << true;
    QTest::addRow("intensity 1 is valid") << with([](IconTheme& t) { t.intensity = 1; }) << true;
    QTest::addRow("intensity 1.01 is invalid") << with([](IconTheme& t) { t.intensity = 1.01; }) << false;
    QTest::addRow("intensity -0.01 is invalid") << with([](IconTheme& t) { t.intensity = -0.01; }) << false;
    QTest::addRow("intensity NaN is invalid") << with([](IconTheme& t) { t.intensity = notNumber; }) << false;
    QTest::addRow("saturation 0 is valid") << with([](IconTheme& t) { t.saturation = 0; }) << true;
    QTest::addRow("saturation 2 is valid") << with([](IconTheme& t) { t.saturation = 2; }) << true;
    QTest::addRow("saturation 2.01 is invalid") << with([](IconTheme& t) { t.saturation = 2.01; }) << false;
    QTest::addRow("saturation -0.01 is invalid") << with([](IconTheme& t) { t.saturation = -0.01; }) << false;
    QTest::addRow("saturation NaN is invalid") << with([](IconTheme& t) { t.saturation = notNumber; }) << false;
    // Each tint channel gets a different kind of bad value, so a check that skips one of the three
    // channels fails a row.
    QTest::addRow("tint red 1.01 is invalid") << with([](IconTheme& t) { t.tint.red = 1.01; }) << false;
    QTest::addRow("tint green -0.1 is invalid") << with([](IconTheme& t) { t.tint.green = -0.1; }) << false;
    QTest::addRow("tint blue NaN is invalid") << with([](IconTheme& t) { t.tint.blue = notNumber; }) << false;
    QTest::addRow("tint of 0 and 1 is valid") << with([](IconTheme& t) { t.tint = {0, 1, 0}; }) << true;
    QTest::addRow("shape -100 is valid") << with([](IconTheme& t) { t.shape = -100; }) << true;
    QTest::addRow("shape 100 is valid") << with([](IconTheme& t) { t.shape = 100; }) << true;
    QTest::addRow("shape 101 is invalid") << with([](IconTheme& t) { t.shape = 101; }) << false;
    QTest::addRow("shape -101 is invalid") << with([](IconTheme& t) { t.shape = -101; }) << false;
}

void TestIconTheme::valid()
{
    QFETCH(IconTheme, theme);
    QFETCH(bool, expected);
    QCOMPARE(theme.valid(), expected);
}

void TestIconTheme::equality()
{
    IconTheme theme;
    QVERIFY(theme == IconTheme());
    IconTheme shaped = theme;
    // A shape of 0 is a value, while the default theme has none, so the two themes must differ.
    shaped.shape = 0;
    QVERIFY(theme != shaped);
    IconTheme otherTint = theme;
    otherTint.tint.blue = 0.5;
    QVERIFY(theme != otherTint);
    IconTheme unused = theme; // fields the effect does not use still count
    unused.saturation = 0.5;
    QVERIFY(theme != unused);
    IconTheme notANumber = theme;
    notANumber.hue = notNumber;
    // NaN is not equal to itself, and this carries over to the whole theme. Comparing a theme with
    // its own copy is therefore no use as a test for "unchanged" unless the theme is valid.
    QVERIFY(!(notANumber == notANumber));
}

void TestIconTheme::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<FileError::Code>("error");

    const auto ok = FileError::Code::System; // unused for rows that decode
    QTest::addRow("complete theme") << QByteArray(themeJson) << true << ok;
    QTest::addRow("unknown keys are ignored") << withReplaced("\"shape\"", "\"extra\": [1], \"shape\"") << true << ok;
    // The number type in the text does not matter as long as the value is whole: -40.0 gives the
    // integer -40, while -40.5 further down is refused.
    QTest::addRow("whole number written as a real") << withReplaced("\"shape\": -40", "\"shape\": -40.0") << true << ok;
    // Two kinds of failure are kept apart. JSON that has all its fields in the right types but
    // breaks a rule of valid() gives ReadCorruptFile; a missing field, a wrong type, an unknown
    // effect name or broken JSON gives System.
    QTest::addRow("format version 2 is a corrupt file")
        << withReplaced("\"formatVersion\": 1", "\"formatVersion\": 2") << false << FileError::Code::ReadCorruptFile;
    QTest::addRow("hue out of range is a corrupt file")
        << withReplaced("\"hue\": -30", "\"hue\": 200") << false << FileError::Code::ReadCorruptFile;
    QTest::addRow("blank name is a corrupt file")
        << withReplaced("\"Evening\"", "\"   \"") << false << FileError::Code::ReadCorruptFile;
    QTest::addRow("effect in the wrong case fails decoding")
        << withReplaced("\"Sepia\"", "\"hue shift\"") << false << FileError::Code::System;
    QTest::addRow("missing name fails decoding")
        << withReplaced("\"name\": \"Evening\",", "") << false << FileError::Code::System;
    QTest::addRow("missing tint fails decoding")
        << withReplaced("\"tint\": {\"red\": 0.1, \"green\": 0.2, \"blue\": 0.3},", "") << false
        << FileError::Code::System;
    QTest::addRow("tint without blue fails decoding")
        << withReplaced(", \"blue\": 0.3", "") << false << FileError::Code::System;
    QTest::addRow("hue as a string fails decoding")
        << withReplaced("\"hue\": -30", "\"hue\": \"-30\"") << false << FileError::Code::System;
    QTest::addRow("fractional shape fails decoding")
        << withReplaced("\"shape\": -40", "\"shape\": -40.5") << false << FileError::Code::System;
    QTest::addRow("array fails decoding") << QByteArray("[]") << false << FileError::Code::System;
    QTest::addRow("broken JSON fails decoding") << QByteArray("{\"name\":") << false << FileError::Code::System;
}

void TestIconTheme::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decodes);
    QFETCH(FileError::Code, error);
    const Result<IconTheme> theme = IconTheme::decode(bytes);
    QCOMPARE(theme.ok(), decodes);
    // A failed result holds no theme, so the test has to return before the field checks below
    // reach into it.
    if (!decodes) {
        QCOMPARE(theme.error().code, error);
        QVERIFY(!theme.error().localizedDescription().isEmpty());
        return;
    }
    QCOMPARE(theme->name, QStringLiteral("Evening"));
    QCOMPARE(theme->effect, IconTheme::Effect::sepia);
    QCOMPARE(theme->hue, -30.0);
    QCOMPARE(theme->intensity, 0.5);
    QCOMPARE(theme->saturation, 1.25);
    QCOMPARE(theme->tint, (IconTheme::Tint{0.1, 0.2, 0.3}));
    QCOMPARE(theme->shape, std::optional<int>(-40));
}

void TestIconTheme::missingOrNullShapeIsAbsent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The comma before the key has to go as well, or the text would end in a trailing comma, which
    // JSON does not allow.
    QTest::addRow("no shape key") << withReplaced(",\n    \"shape\": -40", "");
    QTest::addRow("shape null") << withReplaced("\"shape\": -40", "\"shape\": null");
}

void TestIconTheme::missingOrNullShapeIsAbsent()
{
    QFETCH(QByteArray, bytes);
    const Result<IconTheme> theme = IconTheme::decode(bytes);
    QVERIFY(theme.ok());
    QCOMPARE(theme->shape, std::nullopt);
    const QByteArray file = theme->encoded().value();
    // An absent shape is left out of the written file instead of being stored as null, so both
    // input forms end up as the same output.
    QVERIFY(!file.contains("shape"));
    QCOMPARE(IconTheme::decode(file).value(), *theme);
}

void TestIconTheme::encodedIsSortedAndReadsBack()
{
    const IconTheme theme = IconTheme::decode(themeJson).value();
    const QByteArray file = theme.encoded().value();
    // A line break shows that the file is laid out over several lines rather than packed into one.
    QVERIFY(file.contains('\n'));
    qsizetype previous = -1;
    // Keys are sorted within each object. The three colour channels come last in this list because
    // they sit inside tint, which is itself the last key of the outer object.
    for (const char* key : {"\"effect\"", "\"formatVersion\"", "\"hue\"", "\"intensity\"", "\"name\"", "\"saturation\"",
                            "\"shape\"", "\"tint\"", "\"blue\"", "\"green\"", "\"red\""}) {
        const qsizetype at = file.indexOf(key);
        // A key that is missing gives -1, which is never greater than previous, so this one check
        // covers both presence and order.
        QVERIFY2(at > previous, key);
        previous = at;
    }
    QCOMPARE(IconTheme::decode(file).value(), theme);
    const QJsonObject object = QJsonDocument::fromJson(file).object();
    QCOMPARE(object.value(QStringLiteral("effect")).toString(), QStringLiteral("Sepia"));
    QCOMPARE(object.value(QStringLiteral("shape")).toInt(), -40);
}

void TestIconTheme::encodedOfAnInvalidThemeFails_data()
{
    QTest::addColumn<IconTheme>("theme");
    IconTheme blank;
    blank.name = QStringLiteral(" ");
    IconTheme notANumber;
    notANumber.intensity = notNumber;
    IconTheme infinite;
    // NaN and the infinities have no notation in JSON, so a theme holding one must be refused
    // instead of being written as something else.
    infinite.hue = -infinity;
    QTest::addRow("blank name") << blank;
    QTest::addRow("intensity NaN") << notANumber;
    QTest::addRow("hue -infinity") << infinite;
}

void TestIconTheme::encodedOfAnInvalidThemeFails()
{
    QFETCH(IconTheme, theme);
    const Result<QByteArray> file = theme.encoded();
    QVERIFY(!file);
    QCOMPARE(file.error().code, FileError::Code::WriteUnknown);
}

void TestIconTheme::read_data()
{
    // Names the file to prepare instead of holding its bytes, since a folder and a missing file
    // have none, and the path exists only once the test has its TestRoot.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<FileError::Code>("error");
    const auto ok = FileError::Code::System;
    QTest::addRow("16,384 bytes are read") << QStringLiteral("16384") << true << ok;
    // The limit is 16,384 bytes, inclusive. The content of this file is still a correct theme, so
    // its size is the only reason to refuse it.
    QTest::addRow("16,385 bytes are too large") << QStringLiteral("16385") << false << FileError::Code::ReadTooLarge;
    QTest::addRow("a folder is too large") << QStringLiteral("folder") << false << FileError::Code::ReadTooLarge;
    // An empty file is reported like a theme that breaks a rule, not with the System code that
    // broken JSON gets in decode_data().
    QTest::addRow("an empty file is corrupt") << QStringLiteral("empty") << false << FileError::Code::ReadCorruptFile;
    QTest::addRow("format version 2 is corrupt")
        << QStringLiteral("version2") << false << FileError::Code::ReadCorruptFile;
    QTest::addRow("wrong effect case fails decoding") << QStringLiteral("case") << false << FileError::Code::System;
    QTest::addRow("a missing file is passed on")
        << QStringLiteral("missing") << false << FileError::Code::ReadNoSuchFile;
}

void TestIconTheme::read()
{
    QFETCH(QString, kind);
    QFETCH(bool, reads);
    QFETCH(FileError::Code, error);
    TestRoot root;
    const QString path = root.path(QStringLiteral("Evening.dock-vantrel-icon-theme.json"));
    // Pads the theme to an exact length with spaces right after the opening brace, where JSON
    // permits white space. The number of spaces is worked out before the insertion, so the result
    // has precisely the size asked for; the size must not be below that of themeJson.
    const auto sized = [](qsizetype size) {
        QByteArray bytes(themeJson);
        bytes.insert(1, QByteArray(size - bytes.size(), ' '));
        return bytes;
    };
    // The kind "missing" matches no branch, so nothing is created at the path.
    if (kind == QStringLiteral("16384"))
        root.writeFile(path, sized(16'384));
    else if (kind == QStringLiteral("16385"))
        root.writeFile(path, sized(16'385));
    else if (kind == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QStringLiteral("empty"))
        root.writeFile(path, {});
    else if (kind == QStringLiteral("version2"))
        root.writeFile(path, withReplaced("\"formatVersion\": 1", "\"formatVersion\": 2"));
    else if (kind == QStringLiteral("case"))
        root.writeFile(path, withReplaced("\"Sepia\"", "\"hue shift\""));

    const Result<IconTheme> theme = IconTheme::read(path);
    QCOMPARE(theme.ok(), reads);
    if (reads)
        QCOMPARE(theme->name, QStringLiteral("Evening"));
    else
        QCOMPARE(theme.error().code, error);
}

void TestIconTheme::renderRefusesBadInput_data()
{
    QTest::addColumn<IconTheme>("theme");
    QTest::addColumn<DockArtwork>("artwork");
    IconTheme invalid = themed(IconTheme::Effect::sepia);
    invalid.intensity = 2;
    QTest::addRow("bytes that are no image")
        << themed(IconTheme::Effect::sepia) << DockArtwork{QStringLiteral("Text"), QByteArray("not an image")};
    // The original effect changes nothing, yet the artwork still has to be an image before it is
    // handed back.
    QTest::addRow("no image, effect original")
        << themed(IconTheme::Effect::original) << DockArtwork{QStringLiteral("Text"), QByteArray("not an image")};
    QTest::addRow("invalid theme") << invalid << notes();
    // A width of 1101 is one pixel more than the 1100 that renderTooLargeForArtworkFails() uses
    // for valid artwork. The height is tiny, so the width alone is at fault.
    QTest::addRow("image larger than artwork may be")
        << themed(IconTheme::Effect::grayscale) << DockArtwork{QStringLiteral("Wide"), encodedImage(solid(1101, 4))};
}

void TestIconTheme::renderRefusesBadInput()
{
    QFETCH(IconTheme, theme);
    QFETCH(DockArtwork, artwork);
    const Result<DockArtwork> result = theme.render(artwork);
    QVERIFY(!result);
    QCOMPARE(result.error().code, FileError::Code::ReadCorruptFile);
}

void TestIconTheme::originalReturnsTheArtwork()
{
    // notes() runs twice here, so the check also relies on the same picture encoding to equal
    // artwork each time.
    QCOMPARE(themed(IconTheme::Effect::original).render(notes()).value(), notes());
}

void TestIconTheme::renderedName_data()
{
    QTest::addColumn<IconTheme::Effect>("effect");
    QTest::addColumn<QString>("name");
    // The new name is the old one, a middle dot between spaces, and the effect's name as
    // effectName() gives it.
    QTest::addRow("hue") << IconTheme::Effect::hue << QStringLiteral("Notes \u00B7 Hue Shift");
    QTest::addRow("grayscale") << IconTheme::Effect::grayscale << QStringLiteral("Notes \u00B7 Black & White");
    QTest::addRow("tint") << IconTheme::Effect::tint << QStringLiteral("Notes \u00B7 Color Overlay");
    QTest::addRow("saturation") << IconTheme::Effect::saturation << QStringLiteral("Notes \u00B7 Saturation");
    QTest::addRow("sepia") << IconTheme::Effect::sepia << QStringLiteral("Notes \u00B7 Sepia");
}

void TestIconTheme::renderedName()
{
    QFETCH(IconTheme::Effect, effect);
    QFETCH(QString, name);
    const Result<DockArtwork> result = themed(effect).render(notes());
    QVERIFY(result.ok());
    QCOMPARE(result->name, name);
    QVERIFY(result->valid());
    // These are the first four bytes of the PNG signature, so rendered artwork is stored as PNG.
    QVERIFY(result->data.startsWith("\x89PNG"));
}

void TestIconTheme::grayscaleGivesGrey()
{
    const QImage image = renderedImage(themed(IconTheme::Effect::grayscale), notes());
    // Comes before the loop to rule out a failed render: the pixels of a null image would all have
    // equal channels and pass as grey.
    QCOMPARE(image.size(), QSize(4, 2));
    for (int x = 0; x < 4; ++x) {
        const QColor color = image.pixelColor(x, 0);
        QCOMPARE(color.red(), color.green());
        QCOMPARE(color.green(), color.blue());
    }
    // The green swatch is lighter than the blue one, as the eye sees them.
    QVERIFY(image.pixelColor(1, 0).red() > image.pixelColor(2, 0).red());
    // Alpha has to come through unchanged, both for the half transparent swatch and for the
    // cleared pixel.
    QCOMPARE(image.pixelColor(3, 0).alpha(), 128);
    QCOMPARE(image.pixelColor(3, 1).alpha(), 0);
}

void TestIconTheme::neutralSettingsKeepTheColours_data()
{
    QTest::addColumn<IconTheme>("theme");
    const auto with = [](IconTheme::Effect effect, auto change) {
        IconTheme theme = themed(effect);
        change(theme);
        return theme;
    };
    // Each setting is the value at which its effect does nothing: no turn of the hue, a saturation
    // factor of 1, or an intensity of 0 for the two overlays.
    QTest::addRow("hue 0") << with(IconTheme::Effect::hue, [](IconTheme& t) { t.hue = 0; });
    QTest::addRow("saturation 1") << with(IconTheme::Effect::saturation, [](IconTheme& t) { t.saturation = 1; });
    QTest::addRow("tint intensity 0") << with(IconTheme::Effect::tint, [](IconTheme& t) { t.intensity = 0; });
    QTest::addRow("sepia intensity 0") << with(IconTheme::Effect::sepia, [](IconTheme& t) { t.intensity = 0; });
}

void TestIconTheme::neutralSettingsKeepTheColours()
{
    QFETCH(IconTheme, theme);
    const QImage input = swatches().convertToFormat(QImage::Format_ARGB32);
    const QImage output = renderedImage(theme, notes());
    // Needed before measuring the difference, as an empty output would give a difference of 0 and
    // pass.
    QCOMPARE(output.size(), input.size());
    // Allows two levels of 255 in each channel, which leaves room for rounding but not for a
    // visible shift. The measured value becomes the failure message.
    QVERIFY2(largestDifference(output, input) <= 2, qPrintable(QString::number(largestDifference(output, input))));
}

void TestIconTheme::effectsChangeTheColours()
{
    IconTheme hue = themed(IconTheme::Effect::hue);
    hue.hue = 120;
    // A third of a turn takes red towards green.
    const QColor turned = renderedImage(hue, notes()).pixelColor(0, 0);
    QVERIFY2(turned.green() > turned.red() && turned.green() > turned.blue(), qPrintable(turned.name()));

    IconTheme tint = themed(IconTheme::Effect::tint);
    tint.intensity = 1;
    tint.tint = {0, 0, 1};
    // Stops before x = 3, so the half transparent swatch plays no part in the colour checks.
    for (int x = 0; x < 3; ++x) {
        const QColor color = renderedImage(tint, notes()).pixelColor(x, 0);
        QVERIFY2(color.blue() > color.red() && color.blue() > color.green(), qPrintable(color.name()));
    }

    IconTheme sepia = themed(IconTheme::Effect::sepia);
    sepia.intensity = 1;
    for (int x = 0; x < 3; ++x) {
        const QColor color = renderedImage(sepia, notes()).pixelColor(x, 0);
        QVERIFY2(color.red() >= color.green() && color.green() >= color.blue(), qPrintable(color.name()));
    }

    IconTheme vivid = themed(IconTheme::Effect::saturation);
    vivid.saturation = 2;
    const QColor stronger = renderedImage(vivid, notes()).pixelColor(0, 0);
    // The swatch starts as (200, 40, 40). At double saturation red has to run into the upper limit
    // of 255, while green has to fall below its old 40.
    QVERIFY2(stronger.red() == 255 && stronger.green() < 40, qPrintable(stronger.name()));
    QCOMPARE(renderedImage(vivid, notes()).pixelColor(3, 0).alpha(), 128);
}

void TestIconTheme::renderTooLargeForArtworkFails()
{
    // Noise stored as JPEG fits the artwork limit; as PNG it does not.
    QImage noise(1100, 1100, QImage::Format_RGB32);
    // A fixed seed gives the same noise in each run, and so the same encoded sizes.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    const DockArtwork artwork{QStringLiteral("Noise"), encodedImage(noise, "JPEG", 40)};
    // Makes sure that the input is accepted. Otherwise the failure below could come from the
    // artwork going in, not from the result being too large.
    QVERIFY(artwork.valid());
    const Result<DockArtwork> result = themed(IconTheme::Effect::sepia).render(artwork);
    QVERIFY(!result);
    // The code differs from the ReadCorruptFile of bad input, so a caller can tell that the output
    // was the problem.
    QCOMPARE(result.error().code, FileError::Code::WriteOutOfSpace);
}

void TestIconTheme::renderRunsConcurrently()
{
    const DockArtwork artwork{QStringLiteral("Notes"), encodedImage(swatches().scaled(256, 128))};
    const IconTheme theme = themed(IconTheme::Effect::hue);
    const DockArtwork expected = theme.render(artwork).value();
    // Has its full size before the threads start, so the references to its elements stay valid.
    // Each thread writes to its own element, which needs no lock.
    std::vector<std::optional<DockArtwork>> results(8);
    std::vector<std::thread> threads;
    for (auto& slot : results) {
        // The theme and the artwork are shared by all eight threads and only read. A thread that
        // meets a failure or a different result returns early and leaves its slot empty.
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                Result<DockArtwork> result = theme.render(artwork);
                if (!result || *result != expected)
                    return;
            }
            // Reached only after ten matching renders, so a filled slot stands for all ten.
            slot = expected;
        });
    }
    // Joining comes before the checks for two reasons: the slots may be read only once the writers
    // are done, and a failed QVERIFY returns at once, which would destroy running threads and end
    // the program.
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& slot : results)
        QVERIFY(slot.has_value());
}

void TestIconTheme::hueShiftKeepsItsLevels_data()
{
    QTest::addColumn<double>("hue");
    // Holds a SHA-256 digest in lower case hex, the form that toHex() gives. The digests depend on
    // the image size, the seed and the way the pixels are filled, so a change to any of these
    // calls for new ones.
    QTest::addColumn<QByteArray>("digest");
    QTest::addRow("a half turn back") << -180.0
                                      << QByteArray("976849a8fb16c2e7383139e2affb5a94097b505122ef6c36c913f64693759c4b");
    QTest::addRow("a twelfth back") << -30.0
                                    << QByteArray("389f68ddbc8efd2193b371688fb57922d4fb50b93b31cb84c7911c6e1c55aaaf");
    QTest::addRow("an eighth on") << 45.0
                                  << QByteArray("bba98856497a5f1ef559ec611ece84ffdf85a023eb9426aedd045f41ae8cdc6f");
    QTest::addRow("a third on") << 120.0
                                << QByteArray("6851431b6755047cb061f1efb2e8c3a52dfb4c16a34f48e1b2a4ab00b4cafa6d");
}

// Every level of a hue shift over random colours and alphas, transparent pixels and a width that is no multiple of
// four among them, stays what it was.
void TestIconTheme::hueShiftKeepsItsLevels()
{
    QFETCH(double, hue);
    QFETCH(QByteArray, digest);
    // 67 is 16 * 4 + 3, so code that works on four pixels at a time has three left over in each
    // row.
    QImage image(67, 61, QImage::Format_RGBA8888);
    QRandomGenerator random(25);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // Each fifth column, 14 of the 67, gets its top byte cleared. On a little-endian machine
        // that byte is the alpha of RGBA8888, so those pixels are transparent but still carry
        // random colours.
        for (int x = 0; x < image.width(); ++x)
            line[x] = x % 5 == 0 ? random.generate() & 0x00ffffffu : random.generate();
    }
    IconTheme theme = themed(IconTheme::Effect::hue);
    theme.hue = hue;
    // Works on the image directly, so neither encoding nor decoding can affect the digest.
    const Result<QImage> result = theme.renderImage(image);
    QVERIFY(result);
    // The digest is taken over bytes, so it has a fixed meaning only if the channel order stays
    // the same.
    QCOMPARE(result->format(), QImage::Format_RGBA8888);
    QCOMPARE(result->size(), image.size());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Adds 4 * 67 = 268 bytes for each row, which covers the pixels and leaves out any padding at
    // the end of a scan line.
    for (int y = 0; y < result->height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(result->constScanLine(y)), 4 * result->width()));
    QCOMPARE(hash.result().toHex(), digest);
}

QTEST_GUILESS_MAIN(TestIconTheme)
#include "tst_IconTheme.moc"
