/*
 * Checks what the editor's small controls tell assistive technology, and that actions coming from
 * there obey the same rules as the mouse and the keyboard. Each test builds a control over a local
 * value or state, obtains its QAccessibleInterface, then reads roles, names and values or triggers
 * an action and looks at the result in the control. The slider tests also compare with the number
 * field beside the slider, since both present one bound value. The last test looks at fonts only.
 */
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/SegmentedPicker.h"
#include "preview/PreviewChoiceButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// Reads and writes go straight to the referenced variable, which therefore has to live longer than
// the control bound to it.
template <typename T> EditorBinding<T> bound(T& value)
{
    return {[&value] { return value; },
            [&value](const T& v) {
                value = v;
            }};
}

// Returns null with a warning that names the class, so a failing check can be traced to its
// widget. Qt's accessibility cache owns the interface; callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
    if (!made)
        qWarning("No accessible interface for %s", object->metaObject()->className());
    return made;
}

} // namespace

class TestKitAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sliderSpeaksTheValueItsFieldShows_data();
    void sliderSpeaksTheValueItsFieldShows();
    void sliderTakesAValueFromAccessibilityThroughItsRule();
    void segmentToggleChoosesAsAClickDoes();
    void tileToggleClicksAsTheMouseDoes_data();
    void tileToggleClicksAsTheMouseDoes();
    void numberFieldShowsMonospacedDigits();
};

void TestKitAccessibility::sliderSpeaksTheValueItsFieldShows_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("spoken");

    // Counted in steps, 4 lies at (4 - 1) / 0.5 = 6, so an interface that passed on the raw
    // position would say 6.
    QTest::addRow("an indicator of 4 pt in half-point steps reads 4, not its sixth step")
        << 1.0 << 10.0 << 0.5 << u" pt"_qs << 4.0 << u"4"_qs << u"4 pt"_qs;
    QTest::addRow("a delay of 1.5 s in steps of 0.05 reads 1.5")
        << 0.0 << 3.0 << 0.05 << u" s"_qs << 1.5 << u"1.5"_qs << u"1.5 s"_qs;
    QTest::addRow("an opacity of 72 percent reads 72")
        << 0.0 << 100.0 << 1.0 << u"%"_qs << 72.0 << u"72"_qs << u"72%"_qs;
    // 4.3 lies 6.6 steps above the minimum. A stored value is shown as it is and not moved to the
    // nearest step.
    QTest::addRow("a value between steps reads as its field shows it")
        << 1.0 << 10.0 << 0.5 << u" pt"_qs << 4.3 << u"4.3"_qs << u"4.3 pt"_qs;
    // A step of 0 means that the value may take any position in the range.
    QTest::addRow("a slider without a step reads its value")
        << 0.0 << 2.0 << 0.0 << QString() << 0.25 << u"0.25"_qs << u"0.25"_qs;
}

void TestKitAccessibility::sliderSpeaksTheValueItsFieldShows()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, step);
    QFETCH(QString, suffix);
    QFETCH(double, value);
    QFETCH(QString, field);
    QFETCH(QString, spoken);

    double stored = value;
    DashboardSlider row(u"Indicator size"_qs, bound(stored), NumberRule(lower, upper, step), suffix);
    // A fixed locale keeps the decimal point in texts such as "1.5" on machines set to a decimal
    // comma. The refresh that follows brings the texts up to date with it.
    row.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    row.refresh();
    QAccessibleInterface* slider = accessible(row.slider());
    QVERIFY(slider);
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(slider->text(QAccessible::Name), u"Indicator size"_qs);
    QVERIFY(slider->valueInterface());
    // The value and both limits are given in the rule's units, not in the integer positions of the
    // slider.
    QCOMPARE(slider->valueInterface()->currentValue().toDouble(), value);
    QCOMPARE(slider->valueInterface()->minimumValue().toDouble(), lower);
    QCOMPARE(slider->valueInterface()->maximumValue().toDouble(), upper);
    QCOMPARE(slider->text(QAccessible::Value), spoken);
    QCOMPARE(row.number()->field()->text(), field);
}

void TestKitAccessibility::sliderTakesAValueFromAccessibilityThroughItsRule()
{
    double stored = 4;
    DashboardSlider row(u"Indicator size"_qs, bound(stored), NumberRule(1, 10, 0.5), u" pt"_qs);
    row.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    row.refresh();
    QAccessibleInterface* slider = accessible(row.slider());
    QVERIFY(slider && slider->valueInterface());
    QCOMPARE(slider->valueInterface()->minimumStepSize().toDouble(), 0.5);

    // 7.2 is 12.4 steps above the minimum; rounded to 12 steps of 0.5, that gives 1 + 6 = 7.
    // Unlike a value merely shown, one that is entered snaps to a step.
    slider->valueInterface()->setCurrentValue(7.2);
    QCOMPARE(stored, 7.0);
    QCOMPARE(row.number()->field()->text(), u"7"_qs);
    QCOMPARE(slider->valueInterface()->currentValue().toDouble(), 7.0);
    // Beyond the upper limit of 10, so the rule clamps it.
    slider->valueInterface()->setCurrentValue(25.0);
    QCOMPARE(stored, 10.0);

    row.setEnabled(false);
    // 2 would be valid and differs from the stored 10, so only the disabled state can keep it from
    // being written.
    slider->valueInterface()->setCurrentValue(2.0);
    QCOMPARE(stored, 10.0);
}

