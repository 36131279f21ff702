/*
 * Checks the limits artwork must keep, its JSON form, the private folder it is stored in, and how
 * its image is faded and shaped. The pictures are built in memory from plain colours and simple
 * boxes, so expected pixels follow from geometry and no sample images are needed. Tests that touch
 * the disk create a TestRoot before they ask MacRoot for a path, and that order has to be kept.
 * Most shaping tests go through rendered(), which turns both a failure and an absent image into a
 * null image, so that the following check of size or pixels fails.
 */
#include "model/DockArtwork.h"
#include "model/ImageCodec.h"
#include "platform/MacRoot.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new QImage holds uninitialised pixels, so the fill is what makes the content defined.
QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The default colour has three different channels, so swapped channels would show.
QByteArray png(int width, int height, QColor color = QColor(200, 100, 50))
{
    return pngBytes(width, height, color);
}

// PNG stores its numbers with the highest byte first. 1100 is 0x044c and is appended as 00 00 04
// 4c.
void appendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

// A PNG that is only a header: it claims any size without holding pixels.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The byte strings here carry explicit lengths because some hold zero bytes, at which a plain
    // C string would end.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    return bytes + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           pngChunk("IEND", {});
}

// Adds zeros after the end of the image, which changes the byte count but not the picture. The
// size must be at least the present length, as nothing is ever cut off.
QByteArray padded(QByteArray bytes, qsizetype size)
{
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}

// Bytes that cannot be decoded give a null image, which then fails the caller's size or pixel
// check.
QImage decoded(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

// The colour of a premultiplied RGBA pixel with the premultiplication undone.
QColor pixelAt(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.convertToFormat(QImage::Format_ARGB32).pixel(x, y));
}

// Premultiplying a colour and undoing it again rounds twice, so by default two steps of difference
// are allowed. Tests that expect untouched opaque pixels pass 0.
bool close(int actual, int expected, int tolerance = 2)
{
    return std::abs(actual - expected) <= tolerance;
}

bool sameColor(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    return close(actual.red(), expected.red(), tolerance) && close(actual.green(), expected.green(), tolerance) &&
           close(actual.blue(), expected.blue(), tolerance) && close(actual.alpha(), expected.alpha(), tolerance);
}

QString describe(const QColor& color)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// A transparent canvas with a 200 x 100 opaque box at (10, 10).
QByteArray boxedIcon(QColor color)
{
    QImage image(220, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The box ends before x = 210 and y = 110, leaving a clear margin of 10 on each side. Because
    // content and canvas differ, a shape wrongly fitted to the canvas would be noticed.
    for (int y = 10; y < 110; ++y) {
        for (int x = 10; x < 210; ++x)
            image.setPixelColor(x, y, color);
    }
    return encodedImage(image);
}

// A transparent 100 x 100 canvas with a 10 x 10 square of the given colour in each corner.
QByteArray cornerSquares(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The same small loop fills all four squares by mirroring: x from 0 to 9 becomes 99
            // down to 90 on the right, and y likewise at the bottom.
            image.setPixelColor(x, y, topLeft);
            image.setPixelColor(99 - x, y, topRight);
            image.setPixelColor(x, 99 - y, bottomLeft);
            image.setPixelColor(99 - x, 99 - y, bottomRight);
        }
    }
    return encodedImage(image);
}

QImage rendered(const DockArtwork& artwork, int radius)
{
    // There are two layers: the Result tells whether the work succeeded, the optional whether
    // there was anything to draw. Radius 0 succeeds with an empty optional, so it is tested
    // directly and not through this helper.
    const Result<std::optional<QImage>> result = artwork.renderedImage(radius);
    if (!result || !result->has_value())
        return {};
    return **result;
}

} // namespace

// The class has no fields. Each test that needs folders or files sets them up itself, so the tests
// do not depend on one another's order.
class TestDockArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valid_data();
    void valid();
    void hugeHeadersAreRefusedWithoutDecoding_data();
    void hugeHeadersAreRefusedWithoutDecoding();
    void jsonForm();
    void equality();

    void artworkDirectoryIsCreatedPrivate();
    void artworkDirectoryKeepsAPrivateFolder();
    void artworkDirectoryRefusesForeignFolders_data();
    void artworkDirectoryRefusesForeignFolders();
    void artworkDirectoryThatCannotBeMade_data();
    void artworkDirectoryThatCannotBeMade();
    void fileURLIsContentAddressed();
    void fileURLKeepsAnExistingFile();
    void fileURLSweepsStoppedWritesOfEveryName_data();
    void fileURLSweepsStoppedWritesOfEveryName();

    void opacityAtOrAboveHundredKeepsTheBytes_data();
    void opacityAtOrAboveHundredKeepsTheBytes();
    void opacityDrawsAThumbnail();
    void opacityAndShapingTreatOrientationApart();
    void undecodableBytesFailTheImageSteps();

    void radiusZeroGivesNothing();
    void imageWithoutContentIsReturnedUnshaped_data();
    void imageWithoutContentIsReturnedUnshaped();
    void shapingBitmapLayout();
    void shapingWorksOnAThumbnail();
    void radiusHundredCutsACircle();
    void positiveRadiusCutsARoundedRectangle_data();
    void positiveRadiusCutsARoundedRectangle();
    void negativeRadiusPutsAPlateBehind_data();
    void negativeRadiusPutsAPlateBehind();
    void plateCornerWithoutOpaquePixelsIsTransparent();
    void plateIsSampledInsideTheCorner();
    void contentStartsAtAlphaSixteen();
    void shapedEncodesTheRenderedImage();
};

