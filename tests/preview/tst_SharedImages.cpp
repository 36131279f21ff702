/*
 * Hands images to the one SharedImages instance and checks through their cache keys when an equal
 * image comes back as the earlier one, and when an image is dropped. A helper makes solid images,
 * so each data row can differ from the same 64 × 48 red in one respect. The instance outlives
 * every test function, so sizes are compared with a count taken after a sweep.
 */
#include "preview/SharedImages.h"

#include <QTest>

namespace {

QImage filled(const QSize& size, const QColor& color, double ratio = 1, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

class TestSharedImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameImageIsHeldOnce_data();
    void sameImageIsHeldOnce();
    void imageNobodyHoldsIsLetGo();
};

void TestSharedImages::sameImageIsHeldOnce_data()
{
    QTest::addColumn<QImage>("other");
    QTest::addColumn<bool>("shared");
    const QImage first = filled(QSize(64, 48), QColor(200, 30, 40));
    QImage lastPixel = first.copy();
    // The last pixel of 64 × 48, with blue going only from 40 to 41.
    lastPixel.setPixelColor(63, 47, QColor(200, 30, 41));
    QImage middlePixel = first.copy();
    middlePixel.setPixelColor(20, 21, Qt::white);
    // copy() makes a deep copy with a cache key of its own, so a matching key can only come from
    // the lookup.
    QTest::newRow("the same pixels made again are the earlier image") << first.copy() << true;
    QTest::newRow("one pixel off in the last row is an image of its own") << lastPixel << false;
    QTest::newRow("one pixel off between the sampled rows is an image of its own") << middlePixel << false;
    QTest::newRow("another size is an image of its own") << filled(QSize(48, 64), QColor(200, 30, 40)) << false;
    QTest::newRow("another pixel ratio is an image of its own")
        << filled(QSize(64, 48), QColor(200, 30, 40), 2) << false;
    QTest::newRow("another format is an image of its own")
        << filled(QSize(64, 48), QColor(200, 30, 40), 1, QImage::Format_RGBA8888) << false;
}

void TestSharedImages::sameImageIsHeldOnce()
{
    QFETCH(QImage, other);
    QFETCH(bool, shared);
    SharedImages& images = SharedImages::instance();
    const QImage first = images.shared(filled(QSize(64, 48), QColor(200, 30, 40)));
    const QImage again = images.shared(other);
    QCOMPARE(again.cacheKey() == first.cacheKey(), shared);
    QCOMPARE(again, other);
}

void TestSharedImages::imageNobodyHoldsIsLetGo()
{
    SharedImages& images = SharedImages::instance();
    // Sweeping first drops what earlier rows left behind; counted in before, it would go in a
    // later sweep and break the last comparison.
    images.sweep();
    const qsizetype before = images.size();
    {
        const QImage held = images.shared(filled(QSize(32, 32), Qt::green));
        QCOMPARE(images.size(), before + 1);
        images.sweep();
        QCOMPARE(images.size(), before + 1);
    }
    images.sweep();
    QCOMPARE(images.size(), before);
    // Made again once let go, it is kept anew.
    const QImage made = filled(QSize(32, 32), Qt::green);
    QCOMPARE(images.shared(made).cacheKey(), made.cacheKey());
}

QTEST_MAIN(TestSharedImages)
#include "tst_SharedImages.moc"
