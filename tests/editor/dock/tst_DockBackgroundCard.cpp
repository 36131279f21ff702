/*
 * Builds the dock background card on a test page and checks both directions between the card and
 * its editor: operating a control changes the draft, and changing the editor's state changes what
 * the controls show and whether they take input. The tables name controls and fields by string,
 * and the helpers at the top turn those names into widgets and stored values. Tests build their
 * own page and work on that page's editor, so a data row sets up its state from a fresh start.
 * Fields written straight to the state are followed by a draft edit or by stateChanged before the
 * widgets that depend on them are read.
 */
#include "editor/dock/DockBackgroundControls.h"
#include "editor/dock/DockViews.h"
#include "editor/frame/DockCardsFixture.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DisclosureGroup.h"
#include "extras/DockHoverPreviews.h"
#include "support/Images.h"
#include "support/Palettes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

using DockCardsFixture::click;
using DockCardsFixture::Page;

namespace {

// With blocked set, the editor reports locked features; enabledStates checks that link before it
// relies on it. The hover previews are passed as a plain pointer, so a caller that supplies them
// has to keep them alive for as long as the page.
Page backgroundPage(bool blocked = false, DockHoverPreviews* hoverPreviews = nullptr)
{
    return Page(
        blocked ? DockCardsFixture::sipEnabled() : DockCardsFixture::vouched(),
        [](Varnokit& editor) { return DockViews::dockBackgroundCard(editor); }, 300, hoverPreviews);
}

// The draft field or stored setting a row of the table checks.
QVariant valueOf(const Varnokit& editor, const QString& name)
{
    // The values live in two places: the theme details sit in the page state, while the custom
    // radius switch, the radius and the glass style come from the draft settings.
    const DockThemeDetails& details = editor.state().dock.details;
    const DockDraft::Settings settings = editor.draftSettings();
    if (name == u"opacity")
        return details.opacity;
    // An unset optional becomes an invalid QVariant, so a table row can tell "never stored" from
    // an explicit false.
    if (name == u"hideGlass")
        return details.hideGlass ? QVariant(*details.hideGlass) : QVariant();
    if (name == u"useTint")
        return details.useTint;
    if (name == u"tint")
        return details.tint;
    if (name == u"tintOpacity")
        return details.tintOpacity;
    if (name == u"borderWidth")
        return details.borderWidth;
    if (name == u"borderColor")
        return details.borderColor;
    if (name == u"imageOpacity")
        return details.imageOpacity ? QVariant(*details.imageOpacity) : QVariant();
    if (name == u"customDockRadius")
        return settings.customDockRadius;
    if (name == u"dockRadius")
        return settings.dockRadius;
    // The enum is turned into its raw string, which lets the table expect plain text such as
    // "clear".
    if (name == u"glass")
        return Glasses::rawValue(settings.glass);
    // A name not handled above gives an invalid QVariant. It differs from the valid values the
    // table expects, so a misspelt field fails its row instead of passing unnoticed.
    return {};
}

// The controls whose enabled state the card decides, by object name.
const QStringList controls = {
    u"glassStyle"_qs,         u"showGlass"_qs,    u"backgroundTint"_qs,        u"backgroundTintColor"_qs,
    u"tintOpacity"_qs,        u"glassOpacity"_qs, u"chooseBackgroundImage"_qs, u"imageOpacity"_qs,
    u"customCornerRadius"_qs, u"cornerRadius"_qs, u"borderWidth"_qs,           u"borderColor"_qs,
    u"advancedBackground"_qs};

// Finds the widget whose enabled state stands for the named control. Names are the object names
// set on the card, so renaming one there means changing the list above as well.
QWidget* control(Page& page, const QString& name)
{
    // The group is represented by its header, the part that is clicked to open it, so the header's
    // state is compared and not that of the whole group.
    if (name == u"advancedBackground")
        return page.find<DisclosureGroup>(name)->header();
    return page.find<QWidget>(name);
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot with the _data suffix first to fill
// the table for its namesake. A new table therefore needs exactly the test's name plus that
// suffix.
class TestDockBackgroundCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. A fixed style keeps size hints and screenshots from
    // depending on the desktop's own style.
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void controlsWriteTheDraft_data();
    void controlsWriteTheDraft();
    void enabledStates_data();
    void enabledStates();
    void showGlassFollowsTheOpacity();
    void lockedSectionsOpenTheRequirementsWhileTheTintWorks();
    void advancedGroupFollowsItsViewState();
    void radiusReachesTheLookOnlyWhileCustom();
    void screenshots_data();
    void screenshots();
};

// A row reads: operate this control with this action and input, then expect this field to hold
// this value. The field is often named differently from the control, as with cornerRadius, which
// writes dockRadius.
void TestDockBackgroundCard::controlsWriteTheDraft_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");