void TestDockArtwork::valid_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("expected");

    // This has to encode to fewer than 1,250,000 bytes, since padded() can only add. One flat
    // colour compresses far below that.
    const QByteArray largest = png(1100, 1100);
    QTest::addRow("empty bytes are invalid") << QByteArray() << false;
    QTest::addRow("1 x 1 image is valid") << png(1, 1) << true;
    // Both limits are reached at once and still allowed: 1100 pixels a side and 1,250,000 bytes.
    // The next three rows each go one past a single limit.
    QTest::addRow("1100 x 1100 image of 1,250,000 bytes is valid") << padded(largest, 1'250'000) << true;
    QTest::addRow("1,250,001 bytes are invalid") << padded(largest, 1'250'001) << false;
    QTest::addRow("1101 pixels wide is invalid") << png(1101, 10) << false;
    QTest::addRow("1101 pixels high is invalid") << png(10, 1101) << false;
    QTest::addRow("JPEG of 1100 x 1100 is valid") << encodedImage(solid(1100, 1100, Qt::blue), "JPEG") << true;
    QTest::addRow("bytes that are no image are invalid") << QByteArray("this is not an image") << false;
    // The signature is complete, but three further bytes hold no size, so there is nothing to
    // measure.
    QTest::addRow("PNG signature without a header is invalid") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << false;
    QTest::addRow("header claiming 0 x 10 is invalid") << pngHeader(0, 10) << false;
    QTest::addRow("GIF of 1100 x 1100 is valid") << gifBytes(QSize(1100, 1100), QSize(1100, 1100)) << true;
    // The size that counts is that of the GIF's screen, not of the frame drawn on it: the frame
    // would fit, but the screen's 2000 pixels exceed 1100.
    QTest::addRow("GIF frame of 100 x 100 on a screen 2000 wide is invalid")
        << gifBytes(QSize(2000, 100), QSize(100, 100)) << false;
}

void TestDockArtwork::valid()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, expected);
    QCOMPARE((DockArtwork{QStringLiteral("Art"), data}.valid()), expected);
}

void TestDockArtwork::hugeHeadersAreRefusedWithoutDecoding_data()
{
    QTest::addColumn<QSize>("size");
    // Decoded at four bytes a pixel, this would need 40 GB.
    QTest::addRow("100000 x 100000") << QSize(100'000, 100'000);
    // Only 20,000 pixels in total, so a limit on the area alone would let it through.
    QTest::addRow("20000 x 1, too wide") << QSize(20'000, 1);
    // Neither side is as long as in the row above, but together they make 81 million pixels.
    QTest::addRow("9000 x 9000, over the pixel budget") << QSize(9'000, 9'000);
}

void TestDockArtwork::hugeHeadersAreRefusedWithoutDecoding()
{
    QFETCH(QSize, size);
    const QByteArray data = pngHeader(quint32(size.width()), quint32(size.height()));
    const DockArtwork artwork{QStringLiteral("Huge"), data};
    // The clock covers all the steps below, from reading the header to shaping.
    QElapsedTimer timer;
    timer.start();
    // The header is read and its size is what gets the image refused.
    QCOMPARE(ImageCodec::headerSize(data), std::optional<QSize>(size));
    QVERIFY(!ImageCodec::decode(data, ImageCodec::Orientation::stored));
    QVERIFY(!artwork.valid());
    // A percentage below 100 is needed, because from 100 upwards the bytes are returned without
    // being decoded. For the same reason the radius below is not 0.
    const Result<DockArtwork> faded = artwork.withOpacity(50);
    QVERIFY(!faded);
    QCOMPARE(faded.error().code, FileError::Code::ReadCorruptFile);
    const Result<std::optional<QImage>> shaped = artwork.renderedImage(50);
    QVERIFY(!shaped);
    QCOMPARE(shaped.error().code, FileError::Code::ReadCorruptFile);
    QVERIFY2(timer.elapsed() < 1000, "refusing a header must not decode pixels");
}

void TestDockArtwork::jsonForm()
{
    // The explicit length keeps the leading zero byte, without which the array would be empty.
    // These bytes are no image either, so the JSON form must carry data without judging it.
    const QByteArray bytes("\x00\x01\xfe\xff not an image", 17);
    const DockArtwork artwork{QStringLiteral("Blue sky"), bytes};
    const QJsonObject object = artwork.toJson();
    // QJsonObject keeps its keys sorted, so "data" comes first whatever the order of insertion.
    QCOMPARE(object.keys(), (QStringList{QStringLiteral("data"), QStringLiteral("name")}));
    QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("Blue sky"));
    QCOMPARE(object.value(QStringLiteral("data")).toString(), QString::fromLatin1(bytes.toBase64()));
    QCOMPARE(DockArtwork::fromJson(object), std::optional<DockArtwork>(artwork));

    const auto parse = [](const char* json) {
        return DockArtwork::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
    };
    // An empty picture can be read, although valid() refuses it; reading checks the form and not
    // the content.
    QCOMPARE(parse(R"({"name": "Empty", "data": ""})"),
             std::optional<DockArtwork>(DockArtwork{QStringLiteral("Empty"), {}}));
    QVERIFY(!parse(R"({"name": "No data"})"));
    QVERIFY(!parse(R"({"data": "AAEC"})"));
    QVERIFY(!parse(R"({"name": 3, "data": "AAEC"})"));
    // By default QByteArray::fromBase64 skips characters outside its alphabet and would give empty
    // bytes here. The read is expected to fail instead.
    QVERIFY(!parse(R"({"name": "Bad", "data": "***"})"));
    QVERIFY(!DockArtwork::fromJson(QJsonValue(QStringLiteral("x"))));
}

