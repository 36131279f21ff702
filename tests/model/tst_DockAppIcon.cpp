/*
 * Checks which icon overrides count as valid, when their artwork counts as custom, how it is
 * shaped and previewed, and how an override travels through JSON. The table-driven checks come in
 * pairs: a function ending in _data fills rows, and its partner runs once for each row, fetching
 * columns by name. Most cases start from the Looks::safari() fixture and change a field or two, so
 * a wrong result points at that field. Validity and JSON reading are tested apart, because a value
 * that valid() refuses must still survive being written and read.
 */
#include "model/DockAppIcon.h"
#include "support/Images.h"
#include "support/Looks.h"

#include <QJsonDocument>
#include <QTest>
#include <limits>

// Makes DockAppIcon a type that a test table can hold; valid_data() and jsonRoundTrip_data() both
// put whole icons in a column.
Q_DECLARE_METATYPE(DockAppIcon)

namespace {

using Looks::safari;

QString repeated(const QString& piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Text that does not parse, or whose top level is no object, comes back as an empty object without
// an error. A row that expects false therefore needs well-formed JSON, or it would pass for
// another reason than the one it names.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

// Qt Test runs the private slots in order of declaration, except those ending in _data, which it
// calls to fill the table for the slot of the same name. A new pair must keep that naming, or its
// rows are not found.
class TestDockAppIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void supportsBundleIdentifier_data();
    void supportsBundleIdentifier();
    void valid_data();
    void valid();
    void hasCustomArtwork_data();
    void hasCustomArtwork();
    void artworkForDock();
    void artworkForDockPassesShapingFailureOn();
    void previewImage();
    void equalityIsExact();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void jsonReading_data();
    void jsonReading();
};

void TestDockAppIcon::supportsBundleIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("supported");

    QTest::addRow("reverse domain") << QStringLiteral("com.apple.Safari") << true;
    QTest::addRow("one letter") << QStringLiteral("a") << true;
    QTest::addRow("digits and hyphens") << QStringLiteral("org.example-2.App9") << true;
    // The limit includes 128 itself; the row with 129 letters is the first length refused. With
    // ASCII letters, bytes and characters are the same number.
    QTest::addRow("128 bytes") << repeated(QStringLiteral("a"), 128) << true;
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("129 bytes") << repeated(QStringLiteral("a"), 129) << false;
    QTest::addRow("underscore") << QStringLiteral("com.example_app") << false;
    QTest::addRow("space") << QStringLiteral("com.example app") << false;
    QTest::addRow("slash") << QStringLiteral("com/example") << false;
    // Unicode counts this and the fullwidth letter below as letters, so the two rows pin the
    // allowed set to ASCII letters.
    QTest::addRow("accented letter") << QStringLiteral("com.caf\u00e9") << false;
    QTest::addRow("fullwidth letter") << QStringLiteral("com.\uff41pp") << false;
    // The explicit length of 7 keeps the embedded nul and what follows it. Without it the text
    // would end at "com", which would not test the nul at all.
    QTest::addRow("nul byte") << QString::fromUtf16(u"com\0app", 7) << false;
}

void TestDockAppIcon::supportsBundleIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(bool, supported);
    QCOMPARE(DockAppIcon::supportsBundleIdentifier(identifier), supported);
}

