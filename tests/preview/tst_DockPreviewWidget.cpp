#include "platform/MacRoot.h"
#include "preview/DockPreviewWidget.h"
#include "support/Images.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray solidJpeg(const QColor& colour)
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 95);
    return bytes;
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Under the sample's veil of black at 0.24.
QColor veiled(const QColor& colour)
{
    return QColor::fromRgbF(colour.redF() * 0.76f, colour.greenF() * 0.76f, colour.blueF() * 0.76f);
}

} // namespace

class TestDockPreviewWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the desktop photo is read once per process, here from this test's Mac.
    void photoReplacesThePlainBackdropOnceRead();
    void hoverTracksTheTileUnderThePointer();
    void heightFollowsTheSample();
    void sampleInAWindowRepaintsInPlace();
};

void TestDockPreviewWidget::photoReplacesThePlainBackdropOnceRead()
{
    TestRoot root;
    const QColor red(220, 40, 40);
    root.writeFile(MacRoot::path(QStringLiteral("/System/Library/Desktop Pictures/Sonoma.heic")), solidJpeg(red));
    DockPreviewWidget widget(DockStyle(), DockLayout(), true);
    QSignalSpy arrived(&widget, &DockPreviewWidget::photoArrived);
    widget.resize(600, 136);

    // The photo comes through the event loop: the first picture has the plain backdrop.
    QVERIFY(!widget.photoReady());
    const QColor plain = widget.grab().toImage().pixelColor(4, 4);
    QVERIFY2(near(plain, veiled(widget.palette().color(QPalette::Mid)), 2), qPrintable(plain.name()));

    QVERIFY(arrived.wait(30000));
    QVERIFY(widget.photoReady());
    const QColor photo = widget.grab().toImage().pixelColor(4, 4);
    QVERIFY2(near(photo, veiled(red), 6), qPrintable(photo.name()));

    // A sample made later draws the photo from the start.
    DockPreviewWidget later(DockStyle(), DockLayout(), true);
    QVERIFY(later.photoReady());
    later.resize(600, 136);
    QVERIFY(near(later.grab().toImage().pixelColor(4, 4), veiled(red), 6));
}

void TestDockPreviewWidget::hoverTracksTheTileUnderThePointer()
{
    TestRoot root;
    DockLayout layout;
    layout.magnify = true;
    DockPreviewWidget widget(DockStyle(), layout, true);
    widget.resize(600, 136);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.accessibleName(), QStringLiteral("Dock preview"));

    // Safari: the second tile of a bottom Dock of size 64 (tiles 49.92 points, 6 apart, shelf padding 7).
    const double shelfLeft = (600 - (5 * 49.92 + 1 + 5 * 6 + 14)) / 2;
    const QPoint safari(int(shelfLeft + 7 + 49.92 + 6 + 25), 136 - 14 - 7 - 25);
    QTest::mouseMove(&widget, safari);
    QTRY_COMPARE(widget.preview().hoveredIcon(), std::optional<QString>(QStringLiteral("safari")));
    // The enlargement animates to 1.22 in 0.14 seconds.
    QTRY_COMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.22);

    // Into the gap between the tiles, then out of the sample: nothing is hovered.
    QTest::mouseMove(&widget, QPoint(safari.x(), 20));
    QTRY_VERIFY(!widget.preview().hoveredIcon());
    QTRY_COMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.0);

    // With reduced motion the change is immediate.
    widget.change([](DockPreview& preview) { preview.setReduceMotion(true); });
    QTest::mouseMove(&widget, safari);
    QTRY_VERIFY(widget.preview().hoveredIcon());
    QCOMPARE(widget.preview().tileScale(QStringLiteral("safari")), 1.22);
}

void TestDockPreviewWidget::heightFollowsTheSample()
{
    TestRoot root;
    DockPreviewWidget widget(DockStyle(), DockLayout(), false);
    QCOMPARE(widget.height(), 136);
    widget.change([](DockPreview& preview) { preview.setShowsWindow(true); });
    QCOMPARE(widget.height(), 211);
    widget.change([](DockPreview& preview) { preview.setMiniature(true); });
    QCOMPARE(widget.height(), 43);
}

void TestDockPreviewWidget::sampleInAWindowRepaintsInPlace()
{
    TestRoot root;
    DockPreviewWidget alone(DockStyle(), DockLayout(), true);
    alone.resize(600, 136);
    QTRY_VERIFY(alone.photoReady());
    const QImage expected = alone.grab().toImage();

    // In a window the sample's painter is moved to the sample's place: what it copies and keeps lands there too.
    QWidget window;
    window.resize(680, 220);
    auto* sample = new DockPreviewWidget(DockStyle(), DockLayout(), true, &window);
    sample->setGeometry(30, 50, 600, 136);
    QVERIFY(sample->photoReady());
    for (int paint = 1; paint <= 3; ++paint) {
        const QImage shot = window.grab().toImage().copy(30, 50, 600, 136);
        QCOMPARE(shot.size(), expected.size());
        QCOMPARE(maximumDifference(shot, expected), 0);
    }
    // The third paint of the same sample drew the picture kept from the second.
    QCOMPARE(sample->painter().keptRepaints(), 1);
}

QTEST_MAIN(TestDockPreviewWidget)
#include "tst_DockPreviewWidget.moc"
