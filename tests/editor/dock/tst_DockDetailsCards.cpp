/*
 * Checks the dock details card, which holds the running indicator and separator controls, by
 * operating its widgets and reading the editor's draft, and by changing the editor and reading the
 * widgets. Tables name a control, an action and a field, and valueOf maps the field name to the
 * stored value. The running indicator switch gets most care: it falls back to the behaviour's flag
 * until a choice is stored, writes both places when clicked, and still works while native theming
 * is blocked. Direct writes to the state are followed by a draft edit or by stateChanged before
 * dependent widgets are read.
 */
#include "editor/dock/DockDetailsControls.h"
#include "editor/dock/DockViews.h"
#include "editor/frame/DockCardsFixture.h"
#include "editor/kit/DashboardColor.h"
#include "support/Palettes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>

using DockCardsFixture::click;
using DockCardsFixture::Page;

namespace {

// The two fixtures differ in whether the editor reports locked features, which enabledStates
// confirms for both kinds of page.
Page detailsPage(bool blocked = false)
{
    return Page(blocked ? DockCardsFixture::sipEnabled() : DockCardsFixture::vouched(),
                [](Varnokit& editor) { return DockViews::dockDetailsCards(editor); });
}

// Gives an invalid QVariant for an unknown name and for a running indicator choice that was never
// made, so neither can be taken for a stored false.
QVariant valueOf(const Varnokit& editor, const QString& name)
{
    const DockPageState& dock = editor.state().dock;
    if (name == u"runningIndicators")
        return dock.runningIndicators ? QVariant(*dock.runningIndicators) : QVariant();
    // Read separately from runningIndicators because one click on the switch has to change both,
    // and two rows of the table check one each.
    if (name == u"behaviorIndicators")
        return dock.behavior.indicators;
    if (name == u"customIndicator")
        return dock.details.customIndicator;
    if (name == u"indicatorColor")
        return dock.details.indicatorColor;
    if (name == u"customIndicatorSize")
        return dock.details.customIndicatorSize;
    if (name == u"indicatorSize")
        return dock.details.indicatorSize;
    if (name == u"separator")
        return dock.details.separator;
    return {};
}

// The full set of controls whose enabled state is checked. A row can also use it whole to say that
// everything takes input.
const QStringList controls = {u"showRunningIndicators"_qs, u"customIndicatorColor"_qs, u"indicatorColor"_qs,
                              u"customIndicatorSize"_qs,   u"indicatorSize"_qs,        u"separatorOpacity"_qs};

} // namespace

// The slots ending in _data fill the table of the test with the same name. The class is declared
// in a source file, so the moc include at the end is needed.
class TestDockDetailsCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void controlsWriteTheDraft_data();
    void controlsWriteTheDraft();
    void enabledStates_data();
    void enabledStates();
    void runningIndicatorsReadTheBehaviourUntilChosen();
    void lockedControlsOpenTheRequirements();
    void screenshots_data();
    void screenshots();
};

void TestDockDetailsCards::controlsWriteTheDraft_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");

    // Sizes move in half steps: 7.3 / 0.5 is 14.6, which rounds to 15 steps, and 15 * 0.5 gives
    // 7.5.
    QTest::addRow("typing 7.3 as the indicator size stores 7.5")
        << u"indicatorSize"_qs << u"commit"_qs << QVariant(u"7.3"_qs) << u"indicatorSize"_qs << QVariant(7.5);
    QTest::addRow("typing 12 as the indicator size stores 10")
        << u"indicatorSize"_qs << u"commit"_qs << QVariant(u"12"_qs) << u"indicatorSize"_qs << QVariant(10.0);
    // The smallest indicator is 1, not 0; showing none at all is the job of the running indicator
    // switch.
    QTest::addRow("typing 0 as the indicator size stores 1")
        << u"indicatorSize"_qs << u"commit"_qs << QVariant(u"0"_qs) << u"indicatorSize"_qs << QVariant(1.0);
    QTest::addRow("typing 150 as the separator opacity stores 100")
        << u"separatorOpacity"_qs << u"commit"_qs << QVariant(u"150"_qs) << u"separator"_qs << QVariant(100.0);
    QTest::addRow("typing -5 as the separator opacity stores 0")
        << u"separatorOpacity"_qs << u"commit"_qs << QVariant(u"-5"_qs) << u"separator"_qs << QVariant(0.0);
    // An infinite value is not taken as a number to store. The 100 expected here is the separator
    // opacity the draft starts with, as the setup does not change it.
    QTest::addRow("typing inf as the separator opacity keeps it")
        << u"separatorOpacity"_qs << u"commit"_qs << QVariant(u"inf"_qs) << u"separator"_qs << QVariant(100.0);
    // Slider positions count half steps from the minimum of 1, so position 3 means 1 + 3 * 0.5 =
    // 2.5.
    QTest::addRow("moving the indicator size slider three steps stores 2.5")
        << u"indicatorSize"_qs << u"slide"_qs << QVariant(3) << u"indicatorSize"_qs << QVariant(2.5);
    QTest::addRow("moving the separator slider to 40 stores 40")
        << u"separatorOpacity"_qs << u"slide"_qs << QVariant(40) << u"separator"_qs << QVariant(40.0);
    QTest::addRow("picking pure black as the indicator colour stores 000000")
        << u"indicatorColor"_qs << u"pick"_qs << QVariant(QColor(Qt::black)) << u"indicatorColor"_qs
        << QVariant(u"000000"_qs);
    // 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex, for each of the three components.
    QTest::addRow("picking a half grey as the indicator colour stores 808080")
        << u"indicatorColor"_qs << u"pick"_qs << QVariant(QColor::fromRgbF(0.5f, 0.5f, 0.5f)) << u"indicatorColor"_qs
        << QVariant(u"808080"_qs);
    QTest::addRow("turning the custom indicator colour off stores false")
        << u"customIndicatorColor"_qs << u"toggle"_qs << QVariant() << u"customIndicator"_qs << QVariant(false);
    QTest::addRow("turning the custom indicator size off stores false")
        << u"customIndicatorSize"_qs << u"toggle"_qs << QVariant() << u"customIndicatorSize"_qs << QVariant(false);
    // The field is optional, and a click has to leave a real false in it; an unset value would let
    // the behaviour's flag decide again.
    QTest::addRow("turning the running indicators off stores an explicit false")
        << u"showRunningIndicators"_qs << u"toggle"_qs << QVariant() << u"runningIndicators"_qs << QVariant(false);
    QTest::addRow("turning the running indicators off turns the behaviour's flag off too")
        << u"showRunningIndicators"_qs << u"toggle"_qs << QVariant() << u"behaviorIndicators"_qs << QVariant(false);
}

