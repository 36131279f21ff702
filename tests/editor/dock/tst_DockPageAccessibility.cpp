/*
 * Works the Dock page's controls through Qt's accessibility interfaces and checks that the editor
 * and the visible texts follow. Each test builds one part of the page, the preset gallery, the
 * details cards or the settings panel, and fetches a control's interface through accessible(). It
 * then toggles or sets a value through that interface and compares the draft, the label beside the
 * control and the text read aloud. A control that drew the right value but reported another would
 * fail here.
 */
#include "editor/dock/DockViews.h"
#include "editor/frame/DockCardsFixture.h"
#include "editor/frame/EditorFixture.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/ValueSlider.h"
#include "model/DockPreset.h"
#include "preview/PreviewChoiceButton.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace {

// Accepts null, so a failed lookup ends in a warning and a null result. Qt keeps the returned
// interface in its own cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* made = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    if (!made)
        qWarning("No accessible interface");
    return made;
}

} // namespace

// The Dock page's controls used as a screen reader uses them: named, read in the values the page shows, and
// worked through their accessible actions exactly as by mouse.
class TestDockPageAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
    void presetTileToggleStagesThePreset();
    void indicatorSizeReadsItsPoints();
    void settingsPaneValuesReadAsShownInMonospacedDigits_data();
    void settingsPaneValuesReadAsShownInMonospacedDigits();
};

void TestDockPageAccessibility::presetTileToggleStagesThePreset()
{
    TestRoot root;
    DockVantrelSetup open = DockCardsFixture::vouched();
    auto editor = EditorFixture::editor(EditorFixture::services(open));
    std::unique_ptr<QWidget> gallery(DockViews::dockPresetGallery(*editor));
    gallery->resize(900, 200);
    gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(gallery.get()));
    auto* match = gallery->findChild<QLabel*>(u"presetMatch"_qs);
    QVERIFY(match);
    // The label names the matching preset only once the editor's setup has been read, so this wait
    // comes before the tile is used.
    QTRY_COMPARE_WITH_TIMEOUT(match->text(), u"Apple Default"_qs, 30000);
    auto* tahoe = gallery->findChild<PreviewChoiceButton*>(u"presetTile-Tahoe · 26 pt"_qs);
    QVERIFY(tahoe);
    QAccessibleInterface* tile = accessible(tahoe);
    QVERIFY(tile && tile->actionInterface());
    QCOMPARE(tile->text(QAccessible::Name), u"Tahoe · 26 pt"_qs);
    QVERIFY(!tile->state().checked);

    // One toggle has to do all that a click does: stage the preset, report it in the status, set
    // the draft's radius to 26, update the match label and check the tile.
    tile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(editor->state().status, u"Previewing Tahoe · 26 pt. Apply to use it on the Dock."_qs);
    QCOMPARE(editor->currentStyle().radius, 26);
    QCOMPARE(match->text(), u"Tahoe · 26 pt"_qs);
    QVERIFY(tile->state().checked);

    // The staged tile's Toggle stages it again, as a click on it does, and leaves it checked.
    editor->setStatus(QString(), true);
    // The status was emptied just before, so finding the same sentence again shows that the preset
    // was staged a second time.
    tile->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(editor->state().status, u"Previewing Tahoe · 26 pt. Apply to use it on the Dock."_qs);
    QVERIFY(tahoe->isChecked());
}

void TestDockPageAccessibility::indicatorSizeReadsItsPoints()
{
    DockCardsFixture::Page page(DockCardsFixture::vouched(),
                                [](Varnokit& editor) { return DockViews::dockDetailsCards(editor); });
    // The custom size is switched on along with its value, and the slider is looked up only after
    // that.
    page.editor().editDraftDetails([](DockThemeDetails& details) {
        details.customIndicatorSize = true;
        details.indicatorSize = 4;
    });
    auto* row = page.find<DashboardSlider>(u"indicatorSize"_qs);
    QVERIFY(row);
    QAccessibleInterface* slider = accessible(row->slider());
    QVERIFY(slider && slider->valueInterface());
    QCOMPARE(slider->text(QAccessible::Name), u"Indicator size"_qs);
    QCOMPARE(slider->valueInterface()->currentValue().toDouble(), 4.0);
    // The numeric interface gives the bare 4, while the text adds the unit, so that a screen
    // reader says points and not just a number.
    QCOMPARE(slider->text(QAccessible::Value), u"4 pt"_qs);

    // A half step shows that the value passes through to the draft unrounded, and that the number
    // field beside the slider shows the same 6.5.
    slider->valueInterface()->setCurrentValue(6.5);
    QCOMPARE(page.editor().state().dock.details.indicatorSize, 6.5);
    QCOMPARE(row->number()->field()->text(), u"6.5"_qs);
}

void TestDockPageAccessibility::settingsPaneValuesReadAsShownInMonospacedDigits_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // The three rows cover one decimal, two decimals and a whole number, each with its unit: 100.0
    // has to read as 100 pt, without a decimal point.
    QTest::addRow("a reveal delay of half a second") << u"Auto-hide reveal delay"_qs << 0.5 << u"0.5 s"_qs;
    QTest::addRow("a reveal duration of 1.15 s") << u"Reveal animation duration"_qs << 1.15 << u"1.15 s"_qs;
    QTest::addRow("a magnified size of 100 pt") << u"Magnified icon size"_qs << 100.0 << u"100 pt"_qs;
}

void TestDockPageAccessibility::settingsPaneValuesReadAsShownInMonospacedDigits()
{
    QFETCH(QString, row);
    QFETCH(double, value);
    QFETCH(QString, shown);

    DockCardsFixture::Page page(DockCardsFixture::vouched(), [](Varnokit& editor) {
        // Both parts are included before the panel is built, so their rows are made from a state
        // in which they are in use.
        editor.state().dock.includeLayout = true;
        editor.state().dock.includeBehavior = true;
        return DockViews::dockSettingsPanel(editor);
    });
    auto* line = page.find<QWidget>(row);
    QVERIFY(line);
    auto* slider = line->findChild<ValueSlider*>();
    auto* text = line->findChild<QLabel*>(u"value"_qs);
    QVERIFY(slider && text);
    QAccessibleInterface* reader = accessible(slider);
    QVERIFY(reader && reader->valueInterface());
    // Set through the accessible interface, the value has to arrive in three places: the visible
    // label, the number reported back and the text read aloud.
    reader->valueInterface()->setCurrentValue(value);
    QCOMPARE(text->text(), shown);
    QCOMPARE(reader->valueInterface()->currentValue().toDouble(), value);
    QCOMPARE(reader->text(QAccessible::Value), shown);
    // QFontInfo describes the font actually in use, not the one requested, so a fallback to a
    // proportional font would be noticed.
    QVERIFY(QFontInfo(text->font()).fixedPitch());
    auto* size = page.find<QLabel>(u"iconSizeText"_qs);
    QVERIFY(size);
    QVERIFY(QFontInfo(size->font()).fixedPitch());
}

QTEST_MAIN(TestDockPageAccessibility)
#include "tst_DockPageAccessibility.moc"