void TestDockArtwork::equality()
{
    const DockArtwork artwork{QStringLiteral("A"), QByteArray("bytes")};
    QVERIFY(artwork == (DockArtwork{QStringLiteral("A"), QByteArray("bytes")}));
    QVERIFY(artwork != (DockArtwork{QStringLiteral("B"), QByteArray("bytes")}));
    QVERIFY(artwork != (DockArtwork{QStringLiteral("A"), QByteArray("bytez")}));
}

void TestDockArtwork::artworkDirectoryIsCreatedPrivate()
{
    TestRoot root;
    // Missing parents are created as well.
    QVERIFY(QDir(MacRoot::temporaryDirectory()).removeRecursively());
    const Result<QString> folder = DockArtwork::artworkDirectory();
    // The message may be evaluated even when the check passes, so error() is asked for only when
    // there is one.
    QVERIFY2(folder.ok(), qPrintable(folder.ok() ? QString() : folder.error().localizedDescription()));
    QCOMPARE(*folder, MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork"));
    struct stat status = {};
    // lstat does not follow links, so a symbolic link in the folder's place would fail the next
    // check.
    QCOMPARE(::lstat(QFile::encodeName(*folder).constData(), &status), 0);
    QVERIFY(S_ISDIR(status.st_mode));
    // The mask drops the file type but keeps the setuid, setgid and sticky bits with the
    // permissions, so the mode must be exactly 0700.
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
}

void TestDockArtwork::artworkDirectoryKeepsAPrivateFolder()
{
    TestRoot root;
    const QString path = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork");
    QVERIFY(QDir().mkpath(path));
    // mkpath leaves the mode to the umask, which commonly lets others read the folder;
    // artworkDirectory() would then refuse it.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0700), 0);
    root.writeFile(path + QStringLiteral("/kept"), "kept");
    QCOMPARE(DockArtwork::artworkDirectory().value(), path);
    // The marker file shows that the folder was accepted as it stood, not removed and made anew.
    QVERIFY(QFileInfo::exists(path + QStringLiteral("/kept")));
}

void TestDockArtwork::artworkDirectoryRefusesForeignFolders_data()
{
    QTest::addColumn<QString>("kind");
    // What the message says after the folder's path.
    QTest::addColumn<QString>("reason");
    QTest::addRow("symbolic link to a private folder")
        << QStringLiteral("symlink") << QStringLiteral("” can’t be used because it is a symbolic link, not a folder.");
    QTest::addRow("folder with mode 0755")
        << QStringLiteral("0755")
        << QStringLiteral("” can’t be used because other users have access to it (permissions 0755, not 0700).");
    // A single execute bit for others is enough for a refusal, even though it would not let them
    // list the folder.
    QTest::addRow("folder with mode 0701")
        << QStringLiteral("0701")
        << QStringLiteral("” can’t be used because other users have access to it (permissions 0701, not 0700).");
    QTest::addRow("plain file") << QStringLiteral("file")
                                << QStringLiteral("” can’t be used because it is not a folder.");
    // The text stops before the number because the user ID depends on who runs the test; the
    // message is therefore compared by its beginning only.
    QTest::addRow("folder of another user")
        << QStringLiteral("foreign") << QStringLiteral("” can’t be used because it belongs to another user (user ID ");
}

void TestDockArtwork::artworkDirectoryRefusesForeignFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestRoot root;
    const QString path = MacRoot::temporaryDirectory() + QStringLiteral("/VarnokitArtwork");
    const QByteArray native = QFile::encodeName(path);
    if (kind == QStringLiteral("symlink")) {
        const QString target = root.path(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(target));
        // The target is private and would be accepted in its own right, so the link is the only
        // reason left to refuse.
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0700), 0);
        QVERIFY(QFile::link(target, path));
    } else if (kind == QStringLiteral("file")) {
        root.writeFile(path, "not a folder");
    } else if (kind == QStringLiteral("foreign")) {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chmod(native.constData(), 0700), 0);
        // The mode is already 0700, which leaves the owner as the only thing wrong. Without the
        // right to change owners the case cannot be set up, so the row is skipped and not failed.
        if (::chown(native.constData(), ::getuid() + 1, ::getgid()) != 0)
            QSKIP("only the superuser can give a folder to another user");
    } else {
        QVERIFY(QDir().mkpath(path));
        // The row's text is read as octal, so "0755" gives the mode the message is expected to
        // name.
        QCOMPARE(::chmod(native.constData(), mode_t(kind.toUInt(nullptr, 8))), 0);
    }

    const Result<QString> folder = DockArtwork::artworkDirectory();
    QVERIFY(!folder);
    QCOMPARE(folder.error().code, FileError::Code::NoPermission);
    const QString message = folder.error().localizedDescription();
    QVERIFY2(message.startsWith(QStringLiteral("The artwork folder “") + path + reason), qPrintable(message));
    // Storing a file needs the folder first, so fileURL() must give the folder's code and message
    // unchanged and not wrap them in its own.
    const Result<QString> file = DockArtwork{QStringLiteral("Art"), png(4, 4)}.fileURL();
    QVERIFY(!file);
    QCOMPARE(file.error().code, FileError::Code::NoPermission);
    QCOMPARE(file.error().localizedDescription(), message);
}

