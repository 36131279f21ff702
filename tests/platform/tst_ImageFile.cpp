/*
 * Decodes HEIC and GIF pictures made in memory and checks the size, the colours and the limits
 * that decide whether a picture is decoded at all. Data rows carry ImageFile::Limits values built
 * by limits() and thumbnailLimits(), and the test passes them on to ImageFile::decode. A refusal
 * shows as an empty optional. The HEIC tests skip themselves when heicBytes returns nothing, so a
 * run without an encoder says nothing about HEIC.
 */
#include "platform/HeifImage.h"
#include "platform/ImageFile.h"
#include "support/Images.h"

#include <QTest>

namespace {

// The two colours differ by 160 in red and in blue, far more than near() tolerates, so neither can
// pass for the other.
const QColor left(200, 40, 40);
const QColor right(40, 60, 200);

// HEVC coding is lossy, so each channel may be off by up to 24 either way: a red of 200 accepts
// 176 to 224. Alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    constexpr int tolerance = 24;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// maximumScaledPixels keeps its default here; thumbnailLimits sets it afterwards.
ImageFile::Limits limits(int maximumSide, qint64 maximumPixels, int allocationMegabytes, int fitSide = 0)
{
    ImageFile::Limits value;
    value.maximumSide = maximumSide;
    value.maximumPixels = maximumPixels;
    value.allocationLimitMegabytes = allocationMegabytes;
    value.fitSide = fitSide;
    return value;
}

ImageFile::Limits thumbnailLimits(int fitSide)
{
    // The look model's thumbnails: any shape of up to 16,384 × 16,384 pixels brought down to fitSide.
    ImageFile::Limits value = limits(16384, 8192LL * 8192, 256, fitSide);
    // This bound, 268,435,456 pixels, counts for pictures that are scaled down. It is four times
    // maximumPixels, so a large source can pass here that would be refused at full size.
    value.maximumScaledPixels = 16384LL * 16384;
    return value;
}

} // namespace

// Makes Limits known to Qt's type system for use as a test-data column. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(ImageFile::Limits)

// HEIC pictures, the form of the Mac's desktop pictures, decode through libheif with the same limits as other
// image files. The files are made with libheif's own encoder.
class TestImageFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heicDecodesWithItsColours();
    void heicFitsTheRequestedSide();
    void heicBeyondTheLimitsIsRefused_data();
    void heicBeyondTheLimitsIsRefused();
    void damagedHeicIsRefused_data();
    void damagedHeicIsRefused();
    void gifIsCheckedAtItsScreenSize_data();
    void gifIsCheckedAtItsScreenSize();
};

void TestImageFile::heicDecodesWithItsColours()
{
    const std::optional<QByteArray> bytes = heicBytes(64, 48, left, right);
    if (!bytes)
        QSKIP("this libheif has no HEVC encoder to make the file with");
    QVERIFY(HeifImage::isHeif(*bytes));
    QCOMPARE(HeifImage::size(*bytes, true), QSize(64, 48));
    const std::optional<QImage> image = ImageFile::decode(*bytes);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(64, 48));
    // Both samples lie in the middle of their half, well away from the seam at x = 32, where lossy
    // coding mixes the colours.
    QVERIFY2(near(image->pixelColor(8, 24), left), qPrintable(image->pixelColor(8, 24).name()));
    QVERIFY2(near(image->pixelColor(56, 24), right), qPrintable(image->pixelColor(56, 24).name()));
}

void TestImageFile::heicFitsTheRequestedSide()
{
    const std::optional<QByteArray> bytes = heicBytes(320, 160, left, right);
    if (!bytes)
        QSKIP("this libheif has no HEVC encoder to make the file with");
    const std::optional<QImage> image = ImageFile::decode(*bytes, limits(4096, 4096LL * 4096, 128, 80));
    QVERIFY(image);
    // 320 / 80 = 4, so the height becomes 160 / 4 = 40. The samples at x = 10 and x = 70 lie on
    // either side of the new seam at 40.
    QCOMPARE(image->size(), QSize(80, 40));
    QVERIFY(near(image->pixelColor(10, 20), left));
    QVERIFY(near(image->pixelColor(70, 20), right));
}

void TestImageFile::heicBeyondTheLimitsIsRefused_data()
{
    QTest::addColumn<ImageFile::Limits>("limits");
    QTest::addColumn<bool>("decodes");
    // 640 × 480 RGB is 900 KiB of pixels.
    QTest::addRow("within every limit") << limits(4096, 4096LL * 4096, 1) << true;
    QTest::addRow("wider than the largest side") << limits(600, 4096LL * 4096, 128) << false;
    QTest::addRow("more pixels than allowed") << limits(4096, 640 * 480 - 1, 128) << false;
    // An allocation limit of 0 permits nothing; it does not mean unlimited.
    QTest::addRow("more bytes than the allocation limit") << limits(4096, 4096LL * 4096, 0) << false;
}

