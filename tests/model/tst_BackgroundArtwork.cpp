/*
 * Checks the drawn Classic Shelf background and the import of picture files as Dock artwork. The
 * shelf tests compare the decoded PNG with a gradient and rim that the helpers compute
 * independently, pixel by pixel. The import tests build image bytes in memory, some with forged
 * headers, write them under a TestRoot and pass the path to readArtwork(), then inspect the
 * format, size and colours that come back. Opaque pictures are expected as JPEG and those with
 * transparency as PNG, scaled down to a longest side of 1100 pixels unless a test gives another
 * limit.
 */
#include "../support/Images.h"
#include "../support/TestRoot.h"
#include "model/DockThemeDetails.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// A quality of -1 leaves the choice to the format's own default.
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

bool isPng(const QByteArray& bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n");
}

// The start-of-image marker, followed by the first byte of the next marker.
bool isJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

QImage decoded(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

// A smooth opaque picture, like a photo as far as the encoders care.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
    }
    return image;
}

// EXIF fields written below and JPEG segment fields are big-endian, whatever the byte order of the
// machine.
QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// An EXIF segment with only an orientation tag, right after the start-of-image marker.
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation)
{
    // The length is passed explicitly because the literal contains a zero byte, where a plain C
    // string would end. "MM" declares big-endian order, and the offset 8 that follows puts the tag
    // directory right after this header.
    QByteArray tiff("MM\x00\x2A", 4);
    tiff += bigEndian32(8);
    tiff += bigEndian16(1);
    // One directory entry: tag 0x0112 is the orientation, type 3 a 16-bit number, count 1. The
    // value field is four bytes wide, so the 16-bit value is padded with a zero.
    tiff += bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1) + bigEndian16(orientation) + bigEndian16(0);
    tiff += bigEndian32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker. Here the TIFF part has 26
    // bytes and the payload 32, so the field holds 34.
    const QByteArray segment = QByteArray("\xFF\xE1") + bigEndian16(quint16(payload.size() + 2)) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A small JPEG whose frame header claims the given size.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = encoded(photo(16, 16), "jpeg");
    // Looks for the baseline frame header. After the two marker bytes come two of length and one
    // of precision, which puts the height at offset 5 and the width at offset 7.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0"));
    if (frame < 0)
        return {};
    jpeg.replace(frame + 5, 2, bigEndian16(height));
    jpeg.replace(frame + 7, 2, bigEndian16(width));
    return jpeg;
}

// A 16-bit RGBA PNG of one colour whose low bytes are noise: it is that colour exactly at 8 bits a channel, and
// the noise keeps it from compressing at 16.
QByteArray noisy16BitPng(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGBA64);
    // The fixed seed makes the noise, and with it the file size, the same on every run.
    QRandomGenerator random(7);
    const auto channel = [&](int value) {
        // Multiplying by 257 maps 0 to 255 onto 0 to 65535. The noise of up to 100 either way is
        // less than half a step of 257, so rounding back gives the same value: 40 becomes 10280,
        // give or take 100. Use values from 1 to 254 only, since 0 and 255 could leave the 16-bit
        // range.
        return quint16(value * 257 + int(random.bounded(201)) - 100);
    };
    for (int y = 0; y < height; ++y) {
        auto* pixel = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = channel(color.red());
            pixel[1] = channel(color.green());
            pixel[2] = channel(color.blue());
            pixel[3] = channel(color.alpha());
        }
    }
    return encoded(image, "png");
}

// The bit depth in a PNG's header chunk.
int pngBitDepth(const QByteArray& png)
{
    // The depth follows the 8-byte signature, the chunk's length and type, and the width and
    // height, each of 4 bytes: 8 + 16 = 24. Data too short for that gives 0.
    return png.size() > 24 ? quint8(png.at(24)) : 0;
}

// The shelf's gradient at height y (origin at the bottom), unpremultiplied.
struct Grey
{
    double level;
    double alpha;
};