void TestDockArtwork::artworkDirectoryThatCannotBeMade_data()
{
    QTest::addColumn<QString>("file");
    // {artwork} stands for the artwork folder's path, {tmp} for the temporary folder's.
    QTest::addColumn<QString>("message");
    // Here only the last step fails: the direct parent of the artwork folder exists but is a file.
    // In the next row the temporary folder itself cannot be made, and the message has to name that
    // path as well.
    QTest::addRow("a file in place of the temporary folder")
        << QStringLiteral("/private/tmp")
        << QStringLiteral("The artwork folder “{artwork}” can’t be created: Not a directory.");
    QTest::addRow("a file in place of the temporary folder's parent")
        << QStringLiteral("/private")
        << QStringLiteral("The artwork folder “{artwork}” can’t be created because “{tmp}” can’t be made: Not a "
                          "directory.");
}

void TestDockArtwork::artworkDirectoryThatCannotBeMade()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    TestRoot root;
    // The directory has to go before a plain file can take its path.
    QVERIFY(QDir(MacRoot::path(file)).removeRecursively());
    root.writeFile(MacRoot::path(file), "not a folder");
    const QString tmp = MacRoot::temporaryDirectory();

    const Result<QString> folder = DockArtwork::artworkDirectory();
    QVERIFY(!folder);
    message.replace(QStringLiteral("{artwork}"), tmp + QStringLiteral("/VarnokitArtwork"));
    message.replace(QStringLiteral("{tmp}"), tmp);
    QCOMPARE(folder.error().localizedDescription(), message);
    // The obstacle must be left in place: a failed attempt may not replace a file to make room for
    // the folder.
    QVERIFY(QFileInfo(MacRoot::path(file)).isFile());
}

void TestDockArtwork::fileURLIsContentAddressed()
{
    TestRoot root;
    const DockArtwork first{QStringLiteral("First"), QByteArray("abc")};
    const DockArtwork second{QStringLiteral("Second"), QByteArray("abc")};
    const Result<QString> path = first.fileURL();
    QVERIFY(path.ok());
    // The file name is a digest of the bytes alone. The artwork's name plays no part: the second
    // artwork, with the same bytes under another name, shares the path, while one changed byte
    // under the first name gives another.
    QCOMPARE(*path, DockArtwork::artworkDirectory().value() +
                        QStringLiteral("/ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.image"));
    QCOMPARE(second.fileURL().value(), *path);
    QFile file(*path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("abc"));
    const DockArtwork other{QStringLiteral("First"), QByteArray("abd")};
    QVERIFY(other.fileURL().value() != *path);
}

