/*
 * Drives the dashboard's number field, slider row, toggle, colour well and card as a user would,
 * with key presses, clicks and slider moves. Each control is tied to a local variable through a
 * binding, so a test reads that variable to see what was stored and the widget to see what is
 * shown. Number rules carry a range and a step, which decide both the stored value and the
 * slider's positions. Text fitting is measured with real font metrics, and the last test renders a
 * whole card in both colour schemes.
 */
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <cmath>

namespace {

// Both lambdas hold a reference, so the variable must outlive the control. The tests declare it
// before the widget, which is therefore destroyed first.
template <typename T> EditorBinding<T> bound(T& value)
{
    return {[&value] { return value; },
            [&value](const T& v) {
                value = v;
            }};
}

// Selecting the old text makes the typed text replace it; without that "250" would be added to the
// existing "20". Return commits the entry, as the field stores nothing before that.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class TestDashboardControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void numberFieldStoresOnlyCommittedNumbers_data();
    void numberFieldStoresOnlyCommittedNumbers();
    void unitDropsItsBlanksAndTheFieldKeepsItsWidth();
    void sliderRowWritesTheRangeInSteps();
    void longTitleShrinksThenIsCut();
    void titleThatFitsAtEightyPercentIsNeverCut_data();
    void titleThatFitsAtEightyPercentIsNeverCut();
    void clickOnTheLabelWorksTheCheckbox_data();
    void clickOnTheLabelWorksTheCheckbox();
    void colourWellReadsAndWritesHex();
    void disabledColourWellShowsItsColourFaded();
    void cardInLightAndDark_data();
    void cardInLightAndDark();
};

// Runs once before the other tests. One fixed style keeps sizes and drawing independent of the
// desktop's own style.
void TestDashboardControls::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// The rule is 0 to 100 in steps of 1 and the start value is 20. So 37.6 snaps to 38, 250 is
// clamped to 100, and unusable text falls back to 20 in both the value and the field.
void TestDashboardControls::numberFieldStoresOnlyCommittedNumbers_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    QTest::addRow("37.6 is stored as 38") << u"37.6"_qs << 38.0 << u"38"_qs;
    QTest::addRow("250 is stored as 100") << u"250"_qs << 100.0 << u"100"_qs;
    QTest::addRow("text that is no number keeps the value") << u"abc"_qs << 20.0 << u"20"_qs;
    // Comparisons with NaN are false, so a range check alone could let it through.
    QTest::addRow("nan keeps the value") << u"nan"_qs << 20.0 << u"20"_qs;
}

void TestDashboardControls::numberFieldStoresOnlyCommittedNumbers()
{
    QFETCH(QString, entry);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    double value = 20;
    NumericValue number(u"Opacity"_qs, bound(value), NumberRule(0, 100, 1), u"%"_qs);
    // Fixes the decimal sign as a point, so "37.6" is read as a number whatever the system's
    // locale.
    number.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    number.refresh();
    number.show();
    QVERIFY(QTest::qWaitForWindowExposed(&number));
    type(number.field(), entry);
    QCOMPARE(value, stored);
    QCOMPARE(number.field()->text(), shown);
    QCOMPARE(number.field()->accessibleName(), u"Opacity value"_qs);
}

void TestDashboardControls::unitDropsItsBlanksAndTheFieldKeepsItsWidth()
{
    QCOMPARE(NumericValue::unitText(u" pt"_qs), u"pt"_qs);
    QCOMPARE(NumericValue::unitText(u"\t% "_qs), u"%"_qs);
    double value = 1;
    // A unit of blanks only becomes an empty text, and the field is still 44 wide.
    NumericValue number(u"Size"_qs, bound(value), NumberRule(0, 2, 0.5), u"  \t "_qs);
    QCOMPARE(number.unit(), QString());
    QCOMPARE(number.field()->width(), 44);
}