Grey gradientAt(double y)
{
    struct Stop
    {
        double location;
        Grey grey;
    };
    const Stop stops[] = {{0, {0.12, 0.96}}, {0.23, {0.53, 0.82}}, {1, {0.85, 0.63}}};
    // The gradient runs from y = 2 to y = 108 and is held constant beyond both ends. For y = 20.5,
    // t is 18.5 / 106 = 0.175, which lies in the first span at f = 0.759. That gives level 0.431
    // and alpha 0.854.
    const double t = std::clamp((y - 2) / 106, 0.0, 1.0);
    const Stop& from = t <= 0.23 ? stops[0] : stops[1];
    const Stop& to = t <= 0.23 ? stops[1] : stops[2];
    const double f = (t - from.location) / (to.location - from.location);
    return {from.grey.level + f * (to.grey.level - from.grey.level),
            from.grey.alpha + f * (to.grey.alpha - from.grey.alpha)};
}

// White at 0.63 over the gradient.
Grey rimAt(double y)
{
    const Grey below = gradientAt(y);
    const double alpha = 0.63 + below.alpha * 0.37;
    // Ordinary source-over blending: 0.37 of what lies below shows through. The sum is
    // premultiplied, and is divided by alpha because the test reads unpremultiplied pixels. Alpha
    // is at least 0.63, so the division is defined.
    const double premultiplied = 0.63 + below.level * below.alpha * 0.37;
    return {premultiplied / alpha, alpha};
}

} // namespace

// Makes the error code known to Qt's type system, for the column in refuses_data().
Q_DECLARE_METATYPE(FileError::Code)

class TestBackgroundArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classicShelfRecord();
    void classicShelfImage();
    void keptShelfIsItsDrawing();
    void undrawnShelfFallsBackToPlainDetails();
    void classicShelfPixels_data();
    void classicShelfPixels();

    void readsLargePhotoAsBoundedJpeg();
    void keepsTransparencyAsPng();
    void opaquePngBecomesJpeg();
    void honoursMaximumPixelSize();
    void dropsTextOfTheSource();
    void appliesOrientation_data();
    void appliesOrientation();
    void readsImagesBeyondTheDecodingLimits_data();
    void readsImagesBeyondTheDecodingLimits();
    void refuses_data();
    void refuses();

private:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("image"));
    // Borrowed from the TestRoot that is local to the running test. A test must set it before
    // calling write(), because the root of the previous test no longer exists.
    TestRoot* m_root = nullptr;
};

// The default name has no extension, so tests that use it also require the reader to recognise the
// format by content.
QString TestBackgroundArtwork::write(const QByteArray& bytes, const QString& name)
{
    const QString path = m_root->path(name);
    m_root->writeFile(path, bytes);
    return path;
}

void TestBackgroundArtwork::classicShelfRecord()
{
    const DockThemeDetails shelf = DockThemeDetails::classicShelf();
    QVERIFY(shelf.artwork);
    QVERIFY(shelf.valid());
    QVERIFY(shelf.requiresPatch());

    DockThemeDetails expected;
    expected.opacity = 0;
    expected.separator = 45;
    expected.iconShadow = true;
    // Taken from the shelf itself, so this comparison says nothing about the picture; the image
    // and pixel tests cover that.
    expected.artwork = shelf.artwork;
    expected.artworkName = QStringLiteral("Classic Shelf");
    QCOMPARE(shelf, expected);
    QCOMPARE(shelf.shadowOpacity, 45.0);
    QCOMPARE(shelf.shadowRadius, 4.0);

    // A second call must give an equal record, so nothing in the drawing or its encoding may vary
    // between calls.
    QCOMPARE(DockThemeDetails::classicShelf(), shelf);
}

