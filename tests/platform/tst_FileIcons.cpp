/*
 * Checks which icon a Mac path gets, how a custom icon is set, read and removed, and which image
 * bytes are refused. Tests that touch files create a TestRoot first, then place files through
 * MacRoot::path, which turns a Mac path into the real one that Qt's file classes need. The helpers
 * in the unnamed namespace build the input in memory: whole pictures, bare PNG headers and .icns
 * containers. Distinct colours and sizes mark each source, so the icon returned shows which file
 * it came from. The TIFF tests use no files and pass bytes straight between TiffImage::encode and
 * TiffImage::decode.
 */
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacRoot.h"
#include "platform/TiffImage.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTest>
#include <QtEndian>

// QTest runs a slot ending in _data before the test of the same name, then calls that test once
// for each row. The two names must stay in step, or QFETCH finds no columns. No members are kept
// here, so a test can't lean on what another one left behind.
class TestFileIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconComesFromTheCustomFileThenTheBundle();
    void bundleIconNames_data();
    void bundleIconNames();
    void icnsBundleIcons_data();
    void icnsBundleIcons();
    void genericIcons();
    void setAndRemove();
    void customIconData();
    void hugeImagesAreNeverDecoded();
    void tiffRoundTrip_data();
    void tiffRoundTrip();
    void damagedTiffDoesNotDecode_data();
    void damagedTiffDoesNotDecode();
    void storedTiffOfEarlierVersionsDecodes();
};

namespace {

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray png(const QImage& image)
{
    return ImageFile::encodePng(image).value();
}

// Callers pass a Mac path; the real path is worked out here, so a TestRoot must already exist.
// Bundle tests call makeBundle before they add resources with this.
void writeMac(const TestRoot& root, const QString& macPath, const QByteArray& bytes)
{
    root.writeFile(MacRoot::path(macPath), bytes);
}

// A PNG header that claims the given size, with no pixel data.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The 13 bytes of an IHDR chunk: width at 0, height at 4, both big-endian, then bit depth 8
    // and colour type 6 (RGBA). The last three bytes stay zero, the standard compression and
    // filter methods without interlacing.
    QByteArray fields(13, '\0');
    qToBigEndian(width, reinterpret_cast<uchar*>(fields.data()));
    qToBigEndian(height, reinterpret_cast<uchar*>(fields.data()) + 4);
    fields[8] = 8;
    fields[9] = 6;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", fields);
}

// An .icns file written by Qt's ICNS plugin.
QByteArray icns(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "icns");
    return writer.write(image) ? bytes : QByteArray();
}

// One .icns file of the entries of others, or of a raw entry: a type and a length counting its eight bytes.
QByteArray icnsEntry(const char* type, const QByteArray& data)
{
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(data.size() + 8), reinterpret_cast<uchar*>(length.data()));
    return QByteArray(type, 4) + length + data;
}

// Joins entries under a single container header. A part that is itself an .icns file loses its own
// 8-byte header, so its entries lie directly in the new file; a raw entry is added unchanged. Two
// files of 8 + a and 8 + b bytes thus become one of 8 + a + b, and icnsEntry writes that total as
// the length.
QByteArray icnsOf(const QList<QByteArray>& parts)
{
    QByteArray entries;
    for (const QByteArray& part : parts)
        entries += part.startsWith("icns") ? part.mid(8) : part;
    return icnsEntry("icns", entries);
}

} // namespace

// The bundle's picture is 20 × 20 green and the custom one 30 × 30 blue, so both size and colour
// tell them apart. The icon is asked for again after each write, so a result kept from before the
// custom file appeared would fail here.
void TestFileIcons::iconComesFromTheCustomFileThenTheBundle()
{
    TestRoot root;
    const QString app = QStringLiteral("/Applications/Tool.app");
    makeBundle(app, {{QStringLiteral("CFBundleIconFile"), QStringLiteral("Tool.png")}});
    writeMac(root, app + QStringLiteral("/Contents/Resources/Tool.png"), png(solid(20, 20, Qt::green)));
    QCOMPARE(FileIcons::icon(app).pixelColor(5, 5), QColor(Qt::green));

    writeMac(root, FileIcons::customIconPath(app), png(solid(30, 30, Qt::blue)));
    QCOMPARE(FileIcons::icon(app).size(), QSize(30, 30));
    QCOMPARE(FileIcons::icon(app).pixelColor(5, 5), QColor(Qt::blue));

    // A custom-icon file that is not an image leaves the bundle's own icon.
    writeMac(root, FileIcons::customIconPath(app), "not an image");
    QCOMPARE(FileIcons::icon(app).pixelColor(5, 5), QColor(Qt::green));
}