void TestKitAccessibility::segmentToggleChoosesAsAClickDoes()
{
    int chosen = 1;
    SegmentedPicker picker(u"Position"_qs, {u"Left"_qs, u"Bottom"_qs, u"Right"_qs}, bound(chosen), true);
    // The index of a segment is the value it writes: 0 for Left, 1 for Bottom, 2 for Right.
    QAccessibleInterface* right = accessible(picker.segment(2));
    QVERIFY(right && right->actionInterface());
    // One of a set: a radio button to a screen reader, named by its text, checked while chosen.
    QCOMPARE(right->role(), QAccessible::RadioButton);
    QCOMPARE(right->text(QAccessible::Name), u"Right"_qs);
    QVERIFY(right->state().checkable && !right->state().checked);
    QVERIFY(accessible(picker.segment(1))->state().checked);
    QVERIFY(right->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    right->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(chosen, 2);
    QVERIFY(picker.segment(2)->isChecked());
    QVERIFY(!picker.segment(1)->isChecked());

    // A toggle of the chosen segment keeps it, as a click on it does.
    right->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(chosen, 2);
    QVERIFY(picker.segment(2)->isChecked());

    // A real click afterwards shows that mouse and accessibility write through the same binding.
    QTest::mouseClick(picker.segment(0), Qt::LeftButton);
    QCOMPARE(chosen, 0);
}

void TestKitAccessibility::tileToggleClicksAsTheMouseDoes_data()
{
    QTest::addColumn<bool>("checked");

    QTest::addRow("an unchecked tile") << false;
    QTest::addRow("the checked tile") << true;
}

void TestKitAccessibility::tileToggleClicksAsTheMouseDoes()
{
    QFETCH(bool, checked);

    PreviewChoiceButton tile;
    tile.setCheckable(true);
    tile.setChecked(checked);
    tile.setAccessibleName(u"Tahoe"_qs);
    // The setChecked call above emits no clicked signal, nor would any other, so the spy shows
    // whether the action goes through a true click.
    QSignalSpy clicks(&tile, &QAbstractButton::clicked);
    QAccessibleInterface* button = accessible(&tile);
    QVERIFY(button && button->actionInterface());
    QCOMPARE(button->text(QAccessible::Name), u"Tahoe"_qs);
    QCOMPARE(button->state().checkable, 1);
    QCOMPARE(bool(button->state().checked), checked);
    const QStringList actions = button->actionInterface()->actionNames();
    QVERIFY(!actions.isEmpty());
    // The toggle action must come first, because the test, like a client that takes the default
    // action, triggers the first name in the list.
    QCOMPARE(actions.first(), QAccessibleActionInterface::toggleAction());

    button->actionInterface()->doAction(actions.first());
    QCOMPARE(clicks.size(), 1);
    // The tile stands alone without a group, so a checked one can be unchecked, unlike the chosen
    // segment of a picker.
    QCOMPARE(tile.isChecked(), !checked);
    QCOMPARE(bool(button->state().checked), !checked);

    tile.setEnabled(false);
    button->actionInterface()->doAction(actions.first());
    // The count stays at 1, so a disabled tile ignores the action just as it ignores the mouse.
    QCOMPARE(clicks.size(), 1);
}

void TestKitAccessibility::numberFieldShowsMonospacedDigits()
{
    double value = 18.5;
    NumericValue number(u"Corner radius"_qs, bound(value), NumberRule(0, 40, 0.5), u" pt"_qs);
    // QFontInfo describes the font actually found on the system, whereas QFont only holds the
    // request. The size is checked next, so that the change of family does not alter it.
    QVERIFY(QFontInfo(number.field()->font()).fixedPitch());
    QCOMPARE(QFontInfo(number.field()->font()).pointSizeF(), QFontInfo(number.font()).pointSizeF());
    // The field inside a slider row is tested on its own, so that the row cannot replace the font
    // unnoticed.
    DashboardSlider row(u"Corner radius"_qs, bound(value), NumberRule(0, 40, 0.5), u" pt"_qs);
    QVERIFY(QFontInfo(row.number()->field()->font()).fixedPitch());
}

QTEST_MAIN(TestKitAccessibility)
#include "tst_KitAccessibility.moc"