// QSlider counts in whole numbers, so its positions are steps: (10 - 0) / 0.5 gives 20 positions,
// and 3.5 sits at 7. Moving to position 20 must store 10.0 and update the number field too.
void TestDashboardControls::sliderRowWritesTheRangeInSteps()
{
    double value = 3.5;
    DashboardSlider row(u"Radius"_qs, bound(value), NumberRule(0, 10, 0.5), u" pt"_qs);
    QCOMPARE(row.slider()->maximum(), 20);
    QCOMPARE(row.slider()->value(), 7);
    row.slider()->setValue(20);
    QCOMPARE(value, 10.0);
    QCOMPARE(row.number()->field()->text(), NumberRule::text(10, row.number()->locale()));
    QCOMPARE(row.slider()->accessibleName(), u"Radius"_qs);
}

// fitted() returns a font and a text. A title that fits keeps both; a longer one shrinks to 80 %
// of its size at most, and only then is cut with an ellipsis.
void TestDashboardControls::longTitleShrinksThenIsCut()
{
    const QFont font = QApplication::font();
    const auto [shortFont, shortText] = DashboardSlider::fitted(font, u"Opacity"_qs, 96);
    QCOMPARE(shortText, u"Opacity"_qs);
    QCOMPARE(shortFont.pointSizeF(), font.pointSizeF());

    const QString title = u"A very long title of a slider row that no width of 96 holds"_qs;
    const auto [longFont, longText] = DashboardSlider::fitted(font, title, 96);
    QCOMPARE(longFont.pointSizeF(), font.pointSizeF() * 0.8);
    QVERIFY(longText.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(longFont).horizontalAdvance(longText) <= 96);

    // In a card the row fits its title to the card's smaller font.
    double value = 0;
    DashboardCard card(u"Background"_qs);
    auto* row = new DashboardSlider(title, bound(value), NumberRule(0, 1, 0.1), QString());
    card.addContent(row);
    // Makes sure the card's font really differs from the application's, otherwise the next check
    // could not tell which of them the row was fitted to.
    QVERIFY(card.font().pointSizeF() < font.pointSizeF());
    QCOMPARE(row->titleLabel()->font().pointSizeF(), card.font().pointSizeF() * 0.8);
    QCOMPARE(row->titleLabel()->width(), 96);
    // The label shows only part of the title, so the tooltip has to hold all of it.
    QCOMPARE(row->titleLabel()->toolTip(), title);
}

void TestDashboardControls::titleThatFitsAtEightyPercentIsNeverCut_data()
{
    QTest::addColumn<QString>("title");

    QTest::addRow("a title a little too wide") << u"Separator opacity"_qs;
    QTest::addRow("a title a fifth too wide") << u"Separator opacity level"_qs;
    QTest::addRow("a title that fits as it is") << u"Glass opacity"_qs;
}

// Shrinking in proportion to the width is not enough where text narrows in steps: the title must still fit whole
// wherever its size at 80 % lets it.
void TestDashboardControls::titleThatFitsAtEightyPercentIsNeverCut()
{
    QFETCH(QString, title);

    // Several font sizes move each title to different sides of the limit of 96, where width and
    // point size do not change evenly.
    for (const qreal scale : {0.85, 0.92, 1.0, 1.1}) {
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * scale);
        QFont smallest = font;
        smallest.setPointSizeF(font.pointSizeF() * 0.8);
        // Even the smallest allowed font is too wide here, so a cut is permitted and there is
        // nothing to check.
        if (QFontMetrics(smallest).horizontalAdvance(title) > 96)
            continue;
        const auto [shrunk, text] = DashboardSlider::fitted(font, title, 96);
        QCOMPARE(text, title);
        QVERIFY(QFontMetrics(shrunk).horizontalAdvance(text) <= 96);
        // The small margin absorbs floating-point rounding when the font sits exactly at 80 %.
        QVERIFY(shrunk.pointSizeF() >= smallest.pointSizeF() - 1e-9);
    }
}

void TestDashboardControls::clickOnTheLabelWorksTheCheckbox_data()
{
    QTest::addColumn<bool>("enabled");

    QTest::addRow("an enabled row toggles from its text and its box") << true;
    QTest::addRow("a disabled row reacts to neither") << false;
}