void TestDockAppIcon::valid_data()
{
    QTest::addColumn<DockAppIcon>("icon");
    QTest::addColumn<bool>("valid");

    // Each row gets its own fresh copy of the fixture, so a change made for one row cannot leak
    // into the next.
    const auto with = [](auto change) {
        DockAppIcon icon = safari();
        change(icon);
        return icon;
    };

    QTest::addRow("plain override") << safari() << true;
    QTest::addRow("unsupported identifier")
        << with([](DockAppIcon& icon) { icon.bundleIdentifier = QStringLiteral("com.apple Safari"); }) << false;
    QTest::addRow("empty name") << with([](DockAppIcon& icon) { icon.appName.clear(); }) << false;
    // The limit on names counts characters as a reader sees them, not bytes: 128 of these take 256
    // bytes in UTF-8 and are still accepted.
    QTest::addRow("128 two-byte characters")
        << with([](DockAppIcon& icon) { icon.appName = repeated(QStringLiteral("\u00e9"), 128); }) << true;
    QTest::addRow("129 two-byte characters")
        << with([](DockAppIcon& icon) { icon.appName = repeated(QStringLiteral("\u00e9"), 129); }) << false;
    // Each letter with its accent is two code points, 256 in all, yet counts as one character. A
    // limit on code points would refuse this row.
    QTest::addRow("128 letters with combining accents")
        << with([](DockAppIcon& icon) { icon.appName = repeated(QStringLiteral("e\u0301"), 128); }) << true;
    // Each of these takes two UTF-16 units, so QString::size() is 256 here. A limit based on
    // size() would refuse the name.
    QTest::addRow("128 emoji outside the basic plane")
        << with([](DockAppIcon& icon) { icon.appName = repeated(QStringLiteral("\U0001F44D"), 128); }) << true;
    QTest::addRow("129 emoji outside the basic plane")
        << with([](DockAppIcon& icon) { icon.appName = repeated(QStringLiteral("\U0001F44D"), 129); }) << false;
    // Both ends of the range -100 to 100 are allowed; the two rows after these step one past each
    // end.
    QTest::addRow("radius -100") << with([](DockAppIcon& icon) { icon.cornerRadiusPercent = -100; }) << true;
    QTest::addRow("radius 100") << with([](DockAppIcon& icon) { icon.cornerRadiusPercent = 100; }) << true;
    QTest::addRow("radius -101") << with([](DockAppIcon& icon) { icon.cornerRadiusPercent = -101; }) << false;
    QTest::addRow("radius 101") << with([](DockAppIcon& icon) { icon.cornerRadiusPercent = 101; }) << false;
    // An icon is only as valid as its artwork: this row and the next leave the icon's own fields
    // correct and spoil just the picture.
    QTest::addRow("artwork that is no image")
        << with([](DockAppIcon& icon) { icon.artwork.data = QByteArrayLiteral("not an image"); }) << false;
    QTest::addRow("artwork of 1101 pixels")
        << with([](DockAppIcon& icon) { icon.artwork.data = pngBytes(1101, 4); }) << false;
}

void TestDockAppIcon::valid()
{
    QFETCH(DockAppIcon, icon);
    QFETCH(bool, valid);
    QCOMPARE(icon.valid(), valid);
}

void TestDockAppIcon::hasCustomArtwork_data()
{
    QTest::addColumn<QString>("artworkName");
    QTest::addColumn<std::optional<bool>>("usesOriginalArtwork");
    QTest::addColumn<bool>("custom");

    // A known flag decides alone, whatever the name says. When the flag is absent, the artwork
    // counts as original only if its name equals this text exactly; the last row shows that a
    // difference in case is enough to make it custom.
    const QString existing = QStringLiteral("Existing app icon");
    QTest::addRow("original, replacement name") << QStringLiteral("Compass") << std::optional<bool>(true) << false;
    QTest::addRow("original, captured name") << existing << std::optional<bool>(true) << false;
    QTest::addRow("replacement, captured name") << existing << std::optional<bool>(false) << true;
    QTest::addRow("unknown, captured name") << existing << std::optional<bool>() << false;
    QTest::addRow("unknown, other name") << QStringLiteral("Compass") << std::optional<bool>() << true;
    QTest::addRow("unknown, name in other case")
        << QStringLiteral("existing app icon") << std::optional<bool>() << true;
}

void TestDockAppIcon::hasCustomArtwork()
{
    QFETCH(QString, artworkName);
    QFETCH(std::optional<bool>, usesOriginalArtwork);
    QFETCH(bool, custom);

    DockAppIcon icon = safari();
    icon.artwork.name = artworkName;
    icon.usesOriginalArtwork = usesOriginalArtwork;
    QCOMPARE(icon.hasCustomArtwork(), custom);
}

void TestDockAppIcon::artworkForDock()
{
    DockAppIcon icon = safari();
    // With no radius set, the artwork comes back equal to the stored one, name and bytes alike.
    Result<DockArtwork> unshaped = icon.artworkForDock();
    QVERIFY(unshaped.ok());
    QCOMPARE(unshaped.value(), icon.artwork);

    icon.cornerRadiusPercent = 100;
    Result<DockArtwork> circle = icon.artworkForDock();
    QVERIFY(circle.ok());
    QCOMPARE(circle->name, icon.artwork.name);
    QCOMPARE(circle.value(), icon.artwork.shaped(100).value());
    QImage image = QImage::fromData(circle->data);
    QCOMPARE(image.size(), QSize(32, 32));
    // The circle in a 32 x 32 image has radius 16 around (16, 16). The centre of pixel (0, 0) lies
    // about 21.9 away and is cut off, while that of pixel (16, 16) is less than 1 away and stays
    // opaque.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
}

