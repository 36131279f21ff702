#include "model/DockPreset.h"
#include "preview/ArtworkImageCache.h"
#include "preview/DockPreview.h"
#include "preview/DockPreviewPainter.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace {

// A PNG header that claims a huge image, with no pixels behind it.
QByteArray hugePngHeader()
{
    QByteArray bytes = pngBytes(8, 8, Qt::red);
    // The IHDR chunk's width and height follow the 8-byte signature, the chunk length and its type.
    qToBigEndian<quint32>(200000, bytes.data() + 16);
    qToBigEndian<quint32>(200000, bytes.data() + 20);
    return bytes;
}

} // namespace

class TestArtworkImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEachContentOnce();
    void limitsSizeAndRefusesHugeHeaders();
    void evictsLeastRecentlyUsed();
    void repaintsDecodeNothingAgain();
};

void TestArtworkImageCache::decodesEachContentOnce()
{
    ArtworkImageCache cache;
    const QByteArray first = pngBytes(16, 16, Qt::blue);
    // The same content in a separate buffer, as an imported look carries it.
    const QByteArray copy(first.constData(), first.size());
    QVERIFY(cache.image(first, 512));
    QVERIFY(cache.image(copy, 512));
    QVERIFY(cache.image(first, 512));
    QCOMPARE(cache.decodeCount(), 1);
    QVERIFY(cache.image(pngBytes(16, 16, Qt::green), 512));
    QCOMPARE(cache.decodeCount(), 2);

    // Bytes that are no image are remembered as such.
    QVERIFY(!cache.image(QByteArray("junk"), 512));
    QVERIFY(!cache.image(QByteArray("junk"), 512));
    QCOMPARE(cache.decodeCount(), 3);
    QVERIFY(!cache.image(QByteArray(), 512));
}

void TestArtworkImageCache::limitsSizeAndRefusesHugeHeaders()
{
    ArtworkImageCache cache;
    const std::optional<QImage> large = cache.image(pngBytes(3000, 1000, Qt::red), 512);
    QVERIFY(large);
    QCOMPARE(large->size(), QSize(512, 171));
    QVERIFY(!cache.image(hugePngHeader(), 512));
}

void TestArtworkImageCache::evictsLeastRecentlyUsed()
{
    ArtworkImageCache cache(2);
    const QByteArray a = pngBytes(4, 4, Qt::red);
    const QByteArray b = pngBytes(4, 4, Qt::green);
    const QByteArray c = pngBytes(4, 4, Qt::blue);
    cache.image(a, 64);
    cache.image(b, 64);
    cache.image(a, 64); // a is now the most recent
    cache.image(c, 64); // b goes
    QCOMPARE(cache.size(), 2);
    const int decodes = cache.decodeCount();
    cache.image(a, 64);
    QCOMPARE(cache.decodeCount(), decodes);
    cache.image(b, 64);
    QCOMPARE(cache.decodeCount(), decodes + 1);
}

void TestArtworkImageCache::repaintsDecodeNothingAgain()
{
    TestRoot root;
    DockStyle style = DockPresets::appearance(DockPreset::classic, Glass::system);
    DockAppIcon safari;
    safari.bundleIdentifier = QStringLiteral("com.apple.Safari");
    safari.artwork = DockArtwork{QStringLiteral("Safari"), pngBytes(64, 64, Qt::magenta)};
    style.details->appIcons = QList<DockAppIcon>{safari};
    DockPreview preview(style, DockLayout(), true);
    preview.setRenderedArtwork(
        {{QStringLiteral("finder"), DockArtwork{QStringLiteral("Finder"), pngBytes(64, 64, Qt::cyan)}}});
    DockPreviewPainter painter;
    QImage image(600, 136, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter p(&image);
        painter.paint(p, QRectF(0, 0, 600, 136), preview);
    };
    paint();
    const int decodes = ArtworkImageCache::shared().decodeCount();
    // A look whose bytes were copied (as a draft copies the applied look) draws from the same decoded images.
    DockStyle copied = style;
    copied.details->artwork = QByteArray(style.details->artwork->constData(), style.details->artwork->size());
    preview.setStyle(copied);
    for (int i = 0; i < 5; ++i)
        paint();
    QCOMPARE(ArtworkImageCache::shared().decodeCount(), decodes);
}

QTEST_MAIN(TestArtworkImageCache)
#include "tst_ArtworkImageCache.moc"