void TestBackgroundArtwork::undrawnShelfFallsBackToPlainDetails()
{
    // Empty bytes stand for a drawing that failed. The result must be the plain defaults with full
    // glass, because the shelf's opacity of 0 without its artwork would leave no background.
    const DockThemeDetails fallback = DockThemeDetails::classicShelfAround(QByteArray());
    QCOMPARE(fallback, DockThemeDetails());
    QCOMPARE(fallback.effectiveGlassOpacity(), 100.0);
    const DockThemeDetails shelf = DockThemeDetails::classicShelf();
    QCOMPARE(DockThemeDetails::classicShelfAround(shelf.artwork.value()), shelf);
}

void TestBackgroundArtwork::classicShelfImage()
{
    // Missing artwork becomes empty bytes, which then fail the signature check instead of
    // throwing.
    const QByteArray png = DockThemeDetails::classicShelf().artwork.value_or(QByteArray());
    QVERIFY(isPng(png));
    // These are the names of PNG's text chunks; the drawing must carry no text metadata.
    QVERIFY(!png.contains("tEXt") && !png.contains("iTXt") && !png.contains("zTXt"));
    const QImage image = decoded(png);
    QCOMPARE(image.size(), QSize(640, 144));
    QVERIFY(image.hasAlphaChannel());
}

void TestBackgroundArtwork::keptShelfIsItsDrawing()
{
    const QImage drawing = DockThemeDetails::classicShelfDrawing();
    QVERIFY(!drawing.isNull());
    const QImage kept = decoded(DockThemeDetails::classicShelf().artwork.value_or(QByteArray()));
    // Both sides are converted first because comparing QImages also takes the pixel format into
    // account. PNG is lossless, so exact equality can be demanded.
    QCOMPARE(kept.convertToFormat(QImage::Format_ARGB32), drawing.convertToFormat(QImage::Format_ARGB32));
}

void TestBackgroundArtwork::classicShelfPixels_data()
{
    QTest::addColumn<int>("x");
    // Pixel row counted from the bottom edge.
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("alpha");

    const auto add = [](const char* name, int x, int row, Grey grey) {
        QTest::addRow("%s", name) << x << row << grey.level << grey.alpha;
    };
    // Row 8 covers y = 8 to 9, so the expected colour is taken at the pixel's centre, 8.5. The
    // other rows do the same.
    add("front of the shelf", 320, 8, gradientAt(8.5));
    add("between the first two stops", 320, 20, gradientAt(20.5));
    add("between the last two stops", 320, 67, gradientAt(67.5));
    add("back of the shelf", 320, 100, gradientAt(100.5));
    add("left part of the front", 40, 12, gradientAt(12.5));
    // Rows 3, 4 and 5 together pin the rim's thickness: two rows of rim, then plain gradient.
    add("rim along the front edge", 320, 3, rimAt(3.5));
    add("rim along the front edge, inner row", 320, 4, rimAt(4.5));
    add("just inside the front rim", 320, 5, gradientAt(5.5));
    add("rim along the back edge", 320, 104, rimAt(104.5));
    add("just inside the back rim", 320, 102, gradientAt(102.5));
    add("below the front edge", 320, 1, {0, 0});
    add("above the back edge", 320, 110, {0, 0});
    add("bottom left corner", 0, 0, {0, 0});
    add("top right corner", 639, 143, {0, 0});
    // The shelf narrows towards the back. At row 100 the point x = 50 is already outside, while x
    // = 40 is still inside at row 12.
    add("left of the slanted side", 50, 100, {0, 0});
    add("right of the slanted side", 600, 100, {0, 0});
    add("left end of the bottom edge", 1, 10, {0, 0});
}