void TestDockArtwork::fileURLKeepsAnExistingFile()
{
    TestRoot root;
    const DockArtwork artwork{QStringLiteral("Art"), QByteArray("original bytes")};
    const QString path = artwork.fileURL().value();
    // The name already stands for the bytes, so a file found there is taken as done. It is neither
    // compared nor rewritten, and the foreign content must survive the second call.
    root.writeFile(path, "changed by someone else");
    QCOMPARE(artwork.fileURL().value(), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("changed by someone else"));
}

void TestDockArtwork::fileURLSweepsStoppedWritesOfEveryName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");

    // It has the length and letters of a digest but belongs to another picture than the one the
    // test stores, so the sweep must cover leftovers of every artwork.
    const QString digest = QString(64, u'a');
    QTest::addRow("another digest's write stopped 10 minutes ago goes")
        << u".%1.image.Ab12Cd"_qs.arg(digest) << 600 << true;
    // A write only a minute old may still be in progress in another process, so age decides as
    // well as the name. The limit lies somewhere between 60 and 600 seconds.
    QTest::addRow("another digest's write of a minute ago stays") << u".%1.image.Ab12Cd"_qs.arg(digest) << 60 << false;
    QTest::addRow("a name of another folder's naming stays") << u".notes.txt.Ab12Cd"_qs << 600 << false;
    QTest::addRow("an artwork file itself stays") << u"%1.image"_qs.arg(digest) << 600 << false;
    // A leftover's name is a dot, the digest, ".image", a dot and exactly six more characters. One
    // fewer and the file must not be touched.
    QTest::addRow("five letters after the name stay") << u".%1.image.Ab12C"_qs.arg(digest) << 600 << false;
}

void TestDockArtwork::fileURLSweepsStoppedWritesOfEveryName()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    TestRoot root;
    const QString path = DockArtwork::artworkDirectory().value() + QLatin1Char('/') + name;
    root.writeFile(path, "part of a picture");
    const QByteArray native = QFile::encodeName(path);
    // The times are set back only after the file is written, since writing would bring them up to
    // date again.
    const timespec when = {time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {when, when};
    QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);

    const DockArtwork artwork{QStringLiteral("Art"), QByteArray("new bytes")};
    // Storing a new picture is what sets off the sweep; the file under test is not mentioned to
    // it.
    QVERIFY(artwork.fileURL());
    QCOMPARE(!QFileInfo::exists(path), removed);
}

void TestDockArtwork::opacityAtOrAboveHundredKeepsTheBytes_data()
{
    QTest::addColumn<double>("percent");
    QTest::addRow("100") << 100.0;
    QTest::addRow("150") << 150.0;
    // Every comparison with NaN is false, so a plain check for 100 or more would let it through to
    // the fading. It is expected to count as no fading.
    QTest::addRow("not a number") << std::nan("");
}

