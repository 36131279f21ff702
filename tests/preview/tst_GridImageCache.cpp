/*
 * Compares pictures painted through GridImageCache with pictures painted by QPainter::drawImage,
 * allowing no difference in any pixel. The helpers drawn() and windowWith() take a null cache to
 * mean plain drawImage, so one routine gives both the result and its reference. Equal pixels alone
 * would not show whether a kept copy was used, so the tests also read resampleCount(), which grows
 * when the cache has to make a new copy. Each call of a helper starts from a fresh device or
 * window, so the cache passed in is all that lives on between draws.
 */
#include "preview/ContinuousRoundedRect.h"
#include "preview/GridImageCache.h"
#include "support/Images.h"

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>

// Drawing from the kept grid copy puts the same pixels on the device as QPainter::drawImage, and a second draw in
// the same place resamples nothing.
namespace {

struct Setup
{
    // Device pixels per logical point: at 2 the 160 × 120 backdrop is an image of 320 × 240
    // pixels.
    double ratio = 1;
    // Runs after the render hints are set and before the image is drawn; left empty, the painter
    // stays as it is.
    std::function<void(QPainter&)> prepare;
};

// White is laid down first because the gradient starts translucent. The colour changes across the
// picture, so a copy blended wrongly or put in the wrong place shows up in the comparison. The
// ratio is set before the painter begins, which lets the drawing use logical points.
QImage backdrop(double ratio)
{
    QImage image(QSize(160, 120) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 160, 120);
    gradient.setColorAt(0, QColor(20, 40, 90, 200));
    gradient.setColorAt(1, QColor(240, 200, 80));
    painter.fillRect(QRectF(0, 0, 160, 120), gradient);
    return image;
}

QImage drawn(const Setup& setup, const QRectF& target, const QImage& image, GridImageCache* cache)
{
    QImage device = backdrop(setup.ratio);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Calling an empty std::function throws, and several rows leave it empty.
    if (setup.prepare)
        setup.prepare(painter);
    if (cache)
        cache->draw(painter, target, image);
    else
        painter.drawImage(target, image);
    return device;
}

// A widget that draws one image into a rectangle between pixels, through the cache or not.
class ImageWidget : public QWidget
{
public:
    ImageWidget(QWidget* parent, const QImage& image, GridImageCache* cache)
        : QWidget(parent), m_image(image), m_cache(cache)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(10.5, 7.25, 40.25, 40.25);
        if (m_cache)
            m_cache->draw(painter, target, m_image);
        else
            painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
    // Not owned, and null for the drawImage reference. It has to outlive the widget, since the
    // copy is looked for again from a second window.
    GridImageCache* m_cache;
};

// The window is grabbed without being shown and is gone on return, its child with it. The child
// sits at (50, 40), so its target starts at (60.5, 47.25) in window coordinates.
QImage windowWith(const QImage& image, GridImageCache* cache)
{
    QWidget window;
    window.resize(200, 150);
    auto* child = new ImageWidget(&window, image, cache);
    child->setGeometry(50, 40, 100, 80);
    return window.grab().toImage();
}

} // namespace

// Lets a Setup travel through the QVariant behind addColumn() and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Setup)

class TestGridImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsWhatDrawImageDraws_data();
    void drawsWhatDrawImageDraws();
    void keepsTheCopyForTheSamePlace();
    void keepsNoMoreBytesThanItMay();
    void drawsInPlaceInAChildWidget();
};

void TestGridImageCache::drawsWhatDrawImageDraws_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<bool>("resampled");
    // At 2x the left and right edges fall on 20.5 and 143.5 device pixels, so they lie between
    // pixels at both ratios.
    const QRectF quarter(10.25, 7.75, 61.5, 61.5);
    QTest::newRow("between pixels at 2x") << Setup{2, {}} << quarter << true;
    QTest::newRow("between pixels at 1x") << Setup{1, {}} << quarter << true;
    QTest::newRow("with opacity") << Setup{2,
                                           [](QPainter& painter) {
                                               painter.setOpacity(0.4);
                                           }}
                                  << quarter << true;
    QTest::newRow("scaled by the painter") << Setup{2,
                                                    [](QPainter& painter) {
                                                        painter.scale(1.3, 1.3);
                                                    }}
                                           << quarter << true;
    QTest::newRow("under a rounded clip along the image's edges, drawn as it is")
        << Setup{2,
                 [](QPainter& painter) {
                     painter.setClipPath(ContinuousRoundedRect::path(QRectF(10.25, 7.75, 61.5, 61.5), 14));
                     painter.setOpacity(0.7);
                 }}
        << quarter << false;
    // The target ends at 194.5 × 154.25 on a backdrop of 160 × 120; one copy is still made.
    QTest::newRow("reaching past the device") << Setup{2, {}} << QRectF(130.5, 90.25, 64, 64) << true;
    QTest::newRow("rotated, drawn as it is") << Setup{2,
                                                      [](QPainter& painter) {
                                                          painter.rotate(12);
                                                      }}
                                             << quarter << false;
    QTest::newRow("mirrored, drawn as it is") << Setup{2,
                                                       [](QPainter& painter) {
                                                           // Mirroring alone would put the image at negative x,
                                                           // off the device, where two empty results would
                                                           // match. With the shift, 10.25 to 71.75 lands on
                                                           // 88.25 to 149.75.
                                                           painter.translate(160, 0);
                                                           painter.scale(-1, 1);
                                                       }}
                                              << quarter << false;
    QTest::newRow("another composition, drawn as it is")
        << Setup{2,
                 [](QPainter& painter) {
                     painter.setCompositionMode(QPainter::CompositionMode_Multiply);
                 }}
        << quarter << false;
}