void TestBackgroundArtwork::classicShelfPixels()
{
    QFETCH(int, x);
    QFETCH(int, row);
    QFETCH(double, level);
    QFETCH(double, alpha);

    const QImage image = decoded(DockThemeDetails::classicShelf().artwork.value_or(QByteArray()))
                             .convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(!image.isNull());
    // QImage counts rows from the top, so row 8 of a 144-pixel image is y = 135.
    const QColor pixel = image.pixelColor(x, image.height() - 1 - row);
    QVERIFY2(std::abs(pixel.alpha() - alpha * 255) <= 3,
             qPrintable(QStringLiteral("alpha %1, expected %2").arg(pixel.alpha()).arg(alpha * 255)));
    // A fully transparent pixel has no meaningful colour, so only its alpha is checked.
    if (alpha == 0)
        return;
    for (int component : {pixel.red(), pixel.green(), pixel.blue()}) {
        QVERIFY2(std::abs(component - level * 255) <= 3,
                 qPrintable(QStringLiteral("grey %1, expected %2").arg(component).arg(level * 255)));
    }
}

void TestBackgroundArtwork::readsLargePhotoAsBoundedJpeg()
{
    TestRoot root;
    m_root = &root;
    const Result<QByteArray> bytes =
        DockThemeDetails::readArtwork(write(encoded(photo(4000, 3000), "jpeg", 90), QStringLiteral("photo.jpg")));
    QVERIFY(bytes);
    QVERIFY(isJpeg(*bytes));
    const QImage image = decoded(*bytes);
    // The longer side is limited to 1100, and the other follows in proportion: 3000 * 1100 / 4000
    // = 825.
    QCOMPARE(image.size(), QSize(1100, 825));
    // The picture is scaled, not cropped: the far corner keeps its colour.
    const QColor corner = image.pixelColor(1099, 824);
    // Red and green rise towards this corner to nearly 255. Cropping to the top left 1100 columns
    // would leave red at about 70.
    QVERIFY(corner.red() > 230 && corner.green() > 230);
    QVERIFY((DockArtwork{QStringLiteral("Photo"), *bytes}.valid()));
}

void TestBackgroundArtwork::keepsTransparencyAsPng()
{
    TestRoot root;
    m_root = &root;
    QImage source(300, 200, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    for (int y = 50; y < 150; ++y) {
        for (int x = 100; x < 200; ++x)
            source.setPixelColor(x, y, QColor(20, 160, 40, 180));
    }
    const Result<QByteArray> bytes = DockThemeDetails::readArtwork(write(encoded(source, "png")));
    QVERIFY(bytes);
    QVERIFY(isPng(*bytes));
    const QImage image = decoded(*bytes);
    QCOMPARE(image.size(), QSize(300, 200));
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
    // The exact colour and alpha must survive, which holds only if the picture is neither scaled
    // nor stored with loss.
    QCOMPARE(image.pixelColor(150, 100), QColor(20, 160, 40, 180));
}

void TestBackgroundArtwork::opaquePngBecomesJpeg()
{
    TestRoot root;
    m_root = &root;
    const QByteArray png = encoded(photo(300, 200), "png");
    QVERIFY(isPng(png));
    const Result<QByteArray> bytes = DockThemeDetails::readArtwork(write(png));
    QVERIFY(bytes);
    // The source format does not decide the result: a PNG without transparency still comes back as
    // a JPEG.
    QVERIFY(isJpeg(*bytes));
    QCOMPARE(decoded(*bytes).size(), QSize(300, 200));
}

void TestBackgroundArtwork::honoursMaximumPixelSize()
{
    TestRoot root;
    m_root = &root;
    QImage source(1024, 2048, QImage::Format_ARGB32);
    source.fill(QColor(0, 0, 255, 128));
    const Result<QByteArray> bytes = DockThemeDetails::readArtwork(write(encoded(source, "png")), 512);
    QVERIFY(bytes);
    QVERIFY(isPng(*bytes));
    // The limit applies to the longer side, here the height: 2048 shrinks to 512 and 1024 to 256.
    QCOMPARE(decoded(*bytes).size(), QSize(256, 512));

    // Small images are not enlarged.
    const Result<QByteArray> small = DockThemeDetails::readArtwork(write(encoded(photo(40, 30), "png")), 512);
    QVERIFY(small);
    QCOMPARE(decoded(*small).size(), QSize(40, 30));
}

void TestBackgroundArtwork::dropsTextOfTheSource()
{
    TestRoot root;
    m_root = &root;
    QImage opaque = photo(64, 64);
    opaque.setText(QStringLiteral("Comment"), QStringLiteral("private-note-123"));
    QImage translucent(64, 64, QImage::Format_ARGB32);
    translucent.fill(QColor(10, 20, 30, 40));
    translucent.setText(QStringLiteral("Comment"), QStringLiteral("private-note-123"));

    // One source ends up as JPEG and the other as PNG, so both ways of encoding are checked for
    // leftover text.
    for (const QImage& source : {opaque, translucent}) {
        const QByteArray png = encoded(source, "png");
        // Confirms that the text is readable in the source file; without this the final check
        // could pass without testing anything.
        QVERIFY(png.contains("private-note-123"));
        const Result<QByteArray> bytes = DockThemeDetails::readArtwork(write(png));
        QVERIFY(bytes);
        QVERIFY(!bytes->contains("private-note-123"));
    }
}

void TestBackgroundArtwork::appliesOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    // Where the stored left half (red) ends up, as a point of the upright thumbnail.
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("blue");

    QTest::addRow("upright") << 1 << QSize(1100, 550) << QPoint(200, 275) << QPoint(900, 275);
    QTest::addRow("rotated 180 degrees") << 3 << QSize(1100, 550) << QPoint(900, 275) << QPoint(200, 275);
    // The stored picture is red on the left. A clockwise quarter turn brings the left side to the
    // top, so red is expected at y = 200 and blue at y = 900. Width and height swap as well.
    QTest::addRow("rotated 90 degrees clockwise") << 6 << QSize(550, 1100) << QPoint(275, 200) << QPoint(275, 900);
    QTest::addRow("rotated 90 degrees counterclockwise")
        << 8 << QSize(550, 1100) << QPoint(275, 900) << QPoint(275, 200);
}