void TestFileIcons::bundleIconNames_data()
{
    QTest::addColumn<QString>("iconFile");
    QTest::addColumn<QString>("resource");
    // True when the bundle's own picture must be shown, false when the generic icon must take its
    // place.
    QTest::addColumn<bool>("own");
    QTest::addRow("a name without extension gets .png") << "AppIcon"
                                                        << "AppIcon.png" << true;
    QTest::addRow("a name with extension is taken as it is") << "AppIcon.png"
                                                             << "AppIcon.png" << true;
    // The picture really is written to the place this name leads to,
    // /Applications/Tool.app/Other.png. The generic icon is therefore expected because of the
    // name, not because a file is absent.
    QTest::addRow("a name that leads out of the resources") << "../../Other.png"
                                                            << "../../Other.png" << false;
    QTest::addRow("a missing file") << "Gone"
                                    << "Elsewhere.png" << false;
}

void TestFileIcons::bundleIconNames()
{
    QFETCH(QString, iconFile);
    QFETCH(QString, resource);
    QFETCH(bool, own);
    TestRoot root;
    const QString app = QStringLiteral("/Applications/Tool.app");
    makeBundle(app, {{QStringLiteral("CFBundleIconFile"), iconFile}});
    writeMac(root, app + QStringLiteral("/Contents/Resources/") + resource, png(solid(20, 20, Qt::green)));
    const QImage icon = FileIcons::icon(app);
    // Comparing the test for green with own covers both outcomes: with own false, the pixel must
    // be some other colour, so the green picture can't have been used.
    QCOMPARE(icon.pixelColor(5, 5) == QColor(Qt::green), own);
    QCOMPARE(icon.size(), own ? QSize(20, 20) : QSize(FileIcons::genericIconSide, FileIcons::genericIconSide));
}

void TestFileIcons::icnsBundleIcons_data()
{
    QTest::addColumn<QString>("iconFile");
    QTest::addColumn<QByteArray>("icnsFile");
    QTest::addColumn<bool>("pngFile");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("side");
    // The smaller image comes first, so a reader that stops at the first entry would return 32 ×
    // 32 green instead of 64 × 64 blue.
    const QByteArray twoSizes = icnsOf({icns(solid(32, 32, Qt::green)), icns(solid(64, 64, Qt::blue))});
    QTest::addRow("a name without extension is the .icns file, its largest image the icon")
        << "AppIcon" << twoSizes << false << QColor(Qt::blue) << 64;
    QTest::addRow("the .icns file comes before the .png file")
        << "AppIcon" << twoSizes << true << QColor(Qt::blue) << 64;
    QTest::addRow("a name with the .icns extension") << "AppIcon.icns" << twoSizes << false << QColor(Qt::blue) << 64;
    // One byte short, the container holds less than its length field claims. It must be given up
    // as a whole, although its first image is still complete, and the red 20 × 20 .png file is
    // used.
    QTest::addRow("a damaged .icns file leaves the .png file")
        << "AppIcon" << twoSizes.left(twoSizes.size() - 1) << true << QColor(Qt::red) << 20;
    // The 32 × 32 entry is sound, yet the one claiming a width of maximumSide + 1 rules out the
    // file. There is no .png file to turn to, so the generic icon's size is expected.
    QTest::addRow("an .icns file holding an image beyond the size limit is refused whole")
        << "AppIcon"
        << icnsOf({icns(solid(32, 32, Qt::green)), icnsEntry("ic10", pngHeaderOnly(ImageFile::maximumSide + 1, 16))})
        << false << QColor() << FileIcons::genericIconSide;
}

void TestFileIcons::icnsBundleIcons()
{
    QFETCH(QString, iconFile);
    QFETCH(QByteArray, icnsFile);
    QFETCH(bool, pngFile);
    QFETCH(QColor, colour);
    QFETCH(int, side);
    QVERIFY(icnsFile.startsWith("icns"));
    TestRoot root;
    const QString app = QStringLiteral("/Applications/Tool.app");
    makeBundle(app, {{QStringLiteral("CFBundleIconFile"), iconFile}});
    const QString resources = app + QStringLiteral("/Contents/Resources/AppIcon");
    writeMac(root, resources + QStringLiteral(".icns"), icnsFile);
    if (pngFile)
        writeMac(root, resources + QStringLiteral(".png"), png(solid(20, 20, Qt::red)));
    const QImage icon = FileIcons::icon(app);
    QCOMPARE(icon.size(), QSize(side, side));
    // An invalid colour stands for the generic icon, of which only the size is fixed here.
    if (colour.isValid())
        QCOMPARE(icon.pixelColor(side / 2, side / 2), colour);
}