    // Border widths move in half steps: 3.3 / 0.5 is 6.6, which rounds to 7 steps, and 7 * 0.5
    // gives 3.5.
    QTest::addRow("typing 3.3 as the border width stores 3.5")
        << u"borderWidth"_qs << u"commit"_qs << QVariant(u"3.3"_qs) << u"borderWidth"_qs << QVariant(3.5);
    // Typed numbers beyond the range are pulled to its nearest end and not refused, so 60 becomes
    // the maximum of 48.
    QTest::addRow("typing 60 as the corner radius stores 48")
        << u"cornerRadius"_qs << u"commit"_qs << QVariant(u"60"_qs) << u"dockRadius"_qs << QVariant(48.0);
    QTest::addRow("typing 37.6 as the glass opacity stores 38")
        << u"glassOpacity"_qs << u"commit"_qs << QVariant(u"37.6"_qs) << u"opacity"_qs << QVariant(38.0);
    QTest::addRow("typing -5 as the tint opacity stores 0")
        << u"tintOpacity"_qs << u"commit"_qs << QVariant(u"-5"_qs) << u"tintOpacity"_qs << QVariant(0.0);
    // The halfway case: with whole steps 2.5 rounds up to 3, not to the even 2.
    QTest::addRow("typing 2.5 as the image opacity stores 3")
        << u"imageOpacity"_qs << u"commit"_qs << QVariant(u"2.5"_qs) << u"imageOpacity"_qs << QVariant(3.0);
    // The expected 100 is the opacity the draft starts with, since the setup of the test leaves
    // that field alone.
    QTest::addRow("typing text that is no number keeps the glass opacity")
        << u"glassOpacity"_qs << u"commit"_qs << QVariant(u"lots"_qs) << u"opacity"_qs << QVariant(100.0);
    QTest::addRow("moving the tint opacity slider to 75 stores 75")
        << u"tintOpacity"_qs << u"slide"_qs << QVariant(75) << u"tintOpacity"_qs << QVariant(75.0);
    // The slider counts steps and not points. Position 5 is five half steps up from 0, which is
    // 2.5; the sliders for radius and opacity have whole steps, so position and value agree there.
    QTest::addRow("moving the border width slider five steps stores 2.5")
        << u"borderWidth"_qs << u"slide"_qs << QVariant(5) << u"borderWidth"_qs << QVariant(2.5);
    QTest::addRow("moving the corner radius slider to its end stores 48")
        << u"cornerRadius"_qs << u"slide"_qs << QVariant(48) << u"dockRadius"_qs << QVariant(48.0);
    QTest::addRow("moving the image opacity slider to 20 stores 20")
        << u"imageOpacity"_qs << u"slide"_qs << QVariant(20) << u"imageOpacity"_qs << QVariant(20.0);
    QTest::addRow("picking pure white as the tint stores FFFFFF")
        << u"backgroundTintColor"_qs << u"pick"_qs << QVariant(QColor(Qt::white)) << u"tint"_qs
        << QVariant(u"FFFFFF"_qs);
    // The components lie outside 0 to 1 on purpose. 1.4 is clamped to 1 and gives FF, -0.2 is
    // clamped to 0 and gives 00, and 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex.
    QTest::addRow("picking an extended-range border colour stores FF, 00 and 80")
        << u"borderColor"_qs << u"pick"_qs << QVariant(QColor::fromRgbF(1.4f, -0.2f, 0.5f)) << u"borderColor"_qs
        << QVariant(u"FF0080"_qs);
    // A toggle needs no input, so the variant stays empty. The expected false depends on the setup
    // having turned the tint on first.
    QTest::addRow("turning the background tint off stores false")
        << u"backgroundTint"_qs << u"toggle"_qs << QVariant() << u"useTint"_qs << QVariant(false);
    QTest::addRow("turning the custom corner radius off stores false")
        << u"customCornerRadius"_qs << u"toggle"_qs << QVariant() << u"customDockRadius"_qs << QVariant(false);
    // The checkbox and the field have opposite senses: unchecking "show" stores true in hideGlass.
    QTest::addRow("turning show glass off hides the glass")
        << u"showGlass"_qs << u"toggle"_qs << QVariant() << u"hideGlass"_qs << QVariant(true);
    // The input is the index in the combo box, counted from 0, so this row also pins the order of
    // the styles.
    QTest::addRow("choosing the second glass style stores clear")
        << u"glassStyle"_qs << u"choose"_qs << QVariant(1) << u"glass"_qs << QVariant(u"clear"_qs);
}