void TestBackgroundArtwork::appliesOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);

    TestRoot root;
    m_root = &root;
    QImage stored(2000, 1000, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Paints the first 1000 of the 2000 pixels in each row red and leaves the rest blue.
    for (int y = 0; y < 1000; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(stored.scanLine(y)), 1000, qRgb(255, 0, 0));

    const QByteArray jpeg = withOrientation(encoded(stored, "jpeg", 90), quint16(orientation));
    const Result<QByteArray> bytes = DockThemeDetails::readArtwork(write(jpeg, QStringLiteral("rotated.jpg")));
    QVERIFY(bytes);
    QVERIFY(isJpeg(*bytes));
    const QImage image = decoded(*bytes);
    QCOMPARE(image.size(), size);
    const QColor atRed = image.pixelColor(red);
    const QColor atBlue = image.pixelColor(blue);
    // Wide margins allow for JPEG loss, and the sample points lie well away from the border
    // between the colours.
    QVERIFY2(atRed.red() > 200 && atRed.blue() < 60, qPrintable(atRed.name()));
    QVERIFY2(atBlue.blue() > 200 && atBlue.red() < 60, qPrintable(atBlue.name()));
}

void TestBackgroundArtwork::readsImagesBeyondTheDecodingLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sourceDepth");
    QTest::addColumn<QSize>("size");
    const QColor colour(40, 120, 200, 160);
    // The scale is 1100 / 20000 = 0.055, which makes the height 5.5, rounded to 6.
    QTest::addRow("a 20000 x 100 banner, wider than a decoded image may be")
        << largePngBytes(20000, 100, colour) << 8 << QSize(1100, 6);
    QTest::addRow("a 9000 x 9000 picture, more pixels than the decoder may hold")
        << largePngBytes(9000, 9000, colour) << 8 << QSize(1100, 1100);
    // The size in pixels needs no change here, only the depth. The 600 * 600 * 4 noisy low bytes
    // alone come to 1,440,000 and hardly compress, so keeping 16 bits would exceed the 1,250,000
    // bytes allowed.
    QTest::addRow("a 16-bit picture that is too large as a 16-bit file")
        << noisy16BitPng(600, 600, colour) << 16 << QSize(600, 600);
}