void TestDockArtwork::opacityAtOrAboveHundredKeepsTheBytes()
{
    QFETCH(double, percent);
    // The image is larger than the 896 pixels of a faded thumbnail and carries padding after its
    // end, so any decoding and encoding again would change the bytes.
    const DockArtwork artwork{QStringLiteral("Art"), padded(png(1000, 1000), 20'000)};
    QCOMPARE(artwork.withOpacity(percent).value(), artwork);
}

void TestDockArtwork::opacityDrawsAThumbnail()
{
    const DockArtwork large{QStringLiteral("Wall"), png(1000, 1000, QColor(200, 100, 50))};
    const Result<DockArtwork> faded = large.withOpacity(99);
    QVERIFY(faded.ok());
    QCOMPARE(faded->name, QStringLiteral("Wall"));
    const QImage image = decoded(faded->data);
    // Fading scales the longer side down to 896 pixels, even at 99 percent.
    QCOMPARE(image.size(), QSize(896, 896));
    for (const QPoint point : {QPoint(0, 0), QPoint(448, 448), QPoint(895, 895)}) {
        const QColor color = pixelAt(image, point.x(), point.y());
        // 99 percent of 255 is 252.45, hence 252. Looking at two corners and the centre shows that
        // the fading is even, without a border from the scaling.
        QVERIFY2(sameColor(color, QColor(200, 100, 50, 252), 1), qPrintable(describe(color)));
    }

    const QImage small = decoded(DockArtwork{QStringLiteral("Small"), png(30, 20)}.withOpacity(50)->data);
    // An image below the thumbnail size is not enlarged. Half of 255 is 127.5, so the alpha may
    // come out on either side of it.
    QCOMPARE(small.size(), QSize(30, 20));
    QVERIFY(close(pixelAt(small, 5, 5).alpha(), 128, 1));
}

void TestDockArtwork::opacityAndShapingTreatOrientationApart()
{
    // A 40 x 20 JPEG whose EXIF orientation says to turn it a quarter.
    QByteArray jpeg = encodedImage(solid(40, 20, Qt::blue), "JPEG");
    // The segment has to follow the JPEG's two-byte start marker directly, hence position 2. Its
    // length is given because it contains zero bytes.
    jpeg.insert(2, QByteArray("\xff\xe1\x00\x22"
                              "Exif\0\0"
                              "MM\x00\x2a\x00\x00\x00\x08"
                              "\x00\x01"
                              "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                              "\x00\x00\x00\x00",
                              36));
    const DockArtwork artwork{QStringLiteral("Turned"), jpeg};
    QVERIFY(artwork.valid());
    // Fading applies the orientation, so the 40 x 20 picture comes out as 20 x 40. Shaping works
    // on the pixels as stored and keeps 40 x 20.
    QCOMPARE(decoded(artwork.withOpacity(50)->data).size(), QSize(20, 40));
    QCOMPARE(rendered(artwork, 50).size(), QSize(40, 20));
}

void TestDockArtwork::undecodableBytesFailTheImageSteps()
{
    const DockArtwork artwork{QStringLiteral("Text"), QByteArray("plain text, no image")};
    QCOMPARE(artwork.withOpacity(50).error().code, FileError::Code::ReadCorruptFile);
    QCOMPARE(artwork.renderedImage(50).error().code, FileError::Code::ReadCorruptFile);
    QCOMPARE(artwork.shaped(-50).error().code, FileError::Code::ReadCorruptFile);
}

void TestDockArtwork::radiusZeroGivesNothing()
{
    // Radius 0 never looks at the bytes.
    const DockArtwork artwork{QStringLiteral("Text"), QByteArray("plain text, no image")};
    // Success with an empty optional means that there is nothing to shape, which callers must keep
    // apart from an error. shaped() answers the same case with the artwork itself.
    const Result<std::optional<QImage>> image = artwork.renderedImage(0);
    QVERIFY(image.ok());
    QVERIFY(!image->has_value());
    QCOMPARE(artwork.shaped(0).value(), artwork);
}

void TestDockArtwork::imageWithoutContentIsReturnedUnshaped_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("radius");
    QTest::addRow("fully transparent, radius 50") << 0 << 50;
    // Alpha 16 is the lowest that counts as content, so 15 over the whole image leaves no box to
    // fit a shape to.
    QTest::addRow("alpha 15 everywhere, radius 100") << 15 << 100;
    QTest::addRow("alpha 15 everywhere, radius -30") << 15 << -30;
}

void TestDockArtwork::imageWithoutContentIsReturnedUnshaped()
{
    QFETCH(int, alpha);
    QFETCH(int, radius);
    const DockArtwork artwork{QStringLiteral("Faint"), png(600, 300, QColor(255, 255, 255, alpha))};
    const QImage image = rendered(artwork, radius);
    // Even unshaped, the image is scaled to at most 512 pixels on its longer side: 600 x 300
    // becomes 512 x 256.
    QCOMPARE(image.size(), QSize(512, 256));
    // A circle would have cleared the two corners, and a plate would have raised the alpha.
    // Keeping it at all three points shows that neither was drawn.
    for (const QPoint point : {QPoint(0, 0), QPoint(256, 128), QPoint(511, 255)})
        QVERIFY(close(qAlpha(image.pixel(point)), alpha, 1));
}

void TestDockArtwork::shapingBitmapLayout()
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(QColor(0, 0, 255));
    // Only the top row is red, so a picture turned upside down would be noticed as well as swapped
    // channels.
    for (int x = 0; x < 4; ++x)
        source.setPixelColor(x, 0, QColor(255, 0, 0));
    // Square corners and a plate behind the unclipped icon: the icon's pixels come back as they were.
    const QImage image = rendered(DockArtwork{QStringLiteral("Rows"), encodedImage(source)}, -100);
    QCOMPARE(image.format(), QImage::Format_RGBA8888_Premultiplied);
    // Four pixels of four bytes each, with no padding at the end of the row.
    QCOMPARE(image.bytesPerLine(), 16);
    const uchar* top = image.constScanLine(0);
    const uchar* bottom = image.constScanLine(3);
    QCOMPARE((QList<int>{top[0], top[1], top[2], top[3]}), (QList<int>{255, 0, 0, 255}));
    QCOMPARE((QList<int>{bottom[0], bottom[1], bottom[2], bottom[3]}), (QList<int>{0, 0, 255, 255}));
}

