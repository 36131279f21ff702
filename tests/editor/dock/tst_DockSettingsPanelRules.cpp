/*
 * Checks the rules behind the Dock settings panel as plain functions on values, without building a
 * widget. The switch and size tests are table-driven: each _data function fills rows, and the
 * function of the same name runs once per row. Optional results are compared whole, so an empty
 * one is an expected answer.
 */
#include "editor/dock/DockSettingsPanelRules.h"

#include <QTest>
#include <limits>

class TestDockSettingsPanelRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void advancedSwitch_data();
    void advancedSwitch();
    void iconSize_data();
    void iconSize();
    void queuedNote();
};

void TestDockSettingsPanelRules::advancedSwitch_data()
{
    QTest::addColumn<bool>("layout");
    QTest::addColumn<bool>("behavior");
    QTest::addColumn<bool>("turnOn");
    QTest::addColumn<bool>("reads"); // before the change
    QTest::addColumn<bool>("layoutAfter");
    QTest::addColumn<bool>("behaviorAfter");

    QTest::addRow("on with the layout excluded includes both") << false << false << true << false << true << true;
    // The stored behaviour flag does not count by itself: layout false with behavior true reads as
    // false.
    QTest::addRow("behaviour without the layout reads off") << false << true << true << false << true << true;
    QTest::addRow("off keeps the layout") << true << true << false << true << true << false;
}

void TestDockSettingsPanelRules::advancedSwitch()
{
    QFETCH(bool, layout);
    QFETCH(bool, behavior);
    QFETCH(bool, turnOn);
    DockPageState page;
    page.includeLayout = layout;
    page.includeBehavior = behavior;
    // Has to be read before setIncludesBehavior changes the page; QTEST takes the expected value
    // from the row's column.
    QTEST(DockSettingsPanelRules::includesBehavior(page), "reads");
    DockSettingsPanelRules::setIncludesBehavior(page, turnOn);
    QTEST(page.includeLayout, "layoutAfter");
    QTEST(page.includeBehavior, "behaviorAfter");
    QCOMPARE(DockSettingsPanelRules::showsBehaviorRows(page), turnOn);
}

void TestDockSettingsPanelRules::iconSize_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("points"); // -1: ignored

    QTest::addRow("whole points stay") << 48.0 << 48;
    // 48.5 tells the rounding modes apart, since half to even would give 48.
    QTest::addRow("a half rounds away from zero") << 48.5 << 49;
    QTest::addRow("below the range is clamped") << 3.0 << 16;
    QTest::addRow("the lower end stays") << 16.0 << 16;
    QTest::addRow("the upper end stays") << 128.0 << 128;
    QTest::addRow("just under the upper end rounds to it") << 127.5 << 128;
    QTest::addRow("above the range is clamped") << 129.0 << 128;
    QTest::addRow("far above the range is clamped") << 1e9 << 128;
    // NaN compares false with both ends of the range, so clamping alone gives no usable size.
    QTest::addRow("not a number is ignored") << std::numeric_limits<double>::quiet_NaN() << -1;
    QTest::addRow("infinity is ignored") << std::numeric_limits<double>::infinity() << -1;
}

void TestDockSettingsPanelRules::iconSize()
{
    QFETCH(double, value);
    QFETCH(int, points);
    // Turns the table's -1 into an empty optional, so both kinds of row share one comparison.
    QCOMPARE(DockSettingsPanelRules::iconSize(value), points < 0 ? std::nullopt : std::optional(points));
}

void TestDockSettingsPanelRules::queuedNote()
{
    QCOMPARE(DockSettingsPanelRules::queuedNote(0), std::nullopt);
    QCOMPARE(DockSettingsPanelRules::queuedNote(3), std::optional(u"3 queued · added when you apply"_qs));
}

QTEST_GUILESS_MAIN(TestDockSettingsPanelRules)
#include "tst_DockSettingsPanelRules.moc"
