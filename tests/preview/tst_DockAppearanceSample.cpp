/*
 * Exercises the appearance sheet and the state behind it: presets, tint, sliders, titles and the
 * icon variant. Options go in when the sheet is built, controls are found by object name, and a
 * change is followed from the control into sample() and on to the style that the preview draws.
 * Some tests work on DockAppearanceSampleState alone and need no window. Tests that measure
 * geometry or use focus show the sheet first.
 */
#include "preview/DockAppearanceSample.h"
#include "preview/DockPreviewWidget.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Works on laid-out positions, so the sheet has to be shown before the call. The label's vertical
// centre must equal the slider's exactly; if several match, the last in child order is returned,
// and null if none does.
QLabel* amountBeside(DockAppearanceSample& sheet, const QString& sliderName)
{
    // The amount is the cell right of the slider in the same grid.
    auto* slider = sheet.findChild<QSlider*>(sliderName);
    QLabel* nearest = nullptr;
    for (QLabel* label : sheet.findChildren<QLabel*>())
        if (label->geometry().center().y() == slider->geometry().center().y() && label->x() > slider->x())
            nearest = label;
    return nearest;
}

} // namespace

class TestDockAppearanceSample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init and cleanup around each test function and each data row, so no row sees
    // files from another.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void startsFromThePresetsLook_data();
    void startsFromThePresetsLook();
    void titles_data();
    void titles();
    void pickedTintColours_data();
    void pickedTintColours();
    void choosingAPresetReplacesTheLookButNotTheLayout();
    void returnAfterChoosingAPresetIsDone();
    void pickingAColourSwitchesTheTintOnAndEnablesItsOpacity();
    void iconVariantShowsShapeAndEffectsOnly();
    void iconShapeReadsAndWrites();
    void everyPresetInLightAndDark_data();
    void everyPresetInLightAndDark();

private:
    std::unique_ptr<TestRoot> m_root;
};

// Covers both a preset without a radius, which falls back to 19, and one whose radius is 0. The 0
// is a real value and must not be taken for a missing one.
void TestDockAppearanceSample::startsFromThePresetsLook_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("radiusText");
    QTest::addColumn<int>("glass");
    QTest::addRow("a preset with no radius opens at 19 pt")
        << int(DockPreset::apple) << 19.0 << u"19 pt"_qs << int(Glass::system);
    QTest::addRow("Sharp glass at 0 pt and clear") << int(DockPreset::sharp) << 0.0 << u"0 pt"_qs << int(Glass::clear);
    QTest::addRow("Midnight at 16 pt") << int(DockPreset::midnight) << 16.0 << u"16 pt"_qs << int(Glass::system);
}

void TestDockAppearanceSample::startsFromThePresetsLook()
{
    QFETCH(int, preset);
    DockAppearanceSample::Options options;
    options.preset = DockPreset(preset);
    DockAppearanceSample sheet(options);
    QFETCH(double, radius);
    QCOMPARE(sheet.sample().radius, radius);
    QFETCH(int, glass);
    QCOMPARE(int(sheet.sample().glass), glass);
    QCOMPARE(sheet.findChild<QSlider*>(u"Dock corners"_qs)->value(), int(radius));
    QTEST(sheet.sample().radiusText(), "radiusText");
    const DockStyle drawn = sheet.dockPreview()->preview().style();
    // The sample holds the radius as a double, while the drawn style takes a whole number.
    QCOMPARE(drawn.radius, int(sheet.sample().radius));
    // The style leaves layout and indicators unset; the preview holds them separately, so a preset
    // cannot bring its own.
    QCOMPARE(drawn.layout, std::nullopt);
    QCOMPARE(drawn.runningIndicators, std::nullopt);
}

void TestDockAppearanceSample::titles_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<QString>("focused"); // empty: none
    QTest::addColumn<QString>("title");
    QTest::addRow("from the Dock page") << false << QString() << u"Dock appearance preview"_qs;
    QTest::addRow("from the Dock Icons page with no app") << true << QString() << u"Dock icons preview"_qs;
    QTest::addRow("from the Dock Icons page with Safari") << true << u"Safari"_qs << u"Safari icon preview"_qs;
}

