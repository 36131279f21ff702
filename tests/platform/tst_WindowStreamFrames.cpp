#include "platform/WindowStream.h"

#include <QImage>
#include <QTest>

// A 24-bit window is read with its pad bytes as the server left them; every frame handed on is opaque.
class TestWindowStreamFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFramePixelIsOpaque_data();
    void everyFramePixelIsOpaque();
};

void TestWindowStreamFrames::everyFramePixelIsOpaque_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addRow("smaller both ways") << QSize(120, 80);
    QTest::addRow("the same size") << QSize(300, 200);
    QTest::addRow("larger both ways") << QSize(450, 260);
    QTest::addRow("narrower but taller") << QSize(150, 240);
    QTest::addRow("wider but shorter") << QSize(330, 100);
}

void TestWindowStreamFrames::everyFramePixelIsOpaque()
{
    QFETCH(QSize, frame);
    // Pad bytes of zero, as a server's 24-bit pixels come.
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = quint32((x * 255 / 300) << 16 | (y * 255 / 200) << 8 | 0x60);
    }
    const QImage image = WindowStream::frameImage(picture, frame);
    QCOMPARE(image.size(), frame);
    int translucent = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            translucent += (line[x] >> 24) != 0xff ? 1 : 0;
    }
    QCOMPARE(translucent, 0);
    // The colours are the window's, scaled.
    const QColor middle = image.pixelColor(frame.width() / 2, frame.height() / 2);
    QVERIFY(std::abs(middle.red() - 127) <= 3 && std::abs(middle.green() - 127) <= 3 && middle.blue() == 0x60);
}

QTEST_GUILESS_MAIN(TestWindowStreamFrames)
#include "tst_WindowStreamFrames.moc"
