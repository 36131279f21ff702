/*
 * Exercises the icon effect controls against a theme held by the test, from single clicks and
 * slider moves up to a whole preview sheet. Input goes into a widget, comes back through the
 * binding as a complete IconTheme, and is compared field by field or as a whole, so a write that
 * disturbs a neighbouring field is caught. The sample tests watch renderRuns, which rises as soon
 * as a render is started, apart from image, which arrives later and has to be polled for.
 * Rendering may use the global thread pool, so each test drains it before its TestRoot is
 * destroyed.
 */
#include "editor/kit/DockIconEffectControls.h"
#include "editor/kit/DockIconEffectText.h"
#include "editor/kit/SampleIconArtwork.h"
#include "preview/DockAppearanceSample.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <limits>
#include <memory>

namespace {

// The controls over a theme the test owns, counting the writes.
struct BoundTheme
{
    // Being first in the aggregate, it can be set with BoundTheme{adjusted()}, and tests change it
    // directly when a change must not count as a write.
    IconTheme theme;
    // Rises on each call of the setter, even when the value written equals the old one, so
    // redundant writes are caught too.
    int writes = 0;

    // The lambdas capture this, so the BoundTheme must stay where it is and outlive the controls;
    // the tests declare it before them for that reason.
    EditorBinding<IconTheme> binding()
    {
        return {[this] { return theme; },
                [this](const IconTheme& value) {
                    theme = value;
                    ++writes;
                }};
    }
};

// Gives each parameter a distinct value, so a field written by mistake shows up in a comparison.
// The effect keeps its default, which overlayColours relies on being original when it compares
// with this theme.
IconTheme adjusted()
{
    IconTheme theme;
    theme.name = u"Warm"_qs;
    theme.hue = 30;
    theme.intensity = 0.4;
    theme.saturation = 0.8;
    theme.tint = {0.1, 0.2, 0.3};
    return theme;
}

// The title doubles as the slider's object name; the result is null when no slider bears it.
QSlider* slider(QWidget& controls, const QString& title)
{
    return controls.findChild<QSlider*>(title);
}

// Reads the label named after the slider, such as "Hue amount" for "Hue". The label must exist,
// because the result of the lookup is dereferenced at once.
QString amount(QWidget& controls, const QString& title)
{
    return controls.findChild<QLabel*>(title + u" amount"_qs)->text();
}

} // namespace

class TestDockIconEffectControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so no row sees what an earlier one
    // left in the root.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Pool jobs are finished before the root goes, so none is still running when the next test
        // sets up its own.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void amounts_data();
    void amounts();
    void overlayColours_data();
    void overlayColours();
    void effectButtonsWriteOnlyTheEffect_data();
    void effectButtonsWriteOnlyTheEffect();
    void slidersWriteTheirField_data();
    void slidersWriteTheirField();
    void samplesShowTheThemeWithTheirOwnEffect();
    void sampleRendersNothingForThePlainCase();
    void sampleWithAnEmptySourceImageShowsTheSymbol();
    void sampleOfAThemeThatCannotBeSavedStillRestartsOnEachEdit();
    void sampleShowsOnlyTheLastOfTwoQuickChanges();
    void darkIconsRestartEverySample();
    void effectNamesShrinkToFitNarrowTiles();
    void controlsInLightAndDark_data();
    void controlsInLightAndDark();
    void presetSampleFromTheDockIconsPage_data();
    void presetSampleFromTheDockIconsPage();

private:
    std::unique_ptr<TestRoot> m_root;
};

void TestDockIconEffectControls::amounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("hue -180") << u"hue"_qs << -180.0 << u"-180°"_qs;
    // A half tells the rounding rules apart: rounding to even would give 12° here, and rounding
    // upwards would give -12° in the next row.
    QTest::addRow("hue 12.5 rounds away from zero") << u"hue"_qs << 12.5 << u"13°"_qs;
    QTest::addRow("hue -12.5 rounds away from zero") << u"hue"_qs << -12.5 << u"-13°"_qs;
    QTest::addRow("saturation 1.5") << u"percent"_qs << 1.5 << u"150%"_qs;
    // 0.005 is half a percent, so it also rounds away from zero, to 1% and not 0%.
    QTest::addRow("strength 0.005") << u"percent"_qs << 0.005 << u"1%"_qs;
}