void TestDashboardControls::clickOnTheLabelWorksTheCheckbox()
{
    QFETCH(bool, enabled);

    bool on = false;
    ReadableToggle toggle(u"Reapply Dock appearance at login"_qs, bound(on));
    toggle.setEnabled(enabled);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    // geometry() is given in the parent's coordinates, so the click is sent to the toggle at the
    // label's place and not to the label itself.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.label()->geometry().center());
    QCOMPARE(on, enabled);
    QCOMPARE(toggle.box()->isChecked(), enabled);
    // The second click hits the box. It turns an enabled row off again and leaves a disabled one
    // as it was, so false is expected in both cases.
    QTest::mouseClick(toggle.box(), Qt::LeftButton, {}, QPoint(toggle.box()->width() / 2, toggle.box()->height() / 2));
    QCOMPARE(on, false);
    QCOMPARE(toggle.box()->accessibleName(), u"Reapply Dock appearance at login"_qs);
}

void TestDashboardControls::colourWellReadsAndWritesHex()
{
    // The leading "#" is what makes this text unreadable to the well, although the digits are
    // valid.
    QString hex = u"#1E90FF"_qs;
    DashboardColor well(u"Indicator color"_qs, bound(hex));
    // Unreadable text shows the helper's black until the first pick replaces it.
    QCOMPARE(well.color().rgb(), QColor(Qt::black).rgb());
    // Picked components are clamped and rounded: 0.5 gives 80, 1.2 gives FF and -0.1 gives 00.
    well.pick(QColor::fromRgbF(0.5f, 1.2f, -0.1f));
    QCOMPARE(hex, u"80FF00"_qs);
    // An invalid colour, which is also what QColorDialog returns when cancelled, must leave the
    // stored text alone.
    well.pick(QColor());
    QCOMPARE(hex, u"80FF00"_qs);
    QCOMPARE(well.color().rgb(), QColor(0x80, 0xff, 0x00).rgb());
}

void TestDashboardControls::disabledColourWellShowsItsColourFaded()
{
    QString hex = u"FF0000"_qs;
    DashboardColor well(u"Border color"_qs, bound(hex));
    // Samples the middle pixel of the drawn widget, away from any frame at its edge.
    const auto centre = [&well] {
        return well.grab().toImage().pixelColor(well.width() / 2, well.height() / 2);
    };
    const QColor enabled = centre();
    QCOMPARE(enabled.rgb(), QColor(Qt::red).rgb());
    well.setEnabled(false);
    const QColor disabled = centre();
    QVERIFY(disabled.rgb() != enabled.rgb());
    // Pure red leads the other components by 255. Fading must bring that lead below 127, so a
    // barely visible change does not pass.
    QVERIFY(disabled.red() - std::max(disabled.green(), disabled.blue()) < 255 / 2);
    // Fading concerns the drawing only; the bound text stays the same.
    QCOMPARE(hex, u"FF0000"_qs);
}

void TestDashboardControls::cardInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");

    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDashboardControls::cardInLightAndDark()
{
    QFETCH(bool, dark);

    double opacity = 72;
    double radius = 18.5;
    bool border = true;
    QString tint = u"1E90FF"_qs;
    QWidget window;
    // The light case sets the style's standard palette explicitly, so a dark desktop does not
    // change it.
    window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    window.setAutoFillBackground(true);
    window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The card is created without a parent; adding it to the window's layout below makes the
    // window its owner.
    auto* card = new DashboardCard(u"Background"_qs);
    card->addContent(new DashboardSlider(u"Opacity"_qs, bound(opacity), NumberRule(0, 100, 1), u"%"_qs));
    card->addContent(new DashboardSlider(u"Corner radius"_qs, bound(radius), NumberRule(0, 40, 0.5), u" pt"_qs));
    auto* row = new QHBoxLayout;
    row->addWidget(new ReadableToggle(u"Border"_qs, bound(border)));
    row->addStretch();
    row->addWidget(new DashboardColor(u"Tint color"_qs, bound(tint)));
    card->addContent(row);
    (new QHBoxLayout(&window))->addWidget(card);
    // Only the width matters here. The height is set from the size hint once the window is shown,
    // and the labels are then measured at this width of 340.
    window.resize(340, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(340, window.sizeHint().height());

    // No text is cut: every label has the width its text needs.
    for (const QLabel* label : card->findChildren<QLabel*>())
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    // Each scheme has its own file name, so the second row does not replace the picture of the
    // first.
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"dashboard-card-dark"_qs : u"dashboard-card-light"_qs));
}

QTEST_MAIN(TestDashboardControls)
#include "tst_DashboardControls.moc"
