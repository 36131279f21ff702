/*
 * Checks that a colour is written as six upper-case sRGB digits without "#", and that the
 * preview's reader turns such a text back into the same colour.
 */
#include "editor/kit/ColorHex.h"
#include "preview/HexColor.h"

#include <QTest>

class TestColorHex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesSixUpperCaseDigits_data();
    void writesSixUpperCaseDigits();
    void aColourWithNoSrgbFormWritesNothing();
    void aWrittenTextReadsBackAsTheSameColour();
};

void TestColorHex::writesSixUpperCaseDigits_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("hex");

    QTest::addRow("pure white") << QColor(Qt::white) << u"FFFFFF"_qs;
    QTest::addRow("pure black") << QColor(Qt::black) << u"000000"_qs;
    // 0.5 × 255 is 127.5 and must round up to 128, hex 80; cutting it off would give 7F.
    QTest::addRow("a component of 0.5 gives 80") << QColor::fromRgbF(0.5f, 0.5f, 0.5f) << u"808080"_qs;
    QTest::addRow("lower-case digits are never written") << QColor(0x1e, 0x90, 0xff) << u"1E90FF"_qs;
    QTest::addRow("alpha is dropped") << QColor(0x12, 0x34, 0x56, 0x20) << u"123456"_qs;
    // Out-of-range components are clamped one by one: 1.4 to FF, -0.3 to 00, while 0.5 still gives
    // 80.
    QTest::addRow("extended components beyond 0…1 give 00 and FF")
        << QColor::fromRgbF(1.4f, -0.3f, 0.5f) << u"FF0080"_qs;
    QTest::addRow("a colour given in HSV is written in sRGB") << QColor::fromHsv(0, 255, 255) << u"FF0000"_qs;
}

void TestColorHex::writesSixUpperCaseDigits()
{
    QFETCH(QColor, color);
    QFETCH(QString, hex);

    QCOMPARE(ColorHex::hex(color), std::optional<QString>(hex));
}

void TestColorHex::aColourWithNoSrgbFormWritesNothing()
{
    // A default QColor is invalid; it gives no value, not black or an empty text.
    QCOMPARE(ColorHex::hex(QColor()), std::nullopt);
}

void TestColorHex::aWrittenTextReadsBackAsTheSameColour()
{
    const QColor color(0x1e, 0x90, 0xff);
    QCOMPARE(HexColor::color(*ColorHex::hex(color)).rgb(), color.rgb());
}

QTEST_GUILESS_MAIN(TestColorHex)
#include "tst_ColorHex.moc"