// A count of 0 shows that the cache left the drawing as it is, a count of 1 that it made its copy.
// The cache is new for each row, so no earlier row adds to the count.
void TestGridImageCache::drawsWhatDrawImageDraws()
{
    QFETCH(Setup, setup);
    QFETCH(QRectF, target);
    QFETCH(bool, resampled);
    const QImage image = gradientIcon(100, 140).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    GridImageCache cache;
    const QImage kept = drawn(setup, target, image, &cache);
    QCOMPARE(cache.resampleCount(), resampled ? 1 : 0);
    QCOMPARE(maximumDifference(kept, drawn(setup, target, image, nullptr)), 0);
}

void TestGridImageCache::keepsTheCopyForTheSamePlace()
{
    const QImage image = gradientIcon(100, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage other = gradientIcon(100, 200).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    GridImageCache cache(2);
    const Setup setup{2, {}};
    const QRectF place(10.25, 7.75, 61.5, 61.5);
    drawn(setup, place, image, &cache);
    const QImage again = drawn(setup, place, image, &cache);
    QCOMPARE(cache.resampleCount(), 1);
    QCOMPARE(maximumDifference(again, drawn(setup, place, image, nullptr)), 0);

    // A quarter point is half a device pixel at 2x, which already needs a copy of its own; so does
    // another image in the old place. That brings the count from 1 to 3.
    drawn(setup, place.translated(0.25, 0), image, &cache);
    drawn(setup, place, other, &cache);
    QCOMPARE(cache.resampleCount(), 3);
    // Two entries: the first place went, the two newer ones stay.
    drawn(setup, place.translated(0.25, 0), image, &cache);
    // The first place was dropped, so this draw makes the fourth copy. The shifted one is checked
    // before it, because this new copy pushes out an entry again.
    drawn(setup, place, image, &cache);
    QCOMPARE(cache.resampleCount(), 4);
}

// With 64 entries allowed, the byte limit of 135,200 decides: two copies take about 127,000 bytes,
// three about 190,500.
void TestGridImageCache::keepsNoMoreBytesThanItMay()
{
    const QImage image = gradientIcon(100, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each copy at 2x is about 126 × 126 pixels of four bytes: room for two, not three.
    GridImageCache cache(64, 2 * 130 * 130 * 4);
    const Setup setup{2, {}};
    const QRectF place(10.25, 7.75, 61.5, 61.5);
    for (int i = 0; i < 3; ++i)
        drawn(setup, place.translated(i * 0.25, 0), image, &cache);
    // The two newest places are drawn again before the first one, while both are still kept, so
    // the count stays at 3.
    drawn(setup, place.translated(0.5, 0), image, &cache);
    drawn(setup, place.translated(0.25, 0), image, &cache);
    QCOMPARE(cache.resampleCount(), 3);
    drawn(setup, place, image, &cache);
    QCOMPARE(cache.resampleCount(), 4);
}

void TestGridImageCache::drawsInPlaceInAChildWidget()
{
    // The child's painter is moved to the child's place in the window; the copy lands where drawImage() draws.
    const QImage image = gradientIcon(100, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    GridImageCache cache;
    const QImage expected = windowWith(image, nullptr);
    const QImage first = windowWith(image, &cache);
    const QImage again = windowWith(image, &cache);
    // Two windows with the same layout share one copy; the reference window was given no cache and
    // adds nothing.
    QCOMPARE(cache.resampleCount(), 1);
    QCOMPARE(maximumDifference(first, expected), 0);
    QCOMPARE(maximumDifference(again, expected), 0);
}

QTEST_MAIN(TestGridImageCache)
#include "tst_GridImageCache.moc"
