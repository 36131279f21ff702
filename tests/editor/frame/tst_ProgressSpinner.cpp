/*
 * Checks that the spinner's phase moves only while the widget is shown, and that its static paint
 * gives the spokes different opacities, read back as alpha values from an off-screen image.
 */
#include "editor/frame/ProgressSpinner.h"

#include <QImage>
#include <QPainter>
#include <QTest>

class TestProgressSpinner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turnsOnlyWhileShown();
    void leadingSpokeIsBrightest();
};

void TestProgressSpinner::turnsOnlyWhileShown()
{
    ProgressSpinner spinner;
    QTest::qWait(200);
    QCOMPARE(spinner.phase(), 0);
    spinner.show();
    QTRY_VERIFY(spinner.phase() != 0);
    spinner.hide();
    // Hiding keeps the phase where it was instead of returning it to 0, so the value is taken
    // after the hide and compared again 200 ms later.
    const int stopped = spinner.phase();
    QTest::qWait(200);
    QCOMPARE(spinner.phase(), stopped);
}

void TestProgressSpinner::leadingSpokeIsBrightest()
{
    // At phase 0 the spoke straight up leads; the one just before it (clockwise last) is the faintest.
    QImage image(140, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ProgressSpinner::paint(painter, QRectF(0, 0, 140, 140), 0, Qt::black);
    painter.end();
    // Samples lie 49 pixels from the centre (70, 70), here at (70, 21); the neighbours use sin 30°
    // = 0.5 and cos 30° ≈ 0.866, giving (45, 27) and (94, 27).
    const int top = qAlpha(image.pixel(70, 70 - 49));
    const int behindTop = qAlpha(image.pixel(int(70 - 49 * 0.5), int(70 - 49 * 0.866))); // 30° anticlockwise
    const int afterTop = qAlpha(image.pixel(int(70 + 49 * 0.5), int(70 - 49 * 0.866)));  // 30° clockwise
    QCOMPARE(qAlpha(image.pixel(70, 70)), 0);
    QVERIFY2(top > 240, qPrintable(QString::number(top)));
    QVERIFY(afterTop < behindTop);
    QVERIFY(behindTop < top);
}

QTEST_MAIN(TestProgressSpinner)
#include "tst_ProgressSpinner.moc"