void TestDockIconEffectControls::amounts()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    // QTEST compares with the named column of the current row, here the expected text.
    QTEST(kind == u"hue"_qs ? DockIconEffectText::hue(value) : DockIconEffectText::percent(value), "text");
}

void TestDockIconEffectControls::overlayColours_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");
    QTest::addRow("an sRGB colour is kept") << QColor::fromRgbF(0.25f, 0.5f, 0.75f) << true << 0.25 << 0.5 << 0.75;
    // Each component is clamped by itself: 1.2 becomes 1, -0.1 becomes 0, and 0.5 passes
    // unchanged.
    QTest::addRow("a colour beyond sRGB is clamped")
        << QColor::fromRgbF(1.2f, -0.1f, 0.5f) << true << 1.0 << 0.0 << 0.5;
    QTest::addRow("a not-a-number component reads 0")
        << QColor::fromRgbF(std::numeric_limits<float>::quiet_NaN(), 0.5f, 1) << true << 0.0 << 0.5 << 1.0;
    // The expected numbers are the tint of adjusted(), which shows that the old colour stays in
    // place.
    QTest::addRow("an invalid colour writes nothing") << QColor() << false << 0.1 << 0.2 << 0.3;
}

void TestDockIconEffectControls::overlayColours()
{
    QFETCH(QColor, color);
    QFETCH(bool, written);
    BoundTheme bound{adjusted()};
    bound.theme.effect = IconTheme::Effect::tint;
    DockIconEffectControls controls(bound.binding());
    controls.pickTint(color);
    QCOMPARE(bound.writes, written ? 1 : 0);
    QTEST(bound.theme.tint.red, "red");
    QTEST(bound.theme.tint.green, "green");
    QTEST(bound.theme.tint.blue, "blue");
    // Once the tint and the effect are put back, the copy must equal the starting theme, which
    // proves that picking a colour changed no other field.
    IconTheme rest = bound.theme;
    rest.tint = adjusted().tint;
    rest.effect = IconTheme::Effect::original;
    QCOMPARE(rest, adjusted());
}

void TestDockIconEffectControls::effectButtonsWriteOnlyTheEffect_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QStringList>("shown"); // the parameter controls left visible
    QTest::addRow("Original") << int(IconTheme::Effect::original) << QStringList();
    // The names must come in the order in which the test collects the visible controls, since
    // string lists compare by position. That is why "Overlay Color" stands before "Strength" in
    // the overlay row.
    QTest::addRow("Hue Shift") << int(IconTheme::Effect::hue) << QStringList{u"Hue"_qs};
    QTest::addRow("Black & White hides every parameter") << int(IconTheme::Effect::grayscale) << QStringList();
    QTest::addRow("Color Overlay") << int(IconTheme::Effect::tint) << QStringList{u"Overlay Color"_qs, u"Strength"_qs};
    QTest::addRow("Saturation") << int(IconTheme::Effect::saturation) << QStringList{u"Saturation"_qs};
    QTest::addRow("Sepia") << int(IconTheme::Effect::sepia) << QStringList{u"Strength"_qs};
}