// The folder and the app are directories without any icon of their own, and the app has no
// property list either. Folders, apps and documents must come out at the same size, and the
// folder's picture must differ from the other two. A path that doesn't exist still gets an icon,
// the document's.
void TestFileIcons::genericIcons()
{
    TestRoot root;
    QDir().mkpath(MacRoot::path(QStringLiteral("/Volumes/Folder")));
    QDir().mkpath(MacRoot::path(QStringLiteral("/Applications/Bare.app")));
    writeMac(root, QStringLiteral("/Volumes/file.txt"), "x");
    const QImage folder = FileIcons::icon(QStringLiteral("/Volumes/Folder"));
    const QImage app = FileIcons::icon(QStringLiteral("/Applications/Bare.app"));
    const QImage document = FileIcons::icon(QStringLiteral("/Volumes/file.txt"));
    for (const QImage& image : {folder, app, document})
        QCOMPARE(image.size(), QSize(FileIcons::genericIconSide, FileIcons::genericIconSide));
    QVERIFY(folder != app);
    QVERIFY(folder != document);
    QCOMPARE(FileIcons::icon(QStringLiteral("/Volumes/missing")), document);
}

void TestFileIcons::setAndRemove()
{
    TestRoot root;
    const QString folder = QStringLiteral("/Volumes/Folder");
    QDir().mkpath(MacRoot::path(folder));
    QVERIFY(FileIcons::setIcon(solid(40, 20, Qt::red), folder));
    QVERIFY(FileIcons::hasCustomIconFile(folder));
    // The custom icon's file name ends in a carriage return, as the Mac's Finder has it.
    QVERIFY(QFile::exists(MacRoot::path(folder) + QStringLiteral("/Icon\r")));
    QCOMPARE(FileIcons::icon(folder).size(), QSize(40, 20));

    // The longest side is brought down to 1024 with the shape kept: 1500 × 1024 / 3000 = 512. The
    // 40 × 20 picture above was stored at its own size.
    QVERIFY(FileIcons::setIcon(solid(3000, 1500, Qt::red), folder));
    QCOMPARE(FileIcons::icon(folder).size(), QSize(1024, 512));

    // std::nullopt asks for removal. The second call finds nothing to remove and must still report
    // success.
    QVERIFY(FileIcons::setIcon(std::nullopt, folder));
    QVERIFY(!FileIcons::hasCustomIconFile(folder));
    QVERIFY(FileIcons::setIcon(std::nullopt, folder));

    writeMac(root, QStringLiteral("/Volumes/file.txt"), "x");
    // Setting an icon needs an existing folder, so a regular file and a missing path are both
    // turned down.
    QVERIFY(!FileIcons::setIcon(solid(10, 10, Qt::red), QStringLiteral("/Volumes/file.txt")));
    QVERIFY(!FileIcons::setIcon(solid(10, 10, Qt::red), QStringLiteral("/Volumes/missing")));
    // A null QImage is not a request for removal: the call fails, and no icon file may be left in
    // the folder.
    QVERIFY(!FileIcons::setIcon(QImage(), folder));
    QVERIFY(!FileIcons::hasCustomIconFile(folder));
}

// Three states are told apart: no file, an empty file and a file with content. An empty file
// counts for hasCustomIconFile but gives no data, so the one result can't be inferred from the
// other. Content is returned byte for byte, whether or not it is an image.
void TestFileIcons::customIconData()
{
    TestRoot root;
    const QString folder = QStringLiteral("/Volumes/Folder");
    QDir().mkpath(MacRoot::path(folder));
    QVERIFY(!FileIcons::customIconData(folder));
    writeMac(root, FileIcons::customIconPath(folder), QByteArray());
    QVERIFY(FileIcons::hasCustomIconFile(folder));
    QVERIFY(!FileIcons::customIconData(folder));
    writeMac(root, FileIcons::customIconPath(folder), "fork");
    QCOMPARE(FileIcons::customIconData(folder), QByteArray("fork"));
}

// The headers claim sizes without bringing the pixels; 100000 × 100000 at four bytes a pixel would
// need 40 GB. The side limit is inclusive: a picture maximumSide wide decodes, while a header
// claiming one pixel more is refused.
void TestFileIcons::hugeImagesAreNeverDecoded()
{
    TestRoot root;
    QVERIFY(!ImageFile::decode(pngHeaderOnly(100000, 100000)));
    QVERIFY(!ImageFile::decode(pngHeaderOnly(ImageFile::maximumSide + 1, 16)));
    QVERIFY(ImageFile::decode(png(solid(ImageFile::maximumSide, 1, Qt::red))));
    const QString folder = QStringLiteral("/Volumes/Folder");
    QDir().mkpath(MacRoot::path(folder));
    // A custom icon that claims too much must not make the lookup fail; the folder gets its
    // generic icon.
    writeMac(root, FileIcons::customIconPath(folder), pngHeaderOnly(60000, 60000));
    QCOMPARE(FileIcons::icon(folder).size(), QSize(FileIcons::genericIconSide, FileIcons::genericIconSide));
    // One byte over the largest file size, so this tests the limit on the file's length, apart
    // from the limits on picture sizes.
    writeMac(root, QStringLiteral("/Volumes/big.png"), QByteArray(ImageFile::maximumFileSize + 1, '\0'));
    QVERIFY(!ImageFile::read(MacRoot::path(QStringLiteral("/Volumes/big.png"))));
}

