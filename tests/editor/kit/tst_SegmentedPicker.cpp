#include "editor/kit/SegmentedPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

class TestSegmentedPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickWritesTheIndexAndFollowsTheValue();
    void chosenSegmentTakesTheAccentOfTheSchemeInUse();
};

void TestSegmentedPicker::clickWritesTheIndexAndFollowsTheValue()
{
    int value = 0;
    int writes = 0;
    SegmentedPicker picker(u"Dock section"_qs, {u"Appearance"_qs, u"Dock Settings"_qs},
                           {[&value] { return value; },
                            [&value, &writes](const int& index) {
                                value = index;
                                ++writes;
                            }},
                           true);
    QCOMPARE(picker.count(), 2);
    QCOMPARE(picker.accessibleName(), u"Dock section"_qs);
    QVERIFY(!picker.label());
    QVERIFY(picker.segment(0)->isChecked());

    picker.segment(1)->click();
    QCOMPARE(value, 1);
    QCOMPARE(writes, 1);
    QVERIFY(picker.segment(1)->isChecked() && !picker.segment(0)->isChecked());

    // Someone else sets the value back; the picker shows it once refreshed, and writes nothing.
    value = 0;
    picker.refresh();
    QVERIFY(picker.segment(0)->isChecked());
    QCOMPARE(writes, 1);

    SegmentedPicker titled(u"Dock comparison"_qs, {u"Customized"_qs, u"Applied"_qs}, {}, false);
    QCOMPARE(titled.label()->text(), u"Dock comparison"_qs);
}

void TestSegmentedPicker::chosenSegmentTakesTheAccentOfTheSchemeInUse()
{
    int value = 1;
    SegmentedPicker picker(u"Dock comparison"_qs, {u"Customized"_qs, u"Applied"_qs},
                           {[&value] { return value; },
                            [&value](const int& index) {
                                value = index;
                            }},
                           false);
    const QColor accent = picker.palette().color(QPalette::Highlight);
    QCOMPARE(picker.segment(1)->palette().color(QPalette::Button), accent);
    QVERIFY(picker.segment(0)->palette().color(QPalette::Button) != accent);

    picker.segment(0)->click();
    QCOMPARE(picker.segment(0)->palette().color(QPalette::Button), accent);
    QVERIFY(picker.segment(1)->palette().color(QPalette::Button) != accent);

    QPalette other = QApplication::palette();
    other.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(other);
    QTRY_COMPARE(picker.segment(0)->palette().color(QPalette::Button), QColor(0x12, 0x34, 0x56));
}

QTEST_MAIN(TestSegmentedPicker)
#include "tst_SegmentedPicker.moc"