void TestDockBackgroundCard::controlsWriteTheDraft()
{
    // This local string hides the helper function of the same name for the rest of the test, which
    // is why the widget is looked up through the page directly.
    QFETCH(QString, control);
    QFETCH(QString, action);
    QFETCH(QVariant, input);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);

    Page page = backgroundPage();
    Varnokit& editor = page.editor();
    // Every control of the card takes input.
    editor.setDraftSettings({true, 19, Glass::system});
    // A plain write to the state. It comes ahead of the draft edit so that the group is already
    // marked as open when the edit is made.
    editor.state().dock.showAdvancedDock = true;
    // Each of these switches on a control that otherwise waits: the tint for its colour and
    // opacity, a width above 0 for the border colour, and artwork for the image opacity.
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.useTint = true;
        details.borderWidth = 1;
        details.artwork = pngBytes(40, 20);
    });
    QWidget* widget = page.find<QWidget>(control);
    QVERIFY(widget);
    // Checked before operating, so that a control left disabled by the setup fails here and not
    // later as a puzzling wrong value.
    QVERIFY(widget->isEnabled());
    DockCardsFixture::operate(widget, action, input);
    QCOMPARE(valueOf(editor, field), stored);
}

// The last column lists the controls that must take input. Those left out must be disabled, so a
// control added to the card's list has to be considered in each row.
void TestDockBackgroundCard::enabledStates_data()
{
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("useTint");
    QTest::addColumn<bool>("hideGlass");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<bool>("customRadius");
    QTest::addColumn<bool>("hasArtwork");
    QTest::addColumn<QStringList>("enabled");

    // Besides the tint's two controls, the image opacity waits for artwork, the corner radius for
    // its custom switch, and the border colour for a width above 0.
    QTest::addRow("with native theming and nothing turned on, the tint's colour and opacity wait for the tint")
        << false << false << false << 0.0 << false << false << QStringList{u"glassStyle"_qs,
                                                                           u"showGlass"_qs,
                                                                           u"backgroundTint"_qs,
                                                                           u"glassOpacity"_qs,
                                                                           u"chooseBackgroundImage"_qs,
                                                                           u"customCornerRadius"_qs,
                                                                           u"borderWidth"_qs,
                                                                           u"advancedBackground"_qs};
    QTest::addRow("with native theming and everything turned on, only the hidden glass's opacity waits")
        << false << true << true << 0.5 << true << true
        << QStringList{u"glassStyle"_qs,          u"showGlass"_qs,          u"backgroundTint"_qs,
                       u"backgroundTintColor"_qs, u"tintOpacity"_qs,        u"chooseBackgroundImage"_qs,
                       u"imageOpacity"_qs,        u"customCornerRadius"_qs, u"cornerRadius"_qs,
                       u"borderWidth"_qs,         u"borderColor"_qs,        u"advancedBackground"_qs};
    QTest::addRow("blocked with everything turned on, only the tint's controls take input")
        << true << true << false << 0.5 << true << true
        << QStringList{u"backgroundTint"_qs, u"backgroundTintColor"_qs, u"tintOpacity"_qs};
    // Radius, border and artwork are all set up here, so the block alone keeps their controls
    // disabled. The tint's colour and opacity still follow the tint checkbox.
    QTest::addRow("blocked with the tint off, only the tint checkbox takes input")
        << true << false << false << 2.0 << true << true << QStringList{u"backgroundTint"_qs};
}