void TestDockIconEffectControls::effectButtonsWriteOnlyTheEffect()
{
    QFETCH(int, effect);
    QFETCH(QStringList, shown);
    BoundTheme bound{adjusted()};
    // Starts from an effect other than the one to be clicked, so the click is a real change: the
    // hue row starts at sepia, the others at hue.
    bound.theme.effect =
        IconTheme::Effect(effect) == IconTheme::Effect::hue ? IconTheme::Effect::sepia : IconTheme::Effect::hue;
    DockIconEffectControls controls(bound.binding());
    controls.show();
    // The later isVisible checks need a shown window, because a child of a hidden window is never
    // visible.
    QVERIFY(QTest::qWaitForWindowExposed(&controls));
    PreviewChoiceButton* button = controls.effectButton(IconTheme::Effect(effect));
    QCOMPARE(button->toolTip(), IconTheme::effectName(IconTheme::Effect(effect)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(bound.writes, 1);
    IconTheme expected = adjusted();
    expected.effect = IconTheme::Effect(effect);
    // Comparing the whole theme shows that hue, strength, saturation, tint and name survive a
    // change of effect.
    QCOMPARE(bound.theme, expected);
    QVERIFY(button->isSelected());
    // Exactly one button may be marked. The selected look and the checked state are tested
    // separately, so that they cannot drift apart.
    for (IconTheme::Effect other : IconTheme::allEffects()) {
        QCOMPARE(controls.effectButton(other)->isSelected(), other == IconTheme::Effect(effect));
        QCOMPARE(controls.effectButton(other)->isChecked(), other == IconTheme::Effect(effect));
    }

    QStringList visible;
    for (const QString& control : {u"Hue"_qs, u"Overlay Color"_qs, u"Saturation"_qs, u"Strength"_qs}) {
        QWidget* widget = controls.findChild<QWidget*>(control);
        // A control that does not apply is hidden but still exists, so a failed lookup is an error
        // and does not count as hidden.
        QVERIFY2(widget, qPrintable(control));
        if (widget->isVisible())
            visible.append(control);
    }
    QCOMPARE(visible, shown);
}

void TestDockIconEffectControls::slidersWriteTheirField_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("title");
    // Stating the target as a share of the range keeps the rows free of the slider's integer
    // resolution. Three quarters of 0 to 2, for example, is a saturation of 1.5.
    QTest::addColumn<double>("fraction"); // of the slider's way
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("intensity");
    QTest::addColumn<QString>("text");
    const IconTheme start = adjusted();
    // Each row ends at a value other than the one in adjusted(), here -180 against 30. QSlider
    // emits no valueChanged for an unchanged value, so otherwise there would be no write to count.
    QTest::addRow("Hue from -180 to 180") << int(IconTheme::Effect::hue) << u"Hue"_qs << 0.0 << -180.0
                                          << start.saturation << start.intensity << u"-180°"_qs;
    QTest::addRow("Saturation from 0 to 2") << int(IconTheme::Effect::saturation) << u"Saturation"_qs << 0.75
                                            << start.hue << 1.5 << start.intensity << u"150%"_qs;
    QTest::addRow("Strength of the overlay from 0 to 1")
        << int(IconTheme::Effect::tint) << u"Strength"_qs << 1.0 << start.hue << start.saturation << 1.0 << u"100%"_qs;
    QTest::addRow("Strength of sepia") << int(IconTheme::Effect::sepia) << u"Strength"_qs << 0.25 << start.hue
                                       << start.saturation << 0.25 << u"25%"_qs;
}

void TestDockIconEffectControls::slidersWriteTheirField()
{
    QFETCH(int, effect);
    QFETCH(QString, title);
    QFETCH(double, fraction);
    BoundTheme bound{adjusted()};
    bound.theme.effect = IconTheme::Effect(effect);
    DockIconEffectControls controls(bound.binding());
    QSlider* moved = slider(controls, title);
    // Turns the fraction into a slider position from the slider's own limits, rounding to the
    // nearest integer position.
    moved->setValue(moved->minimum() + int(std::lround((moved->maximum() - moved->minimum()) * fraction)));
    QCOMPARE(bound.writes, 1);
    QTEST(bound.theme.hue, "hue");
    QTEST(bound.theme.saturation, "saturation");
    QTEST(bound.theme.intensity, "intensity");
    QCOMPARE(bound.theme.tint, adjusted().tint);
    QCOMPARE(bound.theme.name, adjusted().name);
    QTEST(amount(controls, title), "text");
}

void TestDockIconEffectControls::samplesShowTheThemeWithTheirOwnEffect()
{
    BoundTheme bound{adjusted()};
    bound.theme.effect = IconTheme::Effect::sepia;
    DockIconEffectControls controls(bound.binding());
    for (IconTheme::Effect effect : IconTheme::allEffects()) {
        SampleIconArtwork* sample = controls.effectSample(effect);
        // A sample takes over all parameters of the edited theme but replaces the effect, so the
        // sepia chosen above may show up only in the sepia sample's request.
        IconTheme expected = bound.theme;
        expected.effect = effect;
        QCOMPARE(sample->request().effect, expected);
        QCOMPARE(sample->request().shape, 0);
        QCOMPARE(sample->request().sourceID, std::nullopt);
    }
}

void TestDockIconEffectControls::sampleRendersNothingForThePlainCase()
{
    IconTheme original = adjusted();
    SampleIconArtwork plain(0, original, std::nullopt);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // With the original effect and no shape the icon can be shown as it is, so no render is
    // started although hue, tint and the rest are set.
    QCOMPARE(plain.renderRuns(), 0);
    QVERIFY(plain.icon());

    // An Original theme with a circle shape renders the shape only.
    plain.setShape(100);
    QCOMPARE(plain.renderRuns(), 1);
    // The run was counted at once, but the picture is delivered later and has to be waited for.
    QTRY_VERIFY(plain.image());
    // A circle leaves the corners of its square empty, so a transparent corner pixel proves that
    // the shape was applied.
    QCOMPARE(plain.image()->pixelColor(0, 0).alpha(), 0);
}

void TestDockIconEffectControls::sampleWithAnEmptySourceImageShowsTheSymbol()
{
    IconTheme sepia = adjusted();
    sepia.effect = IconTheme::Effect::sepia;
    // The source is present but its image is not. That differs from passing std::nullopt as the
    // source, where the sample falls back on its default artwork.
    SampleIconArtwork sample(0, sepia, SampleIconArtwork::Source{std::nullopt, u"Nothing"_qs, u"nothing"_qs});
    sample.resize(35, 35);
    sample.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sample));
    // The default artwork does exist, so the missing icon below is due to the empty source and not
    // to a failed load.
    QVERIFY(SampleIconArtwork::original());
    QCOMPARE(sample.icon(), std::nullopt);
    QCOMPARE(sample.renderRuns(), 0);
    QVERIFY(!sample.image());
}

