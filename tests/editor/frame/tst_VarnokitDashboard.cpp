/*
 * Builds dashboard controls on bindings to the editor's draft details and checks that values
 * travel both ways. A change in one control is written through the binding into the editor's
 * state, and the other controls bound to that state then show it. Further tests feed single
 * entries through a number field, to check rounding and limits, and through the binding that turns
 * hex text into a colour and back.
 */
#include "DockCardsFixture.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/ReadableToggle.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

using DockCardsFixture::Page;

namespace {

// Reads the state afresh on each call and writes through editDraftDetails, so controls sharing
// this binding hold no value of their own to fall out of step. The editor is captured by reference
// and has to outlive the binding.
EditorBinding<double> separator(Varnokit& editor)
{
    return {[&editor] { return editor.state().dock.details.separator; },
            [&editor](const double& value) {
                editor.editDraftDetails([value](DockThemeDetails& details) { details.separator = value; });
            }};
}

// Works as the separator binding does, but carries the tint as hex text without a leading #, such
// as "102030".
EditorBinding<QString> tint(Varnokit& editor)
{
    return {[&editor] { return editor.state().dock.details.tint; },
            [&editor](const QString& value) {
                editor.editDraftDetails([value](DockThemeDetails& details) { details.tint = value; });
            }};
}

} // namespace

class TestVarnokitDashboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsShowChangesMadeElsewhere();
    void numberFieldRoundsAndClampsIntoItsRange_data();
    void numberFieldRoundsAndClampsIntoItsRange();
    void colorBindingReadsAndWritesHex_data();
    void colorBindingReadsAndWritesHex();
};

// A page's controls made through the editor follow the state when another control or a loaded look changes it.
void TestVarnokitDashboard::controlsShowChangesMadeElsewhere()
{
    Page page(DockCardsFixture::vouched(), [](Varnokit& editor) {
        EditorBinding<bool> useTint{[&editor] { return editor.state().dock.details.useTint; },
                                    [&editor](const bool& on) {
                                        editor.editDraftDetails(
                                            [on](DockThemeDetails& details) { details.useTint = on; });
                                    }};
        return editor.dashboardCard(
            u"Shape & Color"_qs,
            {editor.readableToggle(u"Background tint"_qs, useTint),
             editor.dashboardSlider(u"Separator opacity"_qs, separator(editor), 0, 100, 1, u"%"_qs),
             editor.numericValue(u"Separator"_qs, separator(editor), 0, 100, 1, u"%"_qs),
             editor.dashboardColor(u"Tint"_qs, tint(editor))});
    });
    Varnokit& editor = page.editor();
    auto* card = qobject_cast<DashboardCard*>(page.card());
    QVERIFY(card);
    QCOMPARE(card->title(), u"Shape & Color"_qs);
    auto* toggle = page.find<ReadableToggle>(QString());
    auto* slider = page.find<DashboardSlider>(QString());
    auto* well = page.find<DashboardColor>(QString());
    QVERIFY(toggle && slider && well);
    const QList<NumericValue*> fields = page.window()->findChildren<NumericValue*>();
    // The card adds one number field itself; the other belongs to the slider.
    QCOMPARE(fields.size(), 2);

    DockStyle look;
    look.details = DockThemeDetails();
    look.details->useTint = true;
    look.details->separator = 35;
    look.details->tint = u"102030"_qs;
    // Loading a look touches none of the controls, so whatever they show afterwards must have come
    // from the editor's state.
    editor.loadAppearance(look);
    QVERIFY(toggle->box()->isChecked());
    QCOMPARE(slider->slider()->value(), 35);
    for (NumericValue* field : fields)
        QCOMPARE(field->field()->text(), u"35"_qs);
    QCOMPARE(well->color(), QColor(0x10, 0x20, 0x30));

    // The slider's change reaches the separate number field too.
    slider->slider()->setValue(80);
    QCOMPARE(editor.state().dock.details.separator, 80.0);
    for (NumericValue* field : fields)
        QCOMPARE(field->field()->text(), u"80"_qs);
}