void TestDockBackgroundCard::enabledStates()
{
    QFETCH(bool, blocked);
    QFETCH(bool, useTint);
    QFETCH(bool, hideGlass);
    QFETCH(double, borderWidth);
    QFETCH(bool, customRadius);
    QFETCH(bool, hasArtwork);
    QFETCH(QStringList, enabled);

    Page page = backgroundPage(blocked);
    Varnokit& editor = page.editor();
    // Confirms that the page really has the locking the row asks for; without this the comparisons
    // below could be made against the wrong kind of editor.
    QCOMPARE(editor.lockedFeatures().has_value(), blocked);
    editor.state().dock.showAdvancedDock = true;
    editor.setDraftSettings({customRadius, 30, Glass::clear});
    editor.editDraftDetails([&](DockThemeDetails& details) {
        details.useTint = useTint;
        // Shown glass is stored as an unset optional and not as false, the same form the checkbox
        // leaves behind when it is turned on again.
        details.hideGlass = hideGlass ? std::optional<bool>(true) : std::nullopt;
        // Kept above 0 so that hideGlass alone decides whether the glass is hidden in this test.
        details.opacity = 70;
        details.borderWidth = borderWidth;
        if (hasArtwork)
            details.artwork = pngBytes(40, 20);
    });
    // Compares in both directions: a control enabled without being listed fails just as one listed
    // but disabled does. The name is passed along so that a failure says which control it was.
    for (const QString& name : controls) {
        QWidget* widget = control(page, name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isEnabled() == enabled.contains(name), qPrintable(name));
    }
    // Asks the rule directly, without widgets, and expects it to agree with the card. The custom
    // radius is passed separately because it belongs to the draft settings and not to the details.
    const DockBackgroundControls::Enabled plain =
        DockBackgroundControls::enabled(editor.state().dock.details, customRadius, blocked);
    QCOMPARE(plain.tintColor, enabled.contains(u"backgroundTintColor"_qs));
    QCOMPARE(plain.radius, enabled.contains(u"cornerRadius"_qs));
    // Disabled controls keep their values.
    QCOMPARE(editor.state().dock.details.opacity, 70.0);
    QCOMPARE(editor.draftSettings().glass, Glass::clear);
    // Ties the stored enum to the wording on screen: clear is offered to the user as "More
    // translucent".
    QCOMPARE(page.find<QComboBox>(u"glassStyle"_qs)->currentText(), u"More translucent"_qs);
}