void TestBackgroundArtwork::readsImagesBeyondTheDecodingLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sourceDepth);
    QFETCH(QSize, size);
    // Checks the test's own input first, so that a source written at another depth cannot make the
    // row pass for the wrong reason.
    QCOMPARE(pngBitDepth(bytes), sourceDepth);
    if (sourceDepth == 16)
        QVERIFY2(bytes.size() > DockArtwork::maximumBytes, "the 16-bit file is larger than artwork may be");
    TestRoot root;
    m_root = &root;

    const Result<QByteArray> read = DockThemeDetails::readArtwork(write(bytes, QStringLiteral("large.png")));
    // The error is read only when there is one, because the message is built on success too.
    QVERIFY2(read, qPrintable(read ? QString() : read.error().localizedDescription()));
    QVERIFY(isPng(*read));
    QCOMPARE(pngBitDepth(*read), 8);
    const QImage image = decoded(*read);
    QCOMPARE(image.size(), size);
    const QColor centre = image.pixelColor(size.width() / 2, size.height() / 2);
    // One step of tolerance per channel covers rounding during scaling and depth conversion.
    QVERIFY2(std::abs(centre.red() - 40) <= 1 && std::abs(centre.green() - 120) <= 1 &&
                 std::abs(centre.blue() - 200) <= 1 && std::abs(centre.alpha() - 160) <= 1,
             qPrintable(QStringLiteral("%1 alpha %2").arg(centre.name()).arg(centre.alpha())));
    QVERIFY((DockArtwork{QStringLiteral("Large"), *read}.valid()));
}

void TestBackgroundArtwork::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<FileError::Code>("code");

    QImage noise(1100, 1100, QImage::Format_ARGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < noise.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());

    const QByteArray png = encoded(photo(64, 64), "png");
    QTest::addRow("text file") << QByteArray("This is not an image.\n") << true << FileError::Code::ReadCorruptFile;
    QTest::addRow("empty file") << QByteArray() << true << FileError::Code::ReadCorruptFile;
    // A file that does not exist is reported with the same code as one that cannot be decoded. The
    // bytes column is ignored in this row.
    QTest::addRow("missing file") << QByteArray() << false << FileError::Code::ReadCorruptFile;
    // The signature and the complete header chunk take 33 bytes, so the size can be read but the
    // picture data is missing.
    QTest::addRow("PNG cut after its header") << png.left(40) << true << FileError::Code::ReadCorruptFile;
    QTest::addRow("JPEG claiming 60000 x 60000 pixels")
        << jpegClaiming(60000, 60000) << true << FileError::Code::ReadCorruptFile;
    QTest::addRow("PNG claiming 100000 x 100000 pixels")
        << pngClaiming(100000, 100000) << true << FileError::Code::ReadCorruptFile;
    QTest::addRow("PNG claiming 16000 x 16000 pixels")
        << pngClaiming(16000, 16000) << true << FileError::Code::ReadCorruptFile;
    QTest::addRow("noise that re-encodes to more than 1,250,000 bytes")
        << encoded(noise, "png") << true << FileError::Code::ReadTooLarge;
}

void TestBackgroundArtwork::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(FileError::Code, code);

    TestRoot root;
    m_root = &root;
    // The missing path is only named, not written, so that the reader meets a file that is really
    // absent.
    const QString path = exists ? write(bytes) : root.path(QStringLiteral("missing.png"));
    const Result<QByteArray> result = DockThemeDetails::readArtwork(path);
    QVERIFY(!result);
    QCOMPARE(result.error().code, code);
}

QTEST_GUILESS_MAIN(TestBackgroundArtwork)
#include "tst_BackgroundArtwork.moc"