void TestDockDetailsCards::controlsWriteTheDraft()
{
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QVariant, input);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);

    Page page = detailsPage();
    Varnokit& editor = page.editor();
    // With no stored choice the switch reads this flag, so setting it makes the switch start as on
    // and the toggle rows end at false.
    editor.state().dock.behavior.indicators = true;
    // The colour well and the size slider take input only while their own switch is on, so both
    // are turned on before any row operates them.
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.customIndicator = true;
        details.customIndicatorSize = true;
    });
    QWidget* widget = page.find<QWidget>(control);
    QVERIFY(widget);
    QVERIFY(widget->isEnabled());
    DockCardsFixture::operate(widget, action, input);
    QCOMPARE(valueOf(editor, field), stored);
}

// The last column lists what must take input; a control that is left out must be disabled.
void TestDockDetailsCards::enabledStates_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("customColor");
    QTest::addColumn<bool>("customSize");
    QTest::addColumn<QStringList>("enabled");

    QTest::addRow("with native theming, indicators shown and both customisations on, everything takes input")
        << false << true << true << true << controls;
    QTest::addRow("with native theming and no customisation, the colour well and size slider wait")
        << false << true << false << false
        << QStringList{u"showRunningIndicators"_qs, u"customIndicatorColor"_qs, u"customIndicatorSize"_qs,
                       u"separatorOpacity"_qs};
    // Hidden indicators disable their customisation even though both custom switches are on. The
    // separator does not depend on them.
    QTest::addRow("with the indicators hidden, only the indicator switch and the separator take input")
        << false << false << true << true << QStringList{u"showRunningIndicators"_qs, u"separatorOpacity"_qs};
    // The separator is locked here along with the customisations, while the running indicator
    // switch does not need native theming.
    QTest::addRow("blocked, only the running indicator switch takes input")
        << true << true << true << true << QStringList{u"showRunningIndicators"_qs};
}

void TestDockDetailsCards::enabledStates()
{
    QFETCH(bool, blocked);
    QFETCH(bool, running);
    QFETCH(bool, customColor);
    QFETCH(bool, customSize);
    QFETCH(QStringList, enabled);

    Page page = detailsPage(blocked);
    Varnokit& editor = page.editor();
    QCOMPARE(editor.lockedFeatures().has_value(), blocked);
    // An explicit choice is stored, so the behaviour's flag has no say in the row. The write stays
    // ahead of the draft edit because the widgets are read right after that edit.
    editor.state().dock.runningIndicators = running;
    editor.editDraftDetails([&](DockThemeDetails& details) {
        details.customIndicator = customColor;
        details.customIndicatorSize = customSize;
        details.indicatorSize = 6;
    });
    for (const QString& name : controls) {
        QWidget* widget = page.find<QWidget>(name);
        QVERIFY2(widget, qPrintable(name));
        // Checks both directions, so a control that is enabled without being listed fails as well.
        QVERIFY2(widget->isEnabled() == enabled.contains(name), qPrintable(name));
    }
    // The rule takes the whole dock state and not just the details, since the running indicator
    // choice is stored outside them. It has to agree with what the widgets show.
    const DockDetailsControls::Enabled plain = DockDetailsControls::enabled(editor.state().dock, blocked);
    QCOMPARE(plain.indicatorSize, enabled.contains(u"indicatorSize"_qs));
    QCOMPARE(plain.indicatorColor, enabled.contains(u"indicatorColor"_qs));
    // The field shows the stored size also in rows where the slider is disabled, and a whole
    // number is written without decimals.
    QCOMPARE(page.find<DashboardSlider>(u"indicatorSize"_qs)->number()->field()->text(), u"6"_qs);
}