// The checkbox reads unchecked for two different reasons, hideGlass being true or the opacity
// being 0. Only the first disables the slider; with the second the slider is the way back, so it
// has to stay usable.
void TestDockBackgroundCard::showGlassFollowsTheOpacity()
{
    Page page = backgroundPage();
    Varnokit& editor = page.editor();
    editor.state().dock.showAdvancedDock = true;
    auto* showGlass = page.find<QCheckBox>(u"showGlass"_qs);
    auto* opacity = page.find<DashboardSlider>(u"glassOpacity"_qs);

    // Off: the opacity slider is disabled and keeps its value; on again shows the glass at that opacity.
    DockCardsFixture::commit(opacity->number()->field(), u"45"_qs);
    click(showGlass);
    QCOMPARE(editor.state().dock.details.hideGlass, std::optional<bool>(true));
    QVERIFY(!opacity->isEnabled());
    QCOMPARE(opacity->number()->field()->text(), u"45"_qs);
    click(showGlass);
    QVERIFY(showGlass->isChecked());
    // Turning the glass on clears the optional rather than storing false, and the 45 typed earlier
    // comes back untouched.
    QCOMPARE(editor.state().dock.details.hideGlass, std::nullopt);
    QCOMPARE(editor.state().dock.details.opacity, 45.0);

    // At an opacity of 0 the glass reads hidden while its slider stays usable; moving it shows the glass.
    opacity->slider()->setValue(0);
    QVERIFY(!showGlass->isChecked());
    QVERIFY(opacity->isEnabled());
    opacity->slider()->setValue(10);
    QVERIFY(showGlass->isChecked());
    // Turning it on from 0 brings the glass back whole.
    opacity->slider()->setValue(0);
    // With 0 as the stored opacity, clearing hideGlass alone would leave the glass invisible, so
    // the click also has to raise the opacity to 100.
    click(showGlass);
    QVERIFY(showGlass->isChecked());
    QCOMPARE(editor.state().dock.details.opacity, 100.0);
    QCOMPARE(opacity->slider()->value(), 100);
}

void TestDockBackgroundCard::lockedSectionsOpenTheRequirementsWhileTheTintWorks()
{
    Page page = backgroundPage(true);
    Varnokit& editor = page.editor();
    // The spy is created before the first click, and its count only grows, so the expected numbers
    // below are running totals.
    QSignalSpy requirements(&editor, &Varnokit::requirementsRequested);
    click(page.find<QComboBox>(u"glassStyle"_qs));
    QCOMPARE(requirements.count(), 1);
    // The header of a locked group asks for the requirements in place of opening, which is why the
    // view state is still false afterwards.
    click(page.find<DisclosureGroup>(u"advancedBackground"_qs)->header());
    QCOMPARE(requirements.count(), 2);
    QVERIFY(!editor.state().dock.showAdvancedDock);

    click(page.find<QCheckBox>(u"backgroundTint"_qs));
    QVERIFY(editor.state().dock.details.useTint);
    DockCardsFixture::commit(page.find<DashboardSlider>(u"tintOpacity"_qs)->number()->field(), u"55"_qs);
    QCOMPARE(editor.state().dock.details.tintOpacity, 55.0);
    // Still 2: neither the tint checkbox nor its opacity field counted as a locked control.
    QCOMPARE(requirements.count(), 2);
}

void TestDockBackgroundCard::advancedGroupFollowsItsViewState()
{
    Page page = backgroundPage();
    Varnokit& editor = page.editor();
    auto* group = page.find<DisclosureGroup>(u"advancedBackground"_qs);
    // isVisible also needs the parents to be shown, so the check for true further down holds only
    // on a page that is on screen.
    QVERIFY(!group->content()->isVisible());
    QTest::mouseClick(group->header(), Qt::LeftButton);
    QVERIFY(editor.state().dock.showAdvancedDock);
    QVERIFY(group->content()->isVisible());
    // A change from elsewhere, as a reload of the page state makes it, closes it again.
    editor.state().dock.showAdvancedDock = false;
    // Writing the field does not tell the card anything; the signal is what makes the group read
    // its state again.
    Q_EMIT editor.stateChanged();
    QVERIFY(!group->content()->isVisible());
}

void TestDockBackgroundCard::radiusReachesTheLookOnlyWhileCustom()
{
    Page page = backgroundPage();
    Varnokit& editor = page.editor();
    editor.state().dock.showAdvancedDock = true;
    Q_EMIT editor.stateChanged();
    auto* custom = page.find<QCheckBox>(u"customCornerRadius"_qs);
    auto* radius = page.find<DashboardSlider>(u"cornerRadius"_qs);
    QVERIFY(!radius->isEnabled());
    click(custom);
    QVERIFY(radius->isEnabled());
    DockCardsFixture::commit(radius->number()->field(), u"24.4"_qs);
    // 24.4 is rounded to the whole step 24, and the look carries a radius only while the custom
    // switch is on.
    QCOMPARE(editor.currentStyle().radius, std::optional<double>(24));
    click(custom);
    QVERIFY(!radius->isEnabled());
    // An empty optional, not 0: a radius of 0 would be a choice of square corners, while this says
    // that no custom radius applies.
    QCOMPARE(editor.currentStyle().radius, std::nullopt);
    // The stored radius stays for the next time.
    QCOMPARE(editor.draftSettings().dockRadius, 24.0);
    QCOMPARE(radius->number()->field()->text(), u"24"_qs);
}