void TestImageFile::heicBeyondTheLimitsIsRefused()
{
    QFETCH(ImageFile::Limits, limits);
    QFETCH(bool, decodes);
    const std::optional<QByteArray> bytes = heicBytes(640, 480, left, right);
    if (!bytes)
        QSKIP("this libheif has no HEVC encoder to make the file with");
    QCOMPARE(ImageFile::decode(*bytes, limits).has_value(), decodes);
}

void TestImageFile::damagedHeicIsRefused_data()
{
    // A positive number is the count of bytes to keep; -1 and -2 are marks that the test turns
    // into lengths, as those depend on the encoded size.
    QTest::addColumn<int>("keep");
    QTest::addRow("only the file-type box") << 24;
    QTest::addRow("cut in the middle") << -2;
    QTest::addRow("all but the last bytes") << -1;
}

void TestImageFile::damagedHeicIsRefused()
{
    QFETCH(int, keep);
    std::optional<QByteArray> bytes = heicBytes(64, 48, left, right);
    if (!bytes)
        QSKIP("this libheif has no HEVC encoder to make the file with");
    const qsizetype length = keep > 0 ? keep : keep == -2 ? bytes->size() / 2 : bytes->size() - 40;
    const QByteArray damaged = bytes->left(length);
    // The start of the file is intact and still recognised as HEIF, so the refusal below has to
    // come from decoding and not from an unknown format.
    QVERIFY(HeifImage::isHeif(damaged));
    QVERIFY(!ImageFile::decode(damaged));
    QVERIFY(!HeifImage::size(damaged.left(24), true));
}

void TestImageFile::gifIsCheckedAtItsScreenSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<ImageFile::Limits>("limits");
    // An invalid size, QSize(), means that the picture must be refused.
    QTest::addColumn<QSize>("decoded");

    QTest::addRow("a GIF within the limits decodes whole")
        << QSize(300, 200) << QSize(300, 200) << ImageFile::Limits() << QSize(300, 200);
    QTest::addRow("a narrow frame decodes at its screen's size")
        << QSize(300, 200) << QSize(10, 200) << ImageFile::Limits() << QSize(300, 200);
    // The frame alone would pass, as it is 1 pixel wide. The screen is what counts, because the
    // decoded picture has the screen's size.
    QTest::addRow("a screen 16000 wide behind a frame 1 wide is refused")
        << QSize(16000, 2000) << QSize(1, 2000) << ImageFile::Limits() << QSize();
    QTest::addRow("a screen 5000 high behind a frame 100 high is refused")
        << QSize(100, 5000) << QSize(100, 100) << ImageFile::Limits() << QSize();
    // 3000 × 3000 = 9,000,000 pixels against 8,997,000 allowed, while both sides are below 4096.
    QTest::addRow("a screen with more pixels than allowed is refused")
        << QSize(3000, 3000) << QSize(3000, 1) << limits(4096, 3000LL * 2999, 128) << QSize();
    QTest::addRow("a thumbnail of a screen 16000 wide has the side asked")
        << QSize(16000, 2000) << QSize(1, 2000) << thumbnailLimits(256) << QSize(256, 32);
    // 2000 × 256 / 20000 = 25.6, rounded to 26. The width is above maximumSide, 16384, yet the
    // picture passes: its 40,000,000 pixels are within maximumScaledPixels.
    QTest::addRow("a thumbnail of a screen 20000 wide has the side asked")
        << QSize(20000, 2000) << QSize(1, 2000) << thumbnailLimits(256) << QSize(256, 26);
    // 65535 is the largest side a GIF can state. The product, over 4,294 million pixels, exceeds
    // even the bound for scaled pictures.
    QTest::addRow("a thumbnail of a screen of 65535 × 65535 is refused")
        << QSize(65535, 65535) << QSize(1, 1) << thumbnailLimits(256) << QSize();
}

void TestImageFile::gifIsCheckedAtItsScreenSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    QFETCH(ImageFile::Limits, limits);
    QFETCH(QSize, decoded);
    const QByteArray bytes = gifBytes(screen, frame);
    const std::optional<QImage> image = ImageFile::decode(bytes, limits);
    // A refusal is turned into QSize(), so one comparison serves the rows that decode and those
    // that don't.
    QCOMPARE(image ? image->size() : QSize(), decoded);
    if (image)
        QCOMPARE(image->pixelColor(0, 0), QColor(Qt::red));
}

QTEST_MAIN(TestImageFile)
#include "tst_ImageFile.moc"