void TestFileIcons::tiffRoundTrip_data()
{
    QTest::addColumn<QImage>("image");
    QImage gradient(67, 33, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y) {
        // Every component stays within 0 to 255, as QColor requires. The last pixel, x = 66 and y
        // = 32, gets red 198, green 224, blue 2112 % 256 = 64 and alpha 189. The odd width of 67
        // would also show up errors in row length.
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixelColor(x, y, QColor(x * 3, y * 7, (x * y) % 256, 255 - x));
    }
    QTest::addRow("a gradient with alpha") << gradient;
    QTest::addRow("a transparent image") << solid(256, 256, Qt::transparent);
    // With alpha 4, premultiplying in 8 bits would round 1, 2 and 3 all to 0, so this pixel
    // survives only if its colours are never put in that form.
    QTest::addRow("one pixel") << solid(1, 1, QColor(1, 2, 3, 4));
    QImage rgb(17, 5, QImage::Format_RGB32);
    rgb.fill(QColor(10, 200, 30));
    QTest::addRow("an opaque image") << rgb;
}

void TestFileIcons::tiffRoundTrip()
{
    QFETCH(QImage, image);
    const std::optional<QByteArray> tiff = TiffImage::encode(image);
    QVERIFY(tiff);
    // II means little-endian numbers. The damaged files below depend on it, since they patch
    // fields with qToLittleEndian.
    QVERIFY(tiff->startsWith("II*\0"));
    const std::optional<QImage> back = TiffImage::decode(*tiff);
    QVERIFY(back);
    // Both sides are brought to one format without premultiplied alpha, so the comparison is of
    // pixels and not of the formats the images happen to have.
    QCOMPARE(back->convertToFormat(QImage::Format_RGBA8888), image.convertToFormat(QImage::Format_RGBA8888));
}

void TestFileIcons::damagedTiffDoesNotDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = TiffImage::encode(solid(40, 40, Qt::red)).value();
    QTest::addRow("nothing") << QByteArray();
    QTest::addRow("a PNG") << png(solid(4, 4, Qt::red));
    QTest::addRow("the header alone") << good.left(8);
    // Joining the first 20 bytes to the last 140 takes out the middle, so an offset that pointed
    // past the gap no longer fits.
    QTest::addRow("cut in the pixels") << good.left(20) + good.mid(good.size() - 140);
    QByteArray badDirectory = good;
    // Bytes 4 to 7 of a TIFF header hold the position of the first directory.
    qToLittleEndian<quint32>(0x7ffffff0u, reinterpret_cast<uchar*>(badDirectory.data()) + 4);
    QTest::addRow("a directory beyond the end") << badDirectory;
    QTest::addRow("an image too large to hold") << [] {
        QByteArray bytes = TiffImage::encode(solid(2, 2, Qt::red)).value();
        // A directory opens with a 2-byte entry count, followed by 12-byte entries whose tag, type
        // and count take 8 bytes before the value. For a directory at 100 the first value is thus
        // at 110. The file then claims 100000 × 2 pixels but holds data for 2 × 2.
        const quint32 directory = qFromLittleEndian<quint32>(bytes.constData() + 4);
        // The first entry is the width.
        qToLittleEndian<quint32>(100000, reinterpret_cast<uchar*>(bytes.data()) + directory + 2 + 8);
        return bytes;
    }();
}

void TestFileIcons::damagedTiffDoesNotDecode()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!TiffImage::decode(bytes));
}

void TestFileIcons::storedTiffOfEarlierVersionsDecodes()
{
    const std::optional<QImage> image = TiffImage::decode(earlierStoredTiff());
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(5, 3));
    const QList<QColor> row = earlierStoredTiffRow();
    // The reader premultiplies 8-bit samples with unassociated alpha: the colours come back as premultiplied
    // values, exact to those.
    const QImage pixels = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The middle row of the stored picture is the same five colours shifted by two: at y = 1, x =
    // 0 shows row[2] and x = 4 shows row[(4 + 2) % 5] = row[1]. Rows read in the wrong order would
    // therefore be noticed.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            QCOMPARE(pixels.pixel(x, y), qPremultiply(row[y == 1 ? (x + 2) % 5 : x].rgba()));
    }
}

// QImage works with a plain QCoreApplication, so no display is needed. The .moc include must
// follow because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestFileIcons)
#include "tst_FileIcons.moc"