void TestVarnokitDashboard::numberFieldRoundsAndClampsIntoItsRange_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("stored");

    QTest::addRow("37.6 in steps of 1 stores 38") << 1.0 << u"37.6"_qs << 38.0;
    // Rounding halves to the nearest even number would give 2 here.
    QTest::addRow("2.5 in steps of 1 stores 3, the half away from zero") << 1.0 << u"2.5"_qs << 3.0;
    QTest::addRow("250 stores the upper bound 100") << 1.0 << u"250"_qs << 100.0;
    // 3.26 / 0.5 = 6.52 rounds to 7 steps, which is 3.5; in the next row 3.24 / 0.5 = 6.48 rounds
    // to 6 steps, which is 3.
    QTest::addRow("3.26 in steps of 0.5 stores 3.5") << 0.5 << u"3.26"_qs << 3.5;
    QTest::addRow("3.24 in steps of 0.5 stores 3") << 0.5 << u"3.24"_qs << 3.0;
    // "inf" can be parsed as a number, so it needs its own refusal; clamping it like 250 would
    // store 100.
    QTest::addRow("an infinity keeps the value") << 1.0 << u"inf"_qs << 20.0;
}

void TestVarnokitDashboard::numberFieldRoundsAndClampsIntoItsRange()
{
    QFETCH(double, step);
    QFETCH(QString, entry);
    QFETCH(double, stored);

    Page page(DockCardsFixture::vouched(), [step](Varnokit& editor) {
        return editor.numericValue(u"Separator opacity"_qs, separator(editor), 0, 100, step, u"%"_qs);
    });
    // The starting value 20 matches no expected result but that of the infinity row, so an entry
    // that was ignored by mistake would be noticed.
    page.editor().editDraftDetails([](DockThemeDetails& details) { details.separator = 20; });
    auto* field = qobject_cast<NumericValue*>(page.card());
    DockCardsFixture::commit(field->field(), entry);
    QCOMPARE(page.editor().state().dock.details.separator, stored);
    QCOMPARE(field->field()->accessibleName(), u"Separator opacity value"_qs);
}

void TestVarnokitDashboard::colorBindingReadsAndWritesHex_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QColor>("read");
    QTest::addColumn<QColor>("picked");
    QTest::addColumn<QString>("written");

    QTest::addRow("white reads and writes FFFFFF")
        << u"FFFFFF"_qs << QColor(Qt::white) << QColor(Qt::white) << u"FFFFFF"_qs;
    // A red of 0.5 becomes 128 of 255, or 80 in hex, so the written text is 8000FF.
    QTest::addRow("unreadable text reads black and the first pick replaces it")
        << u"#zz"_qs << QColor(Qt::black) << QColor::fromRgbF(0.5f, 0, 1) << u"8000FF"_qs;
    // A default-constructed QColor is invalid, and writing it must leave the stored text as it
    // was.
    QTest::addRow("a colour with no sRGB form writes nothing")
        << u"294C67"_qs << QColor(0x29, 0x4c, 0x67) << QColor() << u"294C67"_qs;
}

void TestVarnokitDashboard::colorBindingReadsAndWritesHex()
{
    QFETCH(QString, hex);
    QFETCH(QColor, read);
    QFETCH(QColor, picked);
    QFETCH(QString, written);

    // This local text takes the place of the editor's state: the binding reads and writes it by
    // reference, so the conversion is tested without an editor.
    QString value = hex;
    const EditorBinding<QColor> color = Varnokit::colorBinding({[&value] { return value; },
                                                                [&value](const QString& text) {
                                                                    value = text;
                                                                }});
    // Comparing rgb() looks at the 8-bit channels alone, whereas QColor's own equality also takes
    // in how the colour is stored internally.
    QCOMPARE(color().rgb(), read.rgb());
    color.write(picked);
    QCOMPARE(value, written);
}

QTEST_MAIN(TestVarnokitDashboard)
#include "tst_VarnokitDashboard.moc"