void TestDockAppearanceSample::titles()
{
    QFETCH(bool, icons);
    QFETCH(QString, focused);
    std::optional<DockIconItem> item;
    if (!focused.isEmpty())
        item = DockIconItem{u"safari"_qs, focused, std::nullopt, u"App"_qs, u"com.apple.Safari"_qs};
    QTEST(DockAppearanceSampleState::title(icons, item), "title");
}

void TestDockAppearanceSample::pickedTintColours_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("tint");
    QTest::addRow("pure white") << QColor::fromRgbF(1, 1, 1) << u"FFFFFF"_qs;
    // 0.5 * 255 = 127.5, which rounds up to 128, or 80 in hexadecimal.
    QTest::addRow("red 0.5 rounds up to 80") << QColor::fromRgbF(0.5f, 0, 0) << u"800000"_qs;
    // QColor can hold components outside 0 to 1. Here 1.3 is capped to FF and -0.2 to 00, while
    // 0.25 * 255 = 63.75 rounds to 64, or 40 in hexadecimal.
    QTest::addRow("beyond sRGB is capped") << QColor::fromRgbF(1.3f, -0.2f, 0.25f) << u"FF0040"_qs;
}

void TestDockAppearanceSample::pickedTintColours()
{
    QFETCH(QColor, color);
    DockAppearanceSampleState sample;
    QVERIFY(sample.pickTint(color));
    QTEST(sample.details.tint, "tint");
    QVERIFY(sample.details.useTint);
    // An invalid colour, as Qt's colour dialog returns when cancelled, is refused and leaves the
    // whole state as it was, including the tint switch.
    DockAppearanceSampleState untouched;
    QVERIFY(!untouched.pickTint(QColor()));
    QCOMPARE(untouched, DockAppearanceSampleState());
}

// Layout size and indicators come in through the options and not from the preset, so they must
// outlast a new choice, while the sample must equal a fresh one made from the chosen preset.
void TestDockAppearanceSample::choosingAPresetReplacesTheLookButNotTheLayout()
{
    DockAppearanceSample::Options options;
    options.preset = DockPreset::midnight;
    options.layout.size = 50;
    options.indicators = false;
    DockAppearanceSample sheet(options);
    auto* choose = sheet.findChild<QPushButton*>(u"choosePreset"_qs);
    QStringList titles;
    for (const QAction* action : choose->menu()->actions())
        titles.append(action->text());
    // Pins the order of the menu too; the index 3 used here and in the next test depends on it.
    QCOMPARE(titles, (QStringList{u"Apple Default"_qs, u"Match Finder"_qs, u"Tahoe"_qs, u"Sharp Glass"_qs,
                                  u"Invisible Shelf"_qs, u"Classic 3D"_qs, u"Midnight"_qs}));
    choose->menu()->actions().at(3)->trigger();
    QCOMPARE(sheet.sample(), DockAppearanceSampleState::fromPreset(DockPreset::sharp));
    QCOMPARE(sheet.dockPreview()->preview().layout().size, 50);
    QCOMPARE(sheet.dockPreview()->preview().indicators(), false);
    QCOMPARE(sheet.windowTitle(), u"Dock appearance preview"_qs);
}

