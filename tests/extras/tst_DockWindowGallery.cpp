/*
 * Checks the layout arithmetic of the Dock window gallery, its paging, the change signal of a
 * thumbnail and the stream size of a preview, all without showing a window. Two helpers carry the
 * data: one builds numbered windows, the other reduces a list to its ids, so a page compares as a
 * plain list of numbers. Sizing and preview size are table driven. The paging and thumbnail tests
 * build up state and count signals as they go, so the order of their statements matters.
 */
#include "extras/DockPreviewConfiguration.h"
#include "extras/DockWindowGallery.h"
#include "extras/DockWindowThumbnail.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Ids run from 0 to count - 1, so an id is also the window's position. With tabs set, only window
// 0 gets tabs, which shows that a single tabbed window changes the whole gallery.
QList<DockPreviewWindow> windows(int count, bool tabs = false)
{
    QList<DockPreviewWindow> list;
    for (int i = 0; i < count; ++i) {
        DockPreviewWindow window;
        window.id = i;
        window.title = QStringLiteral("Window %1").arg(i);
        if (tabs && i == 0)
            window.tabs = {DockPreviewTab{0, QStringLiteral("One"), true, {}},
                           DockPreviewTab{1, QStringLiteral("Two"), false, {}}};
        list.append(window);
    }
    return list;
}

QList<int> ids(const QList<DockPreviewWindow>& list)
{
    QList<int> result;
    for (const DockPreviewWindow& window : list)
        result.append(window.id);
    return result;
}

} // namespace

class TestDockWindowGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizing_data();
    void sizing();
    void turningPages();
    void thumbnailsTellOnlyOfChanges();
    void previewSize_data();
    void previewSize();
};

void TestDockWindowGallery::sizing_data()
{
    QTest::addColumn<double>("screenWidth");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<double>("cardWidth");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("pages");

    // The width adds up as 230 per card, 10 between cards and 24 around them: 3 × 230 + 2 × 10 +
    // 24 = 734.
    QTest::addRow("1440 pt with 5 windows: 3 cards of 230 pt on 2 pages")
        << 1440.0 << 5 << false << 3 << 230.0 << QSizeF(734, 196) << 2;
    QTest::addRow("any window with tabs makes the panel taller")
        << 1440.0 << 5 << true << 3 << 230.0 << QSizeF(734, 282) << 2;
    QTest::addRow("500 pt with 1 window: one card of 230 pt")
        << 500.0 << 1 << false << 1 << 230.0 << QSizeF(254, 196) << 1;
    // Two cards would take 2 × 230 + 10 + 24 = 494, more than the 400 there are.
    QTest::addRow("400 pt with 2 windows: one card a page")
        << 400.0 << 2 << false << 1 << 230.0 << QSizeF(254, 196) << 2;
    QTest::addRow("250 pt: the raw width 206 lies within the bounds")
        << 250.0 << 3 << false << 1 << 206.0 << QSizeF(230, 196) << 3;
    // The raw width is 44 less than the screen, as in 250 - 44 = 206. Here that gives 106, which
    // the lower bound lifts to 130.
    QTest::addRow("a narrow screen still gives 130 pt cards")
        << 150.0 << 1 << false << 1 << 130.0 << QSizeF(154, 196) << 1;
    QTest::addRow("two windows on a wide screen: two cards")
        << 1440.0 << 2 << false << 2 << 230.0 << QSizeF(494, 196) << 1;
}

void TestDockWindowGallery::sizing()
{
    QFETCH(double, screenWidth);
    QFETCH(int, count);
    QFETCH(bool, tabs);
    QFETCH(int, perPage);
    QFETCH(double, cardWidth);
    QFETCH(QSizeF, size);
    QFETCH(int, pages);
    const DockWindowGallery gallery(QStringLiteral("Notes"), windows(count, tabs), screenWidth);
    QCOMPARE(gallery.itemsPerPage(), perPage);
    QCOMPARE(gallery.cardWidth(), cardWidth);
    QCOMPARE(gallery.size(), size);
    QCOMPARE(gallery.pageCount(), pages);
    QCOMPARE(gallery.hasTabs(), tabs);
    QCOMPARE(gallery.page(), 0);
    // Windows on later pages have a thumbnail from the start too, still without a picture.
    for (int i = 0; i < count; ++i)
        QVERIFY(gallery.thumbnail(i) && gallery.thumbnail(i)->image().isNull() && !gallery.thumbnail(i)->unavailable());
}