void TestDockIconEffectControls::sampleOfAThemeThatCannotBeSavedStillRestartsOnEachEdit()
{
    IconTheme unnamed = adjusted();
    unnamed.name = QString();
    unnamed.effect = IconTheme::Effect::hue;
    // A theme without a name has no encoded form. Both versions of it would look alike if requests
    // were told apart by their encoding, so the edit of the hue has to be noticed by other means.
    QVERIFY(!unnamed.encoded());
    SampleIconArtwork sample(0, unnamed, std::nullopt);
    sample.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sample));
    QCOMPARE(sample.renderRuns(), 1);

    IconTheme edited = unnamed;
    edited.hue = -90;
    // A copy taken before the edit, because request() reports the new state afterwards.
    const SampleIconArtwork::Request before = sample.request();
    sample.setEffect(edited);
    QVERIFY(!(sample.request() == before));
    QCOMPARE(sample.renderRuns(), 2);
    // The same key again starts nothing.
    sample.setEffect(edited);
    QCOMPARE(sample.renderRuns(), 2);
    // Named again, it renders the edit.
    edited.name = u"Cool"_qs;
    sample.setEffect(edited);
    // The hue is still -90; the name alone makes this a new request. The counter has gone 1, 2, 2,
    // 3 over the four steps.
    QCOMPARE(sample.renderRuns(), 3);
    QTRY_VERIFY(sample.image());
}

void TestDockIconEffectControls::darkIconsRestartEverySample()
{
    IconTheme theme = adjusted();
    DockIconEffectControls controls({[&theme] { return theme; },
                                     [&theme](const IconTheme& changed) {
                                         theme = changed;
                                     }});
    controls.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controls));
    // Only samples that have started a render are followed, since one that shows the plain icon
    // has no run to repeat.
    QList<SampleIconArtwork*> rendering;
    // Remembers each sample's count before the switch, so that the test can demand exactly one
    // more run whatever the starting number was.
    QHash<SampleIconArtwork*, int> runs;
    for (IconTheme::Effect effect : IconTheme::allEffects()) {
        if (SampleIconArtwork* sample = controls.effectSample(effect); sample && sample->renderRuns() > 0) {
            rendering.append(sample);
            runs.insert(sample, sample->renderRuns());
        }
    }
    QVERIFY(!rendering.isEmpty());
    controls.setDarkIcons(true);
    for (SampleIconArtwork* sample : rendering) {
        QVERIFY(sample->request().darkIcons);
        QCOMPARE(sample->renderRuns(), runs.value(sample) + 1);
    }
    // The same appearance again starts nothing.
    controls.setDarkIcons(true);
    // The expected count is still the remembered one plus one; a needless restart would make it
    // plus two.
    for (SampleIconArtwork* sample : rendering)
        QCOMPARE(sample->renderRuns(), runs.value(sample) + 1);
}

