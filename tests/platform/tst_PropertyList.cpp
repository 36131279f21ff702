/*
 * Checks the conversion between QVariant values and XML property lists in both directions, and the
 * comparison built for them. toXml() and fromXml() return an empty optional when they refuse, so
 * the rejection tests need only test for a value. Text with a NUL is refused both when reading and
 * when writing, at any depth tried here and in keys as well. equal() and number() are then checked
 * for how they treat numbers, Booleans and strings.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {

// The text with each "|" made a raw NUL byte.
QByteArray withNul(QByteArray text)
{
    // The bar is used in the literals because an array made from a C string would end at a NUL
    // written there directly.
    return text.replace('|', '\0');
}

} // namespace

class TestPropertyList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryType();
    void readsMacXml();
    void rejectsGarbage_data();
    void rejectsGarbage();
    void refusesToWriteTextWithNul_data();
    void refusesToWriteTextWithNul();
    void equalityFollowsPlistTypes();
};

void TestPropertyList::roundTripKeepsEveryType()
{
    // The date is in UTC and has no milliseconds, since a property list date is stored in whole
    // seconds.
    const QDateTime date(QDate(2026, 12, 31), QTime(1, 2, 3), QTimeZone::utc());
    // The values sit where a conversion could lose something: 1 shifted by 40 does not fit in 32
    // bits, the text has characters outside ASCII, and the byte array starts with a NUL and so
    // needs its length of 3. 0.25 is exact in binary.
    const QVariantMap values{
        {QStringLiteral("flag"), true},
        {QStringLiteral("count"), qlonglong(-42)},
        {QStringLiteral("big"), qlonglong(1) << 40},
        {QStringLiteral("real"), 0.25},
        {QStringLiteral("text"), QStringLiteral("Dock “Vantrel” …")},
        {QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("when"), date},
        {QStringLiteral("list"), QVariantList{1, QStringLiteral("two")}},
        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("inner"), false}}},
    };
    const std::optional<QByteArray> xml = PropertyList::toXml(values);
    QVERIFY(xml);
    QVERIFY(xml->contains("<integer>-42</integer>"));
    const std::optional<QVariant> back = PropertyList::fromXml(*xml);
    QVERIFY(back);
    const QVariantMap map = back->toMap();
    // The type is checked as well as the value, because a flag that came back as the number 1
    // would still convert to true.
    QCOMPARE(map.value(QStringLiteral("flag")).typeId(), QMetaType::Bool);
    QCOMPARE(map.value(QStringLiteral("count")).toLongLong(), -42);
    QCOMPARE(map.value(QStringLiteral("big")).toLongLong(), qlonglong(1) << 40);
    QCOMPARE(map.value(QStringLiteral("real")).typeId(), QMetaType::Double);
    QCOMPARE(map.value(QStringLiteral("text")).toString(), QStringLiteral("Dock “Vantrel” …"));
    QCOMPARE(map.value(QStringLiteral("bytes")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(map.value(QStringLiteral("when")).toDateTime(), date);
    // equal() compares numbers by value, so the int in the list may come back as a wider integer
    // type.
    QVERIFY(PropertyList::equal(*back, values));
}

void TestPropertyList::readsMacXml()
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>autohide</key>
	<true/>
	<key>tilesize</key>
	<real>47.9</real>
	<key>orientation</key>
	<string>left</string>
	<key>persistent-apps</key>
	<array/>
</dict>
</plist>
)";
    const std::optional<QVariant> value = PropertyList::fromXml(xml);
    QVERIFY(value);
    const QVariantMap map = value->toMap();
    QCOMPARE(map.value(QStringLiteral("autohide")), QVariant(true));
    QCOMPARE(map.value(QStringLiteral("tilesize")).toDouble(), 47.9);
    QCOMPARE(map.value(QStringLiteral("orientation")).toString(), QStringLiteral("left"));
    QCOMPARE(map.value(QStringLiteral("persistent-apps")).toList().size(), 0);
}

void TestPropertyList::rejectsGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("not xml") << QByteArray("tilesize = 48");
    QTest::addRow("truncated") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>");
    // The valid opening is kept apart so that the rows below differ only in where the NUL sits.
    const QByteArray head("<?xml version=\"1.0\"?><plist version=\"1.0\">");
    QTest::addRow("a NUL byte inside a string")
        << head + withNul("<dict><key>a</key><string>x|y</string></dict></plist>");
    QTest::addRow("a NUL byte inside a nested string")
        << head + withNul("<array><array><string>|</string></array></array></plist>");
    // If names were cut at the NUL, both keys would become "a" and one entry would silently
    // replace the other.
    QTest::addRow("a NUL byte inside a key")
        << head + withNul("<dict><key>a|b</key><true/><key>a|c</key><false/></dict></plist>");
}

void TestPropertyList::rejectsGarbage()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!PropertyList::fromXml(bytes));
}

void TestPropertyList::refusesToWriteTextWithNul_data()
{
    // A QString can hold a NUL in the middle. It is added as a QChar, because toXml() must get the
    // whole text with its length.
    const QString text = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("a string") << QVariant(text);
    // The text is also hidden in an array, in a key and in a nested key, so a check of the
    // outermost value alone would not be enough.
    QTest::addRow("a string inside an array") << QVariant(QVariantList{1, text});
    QTest::addRow("a dictionary key") << QVariant(QVariantMap{{text, true}});
    QTest::addRow("a key of a nested dictionary")
        << QVariant(QVariantMap{{QStringLiteral("outer"), QVariantMap{{text, 1}}}});
}

// libplist takes C strings, so a NUL would silently cut the text short.
void TestPropertyList::refusesToWriteTextWithNul()
{
    QFETCH(QVariant, value);
    QVERIFY(!PropertyList::toXml(value));
}

void TestPropertyList::equalityFollowsPlistTypes()
{
    // Integers and reals are equal when their values are, so 48 matches 48.0. A Boolean never
    // equals a number, and the string "1" does not either.
    QVERIFY(PropertyList::equal(qlonglong(48), 48.0));
    QVERIFY(!PropertyList::equal(true, qlonglong(1)));
    QVERIFY(!PropertyList::equal(QStringLiteral("1"), qlonglong(1)));
    // Lists are compared element by element with the same number rule; a different length or a
    // different key makes them unequal.
    QVERIFY(PropertyList::equal(QVariantList{1, 2}, QVariantList{1.0, qlonglong(2)}));
    QVERIFY(!PropertyList::equal(QVariantList{1}, QVariantList{1, 2}));
    QVERIFY(!PropertyList::equal(QVariantMap{{QStringLiteral("a"), 1}}, QVariantMap{{QStringLiteral("b"), 1}}));
    // number() does turn true into 1.0, so a comparison based on it alone would confuse true with
    // 1. Strings are not parsed, even if they hold digits.
    QCOMPARE(PropertyList::number(true), 1.0);
    QVERIFY(!PropertyList::number(QStringLiteral("3")));
}

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_PropertyList.moc"