void TestDockBackgroundCard::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("blocked");

    QTest::addRow("light") << false << false;
    QTest::addRow("dark") << true << false;
    QTest::addRow("light, native theming blocked") << false << true;
    QTest::addRow("dark, native theming blocked") << true << true;
}

void TestDockBackgroundCard::screenshots()
{
    QFETCH(bool, dark);
    QFETCH(bool, blocked);

    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    // Declared before the page, so it is destroyed after it and the page's pointer stays valid
    // throughout.
    DockHoverPreviews hoverPreviews;
    Page page = backgroundPage(blocked, &hoverPreviews);
    Varnokit& editor = page.editor();
    editor.state().dock.showAdvancedDock = true;
    editor.setDraftSettings({true, 19, Glass::system});
    editor.editDraftDetails([](DockThemeDetails& details) {
        details.useTint = true;
        details.borderWidth = 1.5;
        // QImage leaves its pixels uninitialised, so the fill is needed for a picture that looks
        // the same on every run.
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(0x2a, 0x6f, 0xb0));
        details.artwork = encodedImage(image, "JPEG");
        details.artworkName = u"Evening over the harbour.jpg"_qs;
    });
    // Has to come after the state is set and before anything is measured, since the sizes below
    // depend on the content.
    page.fit();

    // Nothing is cut: every visible piece lies inside the card, and the card has the height it asks for.
    QWidget* card = page.card();
    QVERIFY(card->height() >= card->minimumSizeHint().height());
    const QList<QWidget*> pieces = card->findChildren<QWidget*>();
    for (QWidget* piece : pieces) {
        // isVisibleTo leaves out pieces that would stay hidden even with the card shown. Only
        // labels and buttons are measured, as they carry text that could be cut.
        if (!piece->isVisibleTo(card) || !(qobject_cast<QLabel*>(piece) || qobject_cast<QAbstractButton*>(piece)))
            continue;
        // The piece's own origin is mapped into the card's coordinates, because nested widgets
        // have positions relative to their direct parent.
        const QRect inCard(piece->mapTo(card, QPoint(0, 0)), piece->size());
        QVERIFY2(card->rect().contains(inCard), qPrintable(piece->objectName() + u' ' + piece->accessibleName()));
        // A wrapping label may be narrower than its text on one line, so only labels without
        // wrapping must have their full minimum width.
        if (auto* label = qobject_cast<QLabel*>(piece); label && !label->wordWrap())
            QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
    }
    QVERIFY(page.find<QWidget>(u"accessibilityNotice"_qs)->isVisible());
    QVERIFY(page.find<QWidget>(u"backgroundImagePicture"_qs)->isVisible());
    // Every slider title is whole: each fits its 96 points once shrunk.
    for (DashboardSlider* slider : card->findChildren<DashboardSlider*>())
        QVERIFY2(!slider->titleLabel()->text().contains(QChar(0x2026)), qPrintable(slider->titleLabel()->text()));
    // The name is put together from the row, for example dock-background-card-dark-blocked, so the
    // four rows do not overwrite one another.
    QVERIFY(page.screenshot(u"dock-background-card-"_qs + (dark ? u"dark"_qs : u"light"_qs) +
                            (blocked ? u"-blocked"_qs : QString())));
    QApplication::setPalette(original);
}

// Defines main, so this test is built as a program of its own. The moc include below is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestDockBackgroundCard)
#include "tst_DockBackgroundCard.moc"