void TestDockIconEffectControls::sampleShowsOnlyTheLastOfTwoQuickChanges()
{
    IconTheme first = adjusted();
    first.effect = IconTheme::Effect::grayscale;
    IconTheme second = adjusted();
    second.effect = IconTheme::Effect::tint;
    second.tint = {1, 0, 0};
    second.intensity = 1;
    SampleIconArtwork sample(0, first, std::nullopt);
    sample.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sample));
    // Replaces the request without waiting for the first picture, so the grayscale render may
    // still be under way when the overlay render is asked for.
    sample.setEffect(second);
    QCOMPARE(sample.renderRuns(), 2);
    QTRY_VERIFY(sample.image());
    // Lets both jobs end and then delivers their queued results. A late grayscale picture would
    // overwrite the sample here, before the comparison, and not unnoticed after it.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();

    const std::optional<DockArtwork> artwork =
        DockIconItem::artwork(*SampleIconArtwork::original(), u"Photos"_qs, false);
    QVERIFY(artwork);
    // Renders the second theme directly in the test, giving a reference that does not depend on
    // the sample's own scheduling.
    const std::optional<QImage> expected =
        DockIconRenderer::renderImage(DockPreview::RenderJob{u"sample"_qs, *artwork, 0, second});
    QVERIFY(expected);
    // Images in different formats never compare equal in Qt, so both are brought to the same one
    // first.
    QCOMPARE(sample.image()->convertToFormat(QImage::Format_RGBA8888),
             expected->convertToFormat(QImage::Format_RGBA8888));

    // The Trash appearance's dark flag is part of the key: switching it renders again.
    sample.setDarkIcons(true);
    QCOMPARE(sample.renderRuns(), 3);
    QVERIFY(sample.request().darkIcons);
}

void TestDockIconEffectControls::effectNamesShrinkToFitNarrowTiles()
{
    BoundTheme bound{adjusted()};
    DockIconEffectControls controls(bound.binding());
    // Narrow enough that at least one effect name does not fit at its normal size; the check on
    // shrunk at the end confirms it.
    controls.resize(150, controls.sizeHint().height());
    controls.show();
    QVERIFY(QTest::qWaitForWindowExposed(&controls));
    const QList<QLabel*> names = controls.findChildren<QLabel*>(u"effectName"_qs);
    QCOMPARE(names.size(), 6);
    // The normal size of a name is 0.85 of its parent's font, and shrinking stops at 0.75 of that.
    // With a 12 pt parent the name starts at 10.2 pt and may go down to 7.65 pt; the 0.01 below
    // absorbs rounding.
    const double caption = names.first()->parentWidget()->font().pointSizeF() * 0.85;
    bool shrunk = false;
    for (const QLabel* name : names) {
        QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
                 qPrintable(name->text()));
        QVERIFY(name->font().pointSizeF() >= caption * 0.75 - 0.01);
        shrunk = shrunk || name->font().pointSizeF() < caption;
    }
    QVERIFY(shrunk);
}