void TestDockArtwork::shapingWorksOnAThumbnail()
{
    // The longer side is held at 512 and the other follows: 700 x 512 / 1024 = 350. The 64 x 64
    // image below stays as it is.
    QCOMPARE(rendered(DockArtwork{QStringLiteral("Big"), png(1024, 700)}, 40).size(), QSize(512, 350));
    QCOMPARE(rendered(DockArtwork{QStringLiteral("Small"), png(64, 64)}, 40).size(), QSize(64, 64));
}

void TestDockArtwork::radiusHundredCutsACircle()
{
    const QColor color(40, 160, 220);
    const QImage image = rendered(DockArtwork{QStringLiteral("Box"), boxedIcon(color)}, 100);
    QCOMPARE(image.size(), QSize(220, 120));
    // The circle sits in the middle of the content box, with the box's shorter side of 100 as its
    // diameter. Pixel (20, 60) is inside the box but about 90 from the centre, so it must be
    // clear.
    const QPointF centre(110, 60);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Distances are measured from pixel centres, hence the 0.5. The ring between 49 and 51
            // is left unchecked because the edge is smoothed there.
            const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const QColor actual = pixelAt(image, x, y);
            if (distance < 49)
                QVERIFY2(sameColor(actual, color, 0), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else if (distance > 51)
                QVERIFY2(actual.alpha() == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestDockArtwork::positiveRadiusCutsARoundedRectangle_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<double>("corner");
    // The corner is half the content's shorter side times the radius in percent: 50 x 50 / 100 =
    // 25. At 99 it is still a rounded rectangle of the full width; only 100 switches to the
    // circle.
    QTest::addRow("radius 50 gives corners of 25") << 50 << 25.0;
    QTest::addRow("radius 10 gives corners of 5") << 10 << 5.0;
    QTest::addRow("radius 99 gives corners of 49.5") << 99 << 49.5;
}

void TestDockArtwork::positiveRadiusCutsARoundedRectangle()
{
    QFETCH(int, radius);
    QFETCH(double, corner);
    const QColor color(240, 20, 90);
    const QImage image = rendered(DockArtwork{QStringLiteral("Box"), boxedIcon(color)}, radius);
    // The box shrunk by the corner radius on each side. The rounded rectangle is made up of the
    // points no further than that radius from it.
    const QRectF inner(10 + corner, 10 + corner, 200 - 2 * corner, 100 - 2 * corner);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF point(x + 0.5, y + 0.5);
            const QPointF nearest(std::clamp(point.x(), inner.left(), inner.right()),
                                  std::clamp(point.y(), inner.top(), inner.bottom()));
            // Negative inside the shape, positive outside. With corners of 25, pixel (10, 10) has
            // its centre at (10.5, 10.5) and its nearest inner point at (35, 35); that is 34.6
            // away, so 9.6 outside, and must be clear.
            const double outside = std::hypot(point.x() - nearest.x(), point.y() - nearest.y()) - corner;
            const QColor actual = pixelAt(image, x, y);
            if (outside < -1)
                QVERIFY2(sameColor(actual, color, 0), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else if (outside > 1)
                QVERIFY2(actual.alpha() == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestDockArtwork::negativeRadiusPutsAPlateBehind_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("plateAlpha");
    QTest::addColumn<double>("corner");
    // Two values follow from the radius. The plate's opacity is four times its size, 48 percent
    // here or 122 of 255, and is full from -25 on. The corners shrink from 50 as the radius falls:
    // 50 x 88 / 100 = 44, down to 0 at -100.
    QTest::addRow("radius -12: alpha 0.48, corners of 44") << -12 << 122 << 44.0;
    QTest::addRow("radius -25: opaque, corners of 37.5") << -25 << 255 << 37.5;
    QTest::addRow("radius -50: opaque, corners of 25") << -50 << 255 << 25.0;
    QTest::addRow("radius -100: opaque, square corners") << -100 << 255 << 0.0;
}

void TestDockArtwork::negativeRadiusPutsAPlateBehind()
{
    QFETCH(int, radius);
    QFETCH(int, plateAlpha);
    QFETCH(double, corner);
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    const QImage image =
        rendered(DockArtwork{QStringLiteral("Corners"), cornerSquares(red, green, blue, yellow)}, radius);
    QCOMPARE(image.size(), QSize(100, 100));

    // Each quarter of the plate takes the colour of its corner; the icon itself is never clipped.
    const auto plate = [&](QColor color) {
        color.setAlpha(plateAlpha);
        return color;
    };
    const struct
    {
        QPoint point;
        QColor color;
    } expected[] = {{{20, 20}, plate(red)},  {{79, 20}, plate(green)},
                    {{20, 79}, plate(blue)}, {{79, 79}, plate(yellow)},
                    {{0, 0}, red},           {{99, 99}, yellow}};
    for (const auto& [point, color] : expected) {
        const QColor actual = pixelAt(image, point.x(), point.y());
        QVERIFY2(sameColor(actual, color),
                 qPrintable(describe(actual) + QStringLiteral(" at %1,%2").arg(point.x()).arg(point.y())));
    }

    // Where the icon is transparent, the plate fills a rounded rectangle of the content box.
    const QRectF inner(corner, corner, 100 - 2 * corner, 100 - 2 * corner);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The icon's opaque squares hide the plate here and would be taken for part of it.
            if ((x < 10 || x >= 90) && (y < 10 || y >= 90))
                continue;
            const QPointF point(x + 0.5, y + 0.5);
            const QPointF nearest(std::clamp(point.x(), inner.left(), inner.right()),
                                  std::clamp(point.y(), inner.top(), inner.bottom()));
            const double outside = std::hypot(point.x() - nearest.x(), point.y() - nearest.y()) - corner;
            const int alpha = pixelAt(image, x, y).alpha();
            if (outside < -1)
                QVERIFY2(close(alpha, plateAlpha), qPrintable(QStringLiteral("%1 at %2,%3").arg(alpha).arg(x).arg(y)));
            else if (outside > 1)
                QVERIFY2(alpha == 0, qPrintable(QStringLiteral("%1 at %2,%3").arg(alpha).arg(x).arg(y)));
        }
    }
}

void TestDockArtwork::plateCornerWithoutOpaquePixelsIsTransparent()
{
    // Top left: alpha 240, sampled with the premultiplication undone. Bottom right: alpha 200, never sampled.
    const QImage image =
        rendered(DockArtwork{QStringLiteral("Corners"), cornerSquares(QColor(100, 50, 200, 240), QColor(0, 255, 0),
                                                                      QColor(0, 0, 255), QColor(255, 255, 0, 200))},
                 -25);
    QVERIFY2(sameColor(pixelAt(image, 20, 20), QColor(100, 50, 200)), qPrintable(describe(pixelAt(image, 20, 20))));
    // The bottom right corner has no pixel opaque enough to sample, so its quarter of the plate is
    // clear instead of borrowing a neighbour's colour.
    QCOMPARE(pixelAt(image, 79, 79).alpha(), 0);
    // The icon's own faint pixels are still drawn as they were; being too faint only keeps them
    // out of the sampling.
    QVERIFY(close(pixelAt(image, 95, 95).alpha(), 200, 1));
    const QColor middle = pixelAt(image, 50, 50);
    // The quarters blend into one another near the centre, so three opaque ones and a clear one
    // must give an alpha in between.
    QVERIFY2(middle.alpha() > 0 && middle.alpha() < 255, qPrintable(describe(middle)));
}

void TestDockArtwork::plateIsSampledInsideTheCorner()
{
    // The walks sample a few pixels in from the first opaque one, so a stray outermost pixel is passed over.
    QImage source = decoded(cornerSquares(Qt::red, Qt::green, Qt::blue, Qt::yellow));
    // This is the outermost pixel of the top right square. If it were sampled, that quarter of the
    // plate would turn magenta instead of green.
    source.setPixelColor(99, 0, Qt::magenta);
    const QImage image = rendered(DockArtwork{QStringLiteral("Corners"), encodedImage(source)}, -25);
    QVERIFY2(sameColor(pixelAt(image, 79, 20), Qt::green), qPrintable(describe(pixelAt(image, 79, 20))));
}

void TestDockArtwork::contentStartsAtAlphaSixteen()
{
    const QImage image = rendered(DockArtwork{QStringLiteral("Faint"), png(100, 100, QColor(255, 255, 255, 16))}, 100);
    // A cleared corner proves that the circle was cut, so alpha 16 counts as content. The image
    // with alpha 15 in the earlier test came back whole.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY(close(qAlpha(image.pixel(50, 50)), 16, 1));
}

void TestDockArtwork::shapedEncodesTheRenderedImage()
{
    const DockArtwork artwork{QStringLiteral("Box"), boxedIcon(QColor(10, 200, 30))};
    const Result<DockArtwork> shaped = artwork.shaped(50);
    QVERIFY(shaped.ok());
    QCOMPARE(shaped->name, QStringLiteral("Box"));
    QVERIFY(shaped->data.startsWith("\x89PNG"));
    // The decoded PNG and the rendered image may use different pixel formats, so both are brought
    // to the same one without premultiplication before the exact comparison.
    QCOMPARE(decoded(shaped->data).convertToFormat(QImage::Format_ARGB32),
             rendered(artwork, 50).convertToFormat(QImage::Format_ARGB32));
}

QTEST_GUILESS_MAIN(TestDockArtwork)
#include "tst_DockArtwork.moc"
