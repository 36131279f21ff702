/*
 * Feeds entries and texts to a number rule over the range 0 to 100 and checks what it would store
 * and how a value is shown. Each check is a pair of slots: the one ending in _data fills a table,
 * and the slot of the same name runs once per row and fetches the columns by name. A column's name
 * and type must therefore agree in both slots. No state passes from one row to the next, because
 * each run builds its own rule.
 */
#include "editor/kit/NumberRule.h"

#include <QTest>
#include <limits>

class TestNumberRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commitsANumber_data();
    void commitsANumber();
    void commitsAText_data();
    void commitsAText();
    void showsAtMostTwoFractionDigits_data();
    void showsAtMostTwoFractionDigits();
};

void TestNumberRule::commitsANumber_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("entry");
    QTest::addColumn<double>("stored"); // NaN: nothing is stored

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With a step of 1 the nearest multiple is taken: 37.6 lies 0.4 from 38 and 0.6 from 37, so 38
    // is stored.
    QTest::addRow("37.6 rounds up to 38") << 1.0 << 37.6 << 38.0;
    QTest::addRow("a half rounds away from zero") << 1.0 << 2.5 << 3.0;
    QTest::addRow("250 is clamped to the upper bound") << 1.0 << 250.0 << 100.0;
    QTest::addRow("-5 is clamped to the lower bound") << 1.0 << -5.0 << 0.0;
    // 3.26 is 6.52 half steps, which rounds to 7 and gives 3.5. In the next row 3.24 is 6.48 half
    // steps, which rounds to 6 and gives 3.0. The two entries lie on either side of the turning
    // point 3.25.
    QTest::addRow("3.26 rounds to the half step 3.5") << 0.5 << 3.26 << 3.5;
    QTest::addRow("3.24 rounds to the half step 3.0") << 0.5 << 3.24 << 3.0;
    QTest::addRow("a step of 0 only clamps") << 0.0 << 37.6 << 37.6;
    QTest::addRow("a step of 0 still clamps") << 0.0 << 101.5 << 100.0;
    QTest::addRow("a negative step only clamps") << -1.0 << 37.6 << 37.6;
    QTest::addRow("NaN is dropped") << 1.0 << nan << nan;
    QTest::addRow("an infinity is dropped") << 1.0 << inf << nan;
    QTest::addRow("a negative infinity is dropped") << 1.0 << -inf << nan;
    QTest::addRow("NaN is dropped with a step of 0") << 0.0 << nan << nan;
}

void TestNumberRule::commitsANumber()
{
    QFETCH(double, step);
    QFETCH(double, entry);
    QFETCH(double, stored);

    // An empty result stands for an entry that is dropped, and the table writes that as NaN.
    // Presence is compared first, and the number is read only if there is one.
    const std::optional<double> v = NumberRule(0, 100, step).commit(entry);
    QCOMPARE(v.has_value(), !std::isnan(stored));
    if (v)
        QCOMPARE(*v, stored);
}

void TestNumberRule::commitsAText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addRow("a decimal of the English locale") << u"en_US"_qs << u"37.6"_qs << 38.0;
    QTest::addRow("a decimal comma of the German locale") << u"de_DE"_qs << u"3,26"_qs << 3.5;
    QTest::addRow("text that is no number stores nothing") << u"en_US"_qs << u"abc"_qs << nan;
    QTest::addRow("an empty text stores nothing") << u"en_US"_qs << QString() << nan;
    QTest::addRow("the text nan stores nothing") << u"en_US"_qs << u"nan"_qs << nan;
    QTest::addRow("the text inf stores nothing") << u"en_US"_qs << u"inf"_qs << nan;
    // 1e999 is written like a number but lies beyond the range of a double, which ends near
    // 1.8e308.
    QTest::addRow("an overflowing exponent stores nothing") << u"en_US"_qs << u"1e999"_qs << nan;
}

void TestNumberRule::commitsAText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, stored);

    // The step is tied to the locale instead of having a column of its own: German rows use half
    // steps, so 3,26 becomes 3.5, and the others use whole steps, so 37.6 becomes 38. A new German
    // row has to expect half steps.
    const double step = locale == u"de_DE"_qs ? 0.5 : 1.0;
    const std::optional<double> v = NumberRule(0, 100, step).commit(text, QLocale(locale));
    QCOMPARE(v.has_value(), !std::isnan(stored));
    if (v)
        QCOMPARE(*v, stored);
}

void TestNumberRule::showsAtMostTwoFractionDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    QTest::addRow("a whole number shows no fraction") << u"en_US"_qs << 38.0 << u"38"_qs;
    QTest::addRow("a half shows one digit") << u"en_US"_qs << 3.5 << u"3.5"_qs;
    QTest::addRow("more digits are rounded to two") << u"en_US"_qs << 0.123456 << u"0.12"_qs;
    QTest::addRow("the German locale shows a comma") << u"de_DE"_qs << 3.25 << u"3,25"_qs;
    // Dropping zeros after the decimal sign must not reach the zeros of the whole part, so 1000
    // stays 1,000.
    QTest::addRow("thousands keep their trailing zeros") << u"en_US"_qs << 1000.0 << u"1,000"_qs;
}

void TestNumberRule::showsAtMostTwoFractionDigits()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, shown);

    QCOMPARE(NumberRule::text(value, QLocale(locale)), shown);
}

// Only values and locales are used here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestNumberRule)
#include "tst_NumberRule.moc"