void TestDockWindowGallery::turningPages()
{
    DockWindowGallery gallery(QStringLiteral("Notes"), windows(5), 1440);
    QSignalSpy pages(&gallery, &DockWindowGallery::pageChanged);
    QCOMPARE(ids(gallery.visibleWindows()), QList<int>({0, 1, 2}));
    // Page 0 has nothing before it and a step of 0 leads nowhere, so neither may emit pageChanged.
    gallery.turnPage(-1);
    gallery.turnPage(0);
    QCOMPARE(pages.count(), 0);
    gallery.turnPage(1);
    QCOMPARE(gallery.page(), 1);
    QCOMPARE(ids(gallery.visibleWindows()), QList<int>({3, 4}));
    gallery.turnPage(1);
    gallery.turnPage(5);
    QCOMPARE(gallery.page(), 1);
    QCOMPARE(pages.count(), 1);
    // A step of -4 from page 1 stops at page 0 and signals once.
    gallery.turnPage(-4);
    QCOMPARE(gallery.page(), 0);
    QCOMPARE(pages.count(), 2);
}

void TestDockWindowGallery::thumbnailsTellOnlyOfChanges()
{
    DockWindowThumbnail thumbnail;
    QSignalSpy changes(&thumbnail, &DockWindowThumbnail::changed);
    thumbnail.setImage(QImage());
    thumbnail.setUnavailable(false);
    QCOMPARE(changes.count(), 0);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    thumbnail.setImage(picture);
    thumbnail.setImage(picture);
    // The copy has its own pixel buffer, so only a comparison by content keeps this call silent.
    QImage same = picture.copy();
    thumbnail.setImage(same);
    QCOMPARE(changes.count(), 1);
    picture.fill(Qt::blue);
    thumbnail.setImage(picture);
    thumbnail.setUnavailable(true);
    thumbnail.setImage(QImage());
    // The four are red, blue, unavailable and the return to a null image.
    QCOMPARE(changes.count(), 4);
}

void TestDockWindowGallery::previewSize_data()
{
    QTest::addColumn<QSizeF>("frame");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QSize>("expected");
    QTest::addRow("1120 × 700 streams at 560 × 350") << QSizeF(1120, 700) << 560.0 << QSize(560, 350);
    QTest::addRow("a small window is not scaled up") << QSizeF(301, 203) << 560.0 << QSize(300, 202);
    QTest::addRow("a very small window gets 2 × 2") << QSizeF(3, 1) << 560.0 << QSize(2, 2);
    // The scale is 560 / 1000, so the height becomes 333 × 0.56 = 186.48 and ends at 186.
    QTest::addRow("an odd side is rounded down to even") << QSizeF(1000, 333) << 560.0 << QSize(560, 186);
    QTest::addRow("the peek's limit") << QSizeF(3840, 2160) << 1920.0 << QSize(1920, 1080);
    QTest::addRow("a frame that is not finite") << QSizeF(qInf(), 100) << 560.0 << QSize(2, 2);
}

void TestDockWindowGallery::previewSize()
{
    QFETCH(QSizeF, frame);
    QFETCH(double, maximum);
    QFETCH(QSize, expected);
    const StreamConfiguration configuration = dockPreviewConfiguration(frame, maximum);
    QCOMPARE(QSize(configuration.width, configuration.height), expected);
}

QTEST_GUILESS_MAIN(TestDockWindowGallery)
#include "tst_DockWindowGallery.moc"