void TestDockAppIcon::artworkForDockPassesShapingFailureOn()
{
    DockAppIcon icon = safari();
    icon.artwork.data = QByteArrayLiteral("not an image");
    // A radius other than zero brings in the shaping step, which has to decode the bytes. Its
    // error code must reach the caller unchanged instead of the unshaped artwork being handed
    // over.
    icon.cornerRadiusPercent = 40;
    Result<DockArtwork> shaped = icon.artworkForDock();
    QVERIFY(!shaped.ok());
    QCOMPARE(shaped.error().code, FileError::Code::ReadCorruptFile);
}

void TestDockAppIcon::previewImage()
{
    DockAppIcon icon = safari();
    // Unequal sides would expose swapped width and height, and show that the preview keeps the
    // whole canvas instead of being cropped to the circle.
    icon.artwork.data = pngBytes(40, 24, Qt::blue);

    std::optional<QImage> plain = icon.previewImage();
    QVERIFY(plain);
    QCOMPARE(plain->size(), QSize(40, 24));
    QCOMPARE(plain->pixel(0, 0), QColor(Qt::blue).rgba());

    icon.cornerRadiusPercent = 100;
    std::optional<QImage> circle = icon.previewImage();
    QVERIFY(circle);
    QCOMPARE(circle->size(), QSize(40, 24));
    QCOMPARE(qAlpha(circle->pixel(0, 0)), 0);
    QCOMPARE(qAlpha(circle->pixel(20, 12)), 255);

    // The radius of 100 is still set at this point, so the first check takes the shaping path;
    // after the reset the second takes the plain path. Both must give no image.
    icon.artwork.data = QByteArrayLiteral("not an image");
    QVERIFY(!icon.previewImage());
    icon.cornerRadiusPercent.reset();
    QVERIFY(!icon.previewImage());
}

void TestDockAppIcon::equalityIsExact()
{
    DockAppIcon absent = safari();
    DockAppIcon original = safari();
    // Absent and false are different values, although both can mean custom artwork.
    original.usesOriginalArtwork = false;
    QVERIFY(absent == safari());
    QVERIFY(absent != original);

    DockAppIcon renamed = safari();
    renamed.artwork.name = QStringLiteral("Other");
    QVERIFY(absent != renamed);
    DockAppIcon shaped = safari();
    // Radius 0 is likewise not the same as no radius, even though neither changes the picture.
    shaped.cornerRadiusPercent = 0;
    QVERIFY(absent != shaped);
    QCOMPARE(absent.id(), QStringLiteral("com.apple.Safari"));
}

void TestDockAppIcon::jsonRoundTrip_data()
{
    QTest::addColumn<DockAppIcon>("icon");

    QTest::addRow("required fields only") << safari();
    DockAppIcon full = safari();
    full.cornerRadiusPercent = -35;
    full.usesOriginalArtwork = false;
    QTest::addRow("all fields") << full;
    // valid() would refuse both the radius and the empty name. Writing and reading must carry them
    // unchanged all the same, since neither step corrects or rejects by range.
    DockAppIcon outOfRange = safari();
    outOfRange.cornerRadiusPercent = 500;
    outOfRange.appName.clear();
    QTest::addRow("invalid values are kept") << outOfRange;
}

void TestDockAppIcon::jsonRoundTrip()
{
    QFETCH(DockAppIcon, icon);
    const QJsonObject json = icon.toJson();
    // An absent optional leaves its key out entirely instead of writing null.
    QCOMPARE(json.contains(QLatin1String("cornerRadiusPercent")), icon.cornerRadiusPercent.has_value());
    QCOMPARE(json.contains(QLatin1String("usesOriginalArtwork")), icon.usesOriginalArtwork.has_value());
    QCOMPARE(json.value(QLatin1String("artwork")).toObject().value(QLatin1String("data")).toString(),
             QString::fromLatin1(icon.artwork.data.toBase64()));

    std::optional<DockAppIcon> read = DockAppIcon::fromJson(json);
    QVERIFY(read);
    QCOMPARE(*read, icon);
}