// Walks through the two stages of the switch: first it mirrors the behaviour's flag, then a click
// stores a choice that takes over for good.
void TestDockDetailsCards::runningIndicatorsReadTheBehaviourUntilChosen()
{
    Page page = detailsPage();
    Varnokit& editor = page.editor();
    auto* running = page.find<QCheckBox>(u"showRunningIndicators"_qs);
    // Clears any stored choice, so that the flag set next is the only source the switch can read.
    editor.state().dock.runningIndicators.reset();
    editor.state().dock.behavior.indicators = false;
    Q_EMIT editor.stateChanged();
    QVERIFY(!running->isChecked());
    // The binding returns something callable that gives the current value; it has to agree with
    // the checkbox.
    QVERIFY(!DockViews::runningIndicatorBinding(editor)());
    editor.state().dock.behavior.indicators = true;
    Q_EMIT editor.stateChanged();
    QVERIFY(running->isChecked());
    QVERIFY(page.find<QWidget>(u"indicatorColorRow"_qs)->isEnabled());

    click(running);
    QCOMPARE(editor.state().dock.runningIndicators, std::optional<bool>(false));
    // The click also updates the behaviour's flag, so both sources agree directly after a choice.
    QVERIFY(!editor.state().dock.behavior.indicators);
    // The whole colour row is disabled here, not just the colour well, so its checkbox waits as
    // well.
    QVERIFY(!page.find<QWidget>(u"indicatorColorRow"_qs)->isEnabled());
    QVERIFY(!page.find<QWidget>(u"customIndicatorSize"_qs)->isEnabled());
    QVERIFY(!page.find<QWidget>(u"indicatorSize"_qs)->isEnabled());
    // The choice also counts as a standard dock edit.
    QVERIFY(editor.hasStandardDockEdits());
    // Once chosen, the choice is read whatever the behaviour says.
    editor.state().dock.behavior.indicators = true;
    Q_EMIT editor.stateChanged();
    QVERIFY(!running->isChecked());
}

void TestDockDetailsCards::lockedControlsOpenTheRequirements()
{
    Page page = detailsPage(true);
    Varnokit& editor = page.editor();
    QSignalSpy requirements(&editor, &Varnokit::requirementsRequested);
    click(page.find<QWidget>(u"customIndicatorSize"_qs));
    QCOMPARE(requirements.count(), 1);
    // The click on the locked checkbox asked for the requirements and changed nothing in the
    // draft.
    QVERIFY(!editor.state().dock.details.customIndicatorSize);
    // The starting value is not set by this test, so it is remembered and the click is expected to
    // flip it, whichever way round it was.
    const bool before = DockViews::runningIndicatorBinding(editor)();
    click(page.find<QWidget>(u"showRunningIndicators"_qs));
    QCOMPARE(DockViews::runningIndicatorBinding(editor)(), !before);
    // Still 1, as the switch works on a blocked page and does not ask for the requirements.
    QCOMPARE(requirements.count(), 1);
}

void TestDockDetailsCards::screenshots_data()
{
    QTest::addColumn<bool>("dark");

    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestDockDetailsCards::screenshots()
{
    QFETCH(bool, dark);

    // The palette applies to the whole application, so the old one is kept to be put back after
    // the screenshot.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    Page page = detailsPage();
    Varnokit& editor = page.editor();
    // With the indicators shown and both custom switches on, the picture has all the controls in
    // their enabled look.
    editor.state().dock.runningIndicators = true;
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.customIndicator = true;
        details.customIndicatorSize = true;
        details.indicatorSize = 5.5;
        details.separator = 60;
    });
    // Fits the page to its content before the card is measured; the sizes read below would
    // otherwise be those from before the edits.
    page.fit();
    QWidget* card = page.card();
    QVERIFY(card->height() >= card->minimumSizeHint().height());
    for (QWidget* piece : card->findChildren<QWidget*>()) {
        if (!piece->isVisibleTo(card) || !(qobject_cast<QLabel*>(piece) || qobject_cast<QAbstractButton*>(piece)))
            continue;
        // Maps the piece's corner into the card's coordinates, since a nested widget's own
        // position is relative to its direct parent.
        const QRect inCard(piece->mapTo(card, QPoint(0, 0)), piece->size());
        QVERIFY2(card->rect().contains(inCard), qPrintable(piece->objectName() + u' ' + piece->accessibleName()));
    }
    // Every slider title is whole: each fits its 96 points once shrunk.
    for (DashboardSlider* slider : card->findChildren<DashboardSlider*>())
        QVERIFY2(!slider->titleLabel()->text().contains(QChar(0x2026)), qPrintable(slider->titleLabel()->text()));
    // The row's colour scheme ends the name, so the light and dark pictures are kept side by side.
    QVERIFY(page.screenshot(u"dock-indicators-separator-card-"_qs + (dark ? u"dark"_qs : u"light"_qs)));
    QApplication::setPalette(original);
}

QTEST_MAIN(TestDockDetailsCards)
#include "tst_DockDetailsCards.moc"