void TestDockIconEffectControls::controlsInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDockIconEffectControls::controlsInLightAndDark()
{
    QFETCH(bool, dark);
    BoundTheme bound{adjusted()};
    bound.theme.effect = IconTheme::Effect::tint;
    QWidget window;
    QPalette palette = QApplication::style()->standardPalette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        palette.setColor(QPalette::ButtonText, QColor(0xf2, 0xf2, 0xf2));
    }
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The layout hands the controls to the window. As the window is declared after bound, it
    // destroys them before the theme they are bound to goes away.
    auto* controls = new DockIconEffectControls(bound.binding());
    (new QVBoxLayout(&window))->addWidget(controls);
    window.resize(460, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The height is set once the window has been shown, when the size hint can reflect the final
    // fonts and the visible rows.
    window.resize(460, window.sizeHint().height());
    // Original is left out because the plain icon is shown without a render, so waiting for its
    // image would run into the timeout.
    for (IconTheme::Effect effect : IconTheme::allEffects())
        if (effect != IconTheme::Effect::original)
            QTRY_VERIFY(controls->effectSample(effect)->image());
    QCoreApplication::processEvents();
    // Compares the width of each visible label's text with the room it has, so clipped text fails
    // the test before a screenshot is taken.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"icon-effects-dark"_qs : u"icon-effects-light"_qs));
}

void TestDockIconEffectControls::presetSampleFromTheDockIconsPage_data()
{
    // Reuses the light and dark rows; the column has the same name, so the fetch in the test works
    // unchanged.
    controlsInLightAndDark_data();
}

void TestDockIconEffectControls::presetSampleFromTheDockIconsPage()
{
    QFETCH(bool, dark);
    DockAppearanceSample::Options options;
    options.preset = DockPreset::tahoe;
    options.icons = true;
    options.focusedItem = DockIconItem{u"safari"_qs, u"Safari"_qs, std::nullopt, u"App"_qs, u"com.apple.Safari"_qs};
    // The sheet receives a factory and supplies its own read and write functions. They are moved
    // into the binding, and the parent passed along takes ownership of the new controls.
    const DockAppearanceSample::EffectControls controls =
        [](std::function<IconTheme()> read, std::function<void(const IconTheme&)> write, QWidget* parent) {
            return new DockIconEffectControls(EditorBinding<IconTheme>{std::move(read), std::move(write)}, parent);
        };
    DockAppearanceSample sheet(options, controls);
    QPalette palette = QApplication::style()->standardPalette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        palette.setColor(QPalette::ButtonText, QColor(0xf2, 0xf2, 0xf2));
        palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9e));
    }
    sheet.setPalette(palette);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.windowTitle(), u"Safari icon preview"_qs);
    // Opening the sheet must not set an icon theme; one appears only after the first choice of an
    // effect.
    QCOMPARE(sheet.sample().details.iconTheme, std::nullopt);

    auto* effects = sheet.findChild<DockIconEffectControls*>();
    QVERIFY(effects);
    QTest::mouseClick(effects->effectButton(IconTheme::Effect::hue), Qt::LeftButton);
    QVERIFY(sheet.sample().details.iconTheme);
    QCOMPARE(sheet.sample().details.iconTheme->name, u"Preview"_qs);
    QCOMPARE(sheet.sample().details.iconTheme->effect, IconTheme::Effect::hue);
    // The choice has to reach the dock preview as well as the sheet's own sample, since the two
    // hold the theme separately.
    QCOMPARE(sheet.dockPreview()->preview().style().details->iconTheme, sheet.sample().details.iconTheme);
    QVERIFY(effects->findChild<QSlider*>(u"Hue"_qs)->isVisible());
    // The dock render and the photo get up to 20 seconds, more than the default wait of
    // QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.dockPreview()->renderer().isRunning(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(sheet.dockPreview()->photoReady(), 20000);
    for (IconTheme::Effect effect : IconTheme::allEffects())
        if (effect != IconTheme::Effect::original)
            QTRY_VERIFY(effects->effectSample(effect)->image());
    QCoreApplication::processEvents();
    // The sheet grew with the hue row: nothing lies below its bottom edge.
    for (const QWidget* child : sheet.findChildren<QWidget*>())
        if (child->isVisible())
            QVERIFY2(sheet.rect().contains(QRect(child->mapTo(&sheet, QPoint(0, 0)), child->size())),
                     qPrintable(child->objectName()));
    QVERIFY(Screenshots::save(sheet.grab().toImage(),
                              dark ? u"preset-sample-icons-dark"_qs : u"preset-sample-icons-light"_qs));
}

QTEST_MAIN(TestDockIconEffectControls)
#include "tst_DockIconEffectControls.moc"