void TestDockAppIcon::jsonReading_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<std::optional<bool>>("original");

    // A row's values must have exactly the column's type, so absent values are named here once and
    // present ones are wrapped in std::optional. For rows marked unreadable the last two columns
    // are not compared.
    const std::optional<int> noRadius;
    const std::optional<bool> unknown;
    QTest::addRow("required keys only")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":"AAE="}})") << true << noRadius
        << unknown;
    // For the optional keys, null means the same as a missing key. The required appName gets no
    // such leniency in its own null row below.
    QTest::addRow("null optionals read absent")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                  R"("cornerRadiusPercent":null,"usesOriginalArtwork":null})")
        << true << noRadius << unknown;
    QTest::addRow("unknown keys are ignored")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},"extra":[1,2],)"
                  R"("cornerRadiusPercent":-20,"usesOriginalArtwork":true})")
        << true << std::optional<int>(-20) << std::optional<bool>(true);
    // JSON has one number type, so 30.0 is the whole number 30 and is accepted; 12.5 further down
    // is not rounded but makes the whole icon unreadable.
    QTest::addRow("radius written as 30.0")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                  R"("cornerRadiusPercent":30.0})")
        << true << std::optional<int>(30) << unknown;
    QTest::addRow("without appName") << parsed(R"({"bundleIdentifier":"a","artwork":{"name":"n","data":""}})") << false
                                     << noRadius << unknown;
    QTest::addRow("without bundleIdentifier")
        << parsed(R"({"appName":"A","artwork":{"name":"n","data":""}})") << false << noRadius << unknown;
    QTest::addRow("without artwork") << parsed(R"({"bundleIdentifier":"a","appName":"A"})") << false << noRadius
                                     << unknown;
    QTest::addRow("artwork without data")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n"}})") << false << noRadius << unknown;
    QTest::addRow("appName null") << parsed(
                                         R"({"bundleIdentifier":"a","appName":null,"artwork":{"name":"n","data":""}})")
                                  << false << noRadius << unknown;
    QTest::addRow("appName a number") << parsed(
                                             R"({"bundleIdentifier":"a","appName":7,"artwork":{"name":"n","data":""}})")
                                      << false << noRadius << unknown;
    QTest::addRow("non-integral radius")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                  R"("cornerRadiusPercent":12.5})")
        << false << noRadius << unknown;
    // 1e12 does not fit an int and is held at 2147483647 instead of wrapping round. The icon is
    // readable, but its radius lies far outside what valid() accepts.
    QTest::addRow("radius beyond the integers is held at the largest integer")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                  R"("cornerRadiusPercent":1e12})")
        << true << std::optional<int>(std::numeric_limits<int>::max()) << unknown;
    QTest::addRow("radius as text") << parsed(
                                           R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                                           R"("cornerRadiusPercent":"12"})")
                                    << false << noRadius << unknown;
    // An optional key that is present with the wrong type fails the read; it is not treated as
    // absent.
    QTest::addRow("original as text")
        << parsed(R"({"bundleIdentifier":"a","appName":"A","artwork":{"name":"n","data":""},)"
                  R"("usesOriginalArtwork":"yes"})")
        << false << noRadius << unknown;
}

void TestDockAppIcon::jsonReading()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, readable);
    QFETCH(std::optional<int>, radius);
    QFETCH(std::optional<bool>, original);

    std::optional<DockAppIcon> icon = DockAppIcon::fromJson(json);
    QCOMPARE(icon.has_value(), readable);
    // The readable flag has been compared already, so an unreadable row is finished here, before
    // the optional is dereferenced.
    if (!icon)
        return;
    // Each readable row uses the same identifier and name, which is why these are fixed here and
    // not columns.
    QCOMPARE(icon->bundleIdentifier, QStringLiteral("a"));
    QCOMPARE(icon->appName, QStringLiteral("A"));
    QCOMPARE(icon->cornerRadiusPercent, radius);
    QCOMPARE(icon->usesOriginalArtwork, original);
}

// Runs under QCoreApplication, without a window system; QImage needs no more than that.
QTEST_GUILESS_MAIN(TestDockAppIcon)
#include "tst_DockAppIcon.moc"
