/*
 * Checks that HexColor::color() reads its text as one hexadecimal number and takes red, green and
 * blue from the low 24 bits. Text that is no such number, or needs more than 32 bits, gives black.
 */
#include "preview/HexColor.h"

#include <QTest>

class TestHexColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
};

void TestHexColor::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    QTest::addRow("default tint") << QStringLiteral("294C67") << 0x29 << 0x4C << 0x67;
    QTest::addRow("lower case") << QStringLiteral("e4effc") << 0xE4 << 0xEF << 0xFC;
    QTest::addRow("leading plus") << QStringLiteral("+FF0000") << 255 << 0 << 0;
    // The number is 0x000F00, so the digits land in the green byte.
    QTest::addRow("three digits are not expanded") << QStringLiteral("F00") << 0 << 0x0F << 0;
    QTest::addRow("alpha byte ignored") << QStringLiteral("80FFFFFF") << 255 << 255 << 255;
    // The value counts, not the number of digits: twelve digits still give 0xFF.
    QTest::addRow("leading zeros allowed") << QStringLiteral("0000000000FF") << 0 << 0 << 255;
    QTest::addRow("number sign") << QStringLiteral("#294C67") << 0 << 0 << 0;
    QTest::addRow("empty") << QString() << 0 << 0 << 0;
    QTest::addRow("blank inside") << QStringLiteral("29 4C67") << 0 << 0 << 0;
    QTest::addRow("minus sign") << QStringLiteral("-1") << 0 << 0 << 0;
    QTest::addRow("two signs") << QStringLiteral("++FF") << 0 << 0 << 0;
    // This needs 33 bits; it gives black rather than being cut to its low bits, which would be
    // white.
    QTest::addRow("above 32 bits") << QStringLiteral("1FFFFFFFF") << 0 << 0 << 0;
    QTest::addRow("letter G") << QStringLiteral("29G C67") << 0 << 0 << 0;
}

void TestHexColor::reads()
{
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const QColor color = HexColor::color(text);
    QCOMPARE(color.red(), red);
    QCOMPARE(color.green(), green);
    QCOMPARE(color.blue(), blue);
    // Opaque for every row, also where the text carries 80 above the colour.
    QCOMPARE(color.alphaF(), 1.0f);
    QCOMPARE(color.spec(), QColor::Rgb);
}

QTEST_GUILESS_MAIN(TestHexColor)
#include "tst_HexColor.moc"