// A focused auto-default button in a QDialog takes the Return key. After a choice the focus is
// back on the preset button, so without special care Return would open the menu again instead of
// accepting the sheet.
void TestDockAppearanceSample::returnAfterChoosingAPresetIsDone()
{
    DockAppearanceSample sheet({});
    sheet.show();
    // Keyboard focus needs an active window, not just a visible one.
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    auto* choose = sheet.findChild<QPushButton*>(u"choosePreset"_qs);
    auto* done = sheet.findChild<QPushButton*>(u"done"_qs);
    QVERIFY(choose && done);
    QVERIFY(done->isDefault());

    // Each menu that opens takes "Sharp Glass" with the keyboard.
    int menus = 0;
    // A button's menu runs its own event loop, and the click does not return until the menu
    // closes. The choice therefore has to be made from a timer inside that loop, started before
    // the click.
    QTimer chooser;
    chooser.setInterval(10);
    connect(&chooser, &QTimer::timeout, this, [&menus] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The count also reveals a menu that Return opens by mistake: it must still be 1 at the
        // end.
        ++menus;
        menu->setActiveAction(menu->actions().at(3));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    chooser.start();
    QTest::mouseClick(choose, Qt::LeftButton);
    QTRY_COMPARE(menus, 1);
    QCOMPARE(sheet.sample(), DockAppearanceSampleState::fromPreset(DockPreset::sharp));
    QCOMPARE(sheet.focusWidget(), choose);

    // Created only now, so that it counts the acceptance caused by the Return key below.
    QSignalSpy accepted(&sheet, &QDialog::accepted);
    QTest::keyClick(sheet.focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(accepted.size(), 1);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(menus, 1);
    QVERIFY(done->isDefault());
}

void TestDockAppearanceSample::pickingAColourSwitchesTheTintOnAndEnablesItsOpacity()
{
    DockAppearanceSample::Options options;
    options.preset = DockPreset::tahoe;
    DockAppearanceSample sheet(options);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    auto* tintOpacity = sheet.findChild<QSlider*>(u"Tint opacity"_qs);
    // This preset starts without a tint, so there is no opacity to set yet.
    QVERIFY(!tintOpacity->isEnabled());
    // Each component becomes two hexadecimal digits, giving 336699. The check box, the slider and
    // the drawn style must all follow from this one call.
    sheet.pickTint(QColor(0x33, 0x66, 0x99));
    QCOMPARE(sheet.sample().details.tint, u"336699"_qs);
    QVERIFY(sheet.findChild<QCheckBox*>(u"Background tint"_qs)->isChecked());
    QVERIFY(tintOpacity->isEnabled());
    QVERIFY(sheet.dockPreview()->preview().style().details->useTint);

    // The opacity slider writes its whole range; its text is truncated.
    auto* opacity = sheet.findChild<QSlider*>(u"Glass opacity"_qs);
    // Sets 33.7% of the range whatever the slider's step count. With 0 to 1000 this gives 337; a
    // slider of 0 to 100 would stop at 33 and lose the tenth. The multiplication comes first, as
    // dividing 337 by 1000 in whole numbers gives 0.
    opacity->setValue(opacity->minimum() + (opacity->maximum() - opacity->minimum()) * 337 / 1000);
    QCOMPARE(sheet.sample().details.opacity, 33.7);
    QCOMPARE(amountBeside(sheet, u"Glass opacity"_qs)->text(), u"33%"_qs);
    sheet.findChild<QSlider*>(u"Dock corners"_qs)->setValue(48);
    QCOMPARE(sheet.sample().radius, 48.0);
    QCOMPARE(amountBeside(sheet, u"Dock corners"_qs)->text(), u"48 pt"_qs);
}

// The effect controls are supplied from outside as a factory. The fake one keeps the read value
// and the writer, so the test can play the part of the user changing an effect.
void TestDockAppearanceSample::iconVariantShowsShapeAndEffectsOnly()
{
    DockAppearanceSample::Options options;
    options.icons = true;
    int made = 0;
    IconTheme shown;
    std::function<void(const IconTheme&)> write;
    const DockAppearanceSample::EffectControls controls =
        [&](std::function<IconTheme()> read, std::function<void(const IconTheme&)> writer, QWidget* parent) {
            ++made;
            shown = read();
            write = std::move(writer);
            // Parented to the widget passed in, which then owns it as usual in Qt.
            return new QWidget(parent);
        };
    DockAppearanceSample sheet(options, controls);
    // The factory is called while the sheet is being built, and only once.
    QCOMPARE(made, 1);
    QCOMPARE(sheet.windowTitle(), u"Dock icons preview"_qs);
    QVERIFY(!sheet.findChild<QPushButton*>(u"choosePreset"_qs));
    QVERIFY(!sheet.findChild<QSlider*>(u"Dock corners"_qs));
    QVERIFY(sheet.findChild<QSlider*>(u"Icon shape"_qs));
    // The controls start from a fresh theme named "Preview", stored only once they write.
    QCOMPARE(shown.name, u"Preview"_qs);
    QCOMPARE(shown.effect, IconTheme::Effect::original);
    // Reading supplies a default theme without storing it, so opening the sheet alone changes
    // nothing in the sample.
    QCOMPARE(sheet.sample().details.iconTheme, std::nullopt);
    shown.effect = IconTheme::Effect::sepia;
    write(shown);
    QCOMPARE(sheet.sample().details.iconTheme, shown);
    // A write must reach the drawn preview as well as the stored details.
    QCOMPARE(sheet.dockPreview()->preview().style().details->iconTheme, shown);
}

// A negative stored percentage reads as 0 for the slider, while the text still shows the stored
// -40%. Writing drops the fraction, so 62.9 is stored as 62, and an unset value shows as 0%.
void TestDockAppearanceSample::iconShapeReadsAndWrites()
{
    DockAppearanceSampleState sample;
    sample.details.allIconRadiusPercent = -40;
    QCOMPARE(sample.iconShape(), 0.0);
    QCOMPARE(sample.iconShapeText(), u"-40%"_qs);
    sample.setIconShape(62.9);
    QCOMPARE(sample.details.allIconRadiusPercent, 62);
    DockAppearanceSampleState unset;
    QCOMPARE(unset.iconShapeText(), u"0%"_qs);
}

void TestDockAppearanceSample::everyPresetInLightAndDark_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("dark");
    // Goes through allCases(), so a new preset is covered without a change here.
    for (DockPreset preset : DockPresets::allCases())
        for (bool dark : {false, true})
            QTest::addRow("%s %s", qPrintable(DockPresets::rawValue(preset)), dark ? "dark" : "light")
                << int(preset) << dark;
}

void TestDockAppearanceSample::everyPresetInLightAndDark()
{
    QFETCH(int, preset);
    QFETCH(bool, dark);
    DockAppearanceSample::Options options;
    options.preset = DockPreset(preset);
    DockAppearanceSample sheet(options);
    // Both palettes are set explicitly, so the result does not hang on the desktop's own colour
    // scheme.
    sheet.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    // The preview renders and loads its photo in the background. Both must be finished, each
    // within 20 s, or the screenshot could show a half-drawn Dock.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.dockPreview()->renderer().isRunning(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(sheet.dockPreview()->photoReady(), 20000);
    QCoreApplication::processEvents();
    QCOMPARE(sheet.width(), DockAppearanceSample::sheetWidth);
    // Nothing is cut: every label fits its text and every control lies inside the sheet.
    for (const QLabel* label : sheet.findChildren<QLabel*>()) {
        // A wrapped label is cut when it is too low for its width; a single line is cut when its
        // text is wider than the contents area.
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        else
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
    }
    // A widget's geometry is relative to its parent, so only direct children of the sheet can be
    // compared with the sheet's own rectangle.
    for (const QWidget* child : sheet.findChildren<QWidget*>())
        if (child->isVisible() && child->parentWidget() == &sheet)
            QVERIFY2(sheet.rect().contains(child->geometry()), qPrintable(child->objectName()));
    // Only the part of the raw value before the first space goes into the file name, so two
    // presets that share their first word would write to the same name.
    const QString name = u"preset-sample-"_qs + DockPresets::rawValue(DockPreset(preset)).split(u' ').first() +
                         (dark ? u"-dark"_qs : u"-light"_qs);
    QVERIFY(Screenshots::save(sheet.grab().toImage(), name.toLower()));
}

// The sheet is made of widgets and needs a full QApplication, not just a QCoreApplication.
QTEST_MAIN(TestDockAppearanceSample)
#include "tst_DockAppearanceSample.moc"
