/*
 * Shows locked and unlocked feature widgets in real windows and checks what a user can click, read
 * and reach. Two helpers describe a Mac's setup, EditorFixture turns it into an editor, and the
 * widgets that can be locked take that editor. The first three tests follow a lock from that setup
 * to disabled controls, the requirementsRequested signal and the showSetup state. The other three
 * measure geometry, so they give a window its size and wait until it is exposed before reading
 * positions.
 */
#include "EditorFixture.h"
#include "editor/frame/EditorCard.h"
#include "editor/frame/FeatureRequirement.h"
#include "editor/frame/LockedAppearanceCard.h"
#include "editor/frame/NativeFeatureControls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A ready Mac whose layout probe vouched for the Dock's build and, with finder, the Finder's.
DockVantrelSetup vouched(bool finder = true)
{
    DockVantrelSetup setup = EditorFixture::readyMac();
    setup.nativeBinaries.installed = {{QStringLiteral("Dock"), QStringLiteral("d0")},
                                      {QStringLiteral("Finder"), QStringLiteral("f0")}};
    setup.nativeBinaries.layoutMatches = {QStringLiteral("Dock")};
    // Without this the Finder is installed but has no layout match, which locks Finder features
    // while the Dock stays unlocked.
    if (finder)
        setup.nativeBinaries.layoutMatches.insert(QStringLiteral("Finder"));
    return setup;
}

DockVantrelSetup sipEnabled()
{
    // Starts from the fully vouched setup so that SIP is the only difference, and a lock seen in a
    // test can come from nothing else.
    DockVantrelSetup setup = vouched();
    setup.sip = SIPStatus::enabled;
    return setup;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data twin once per row of that twin.
// The class is declared in a .cpp, so the moc output has to be included at the end of it.
class TestEditorCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicksOnControls_data();
    void clicksOnControls();
    void lockedControlsStayVisibleToAssistiveTechnologies();
    void lockedCardOffersTheActionsThenTheRequirements();
    void cardContentKeepsToTheLeadingEdgeUnlessItGrows();
    void longRequirementWrapsInANarrowColumn();
    void reasonTakesTheLinesItNeeds_data();
    void reasonTakesTheLinesItNeeds();
};

void TestEditorCards::clicksOnControls_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("forFinder");

    // The values follow the order of the columns: locked, then forFinder. An unlocked Finder group
    // has no row.
    QTest::addRow("a click on locked Dock controls opens the requirements and changes nothing") << true << false;
    QTest::addRow("a click on locked Finder controls opens the requirements and changes nothing") << true << true;
    QTest::addRow("a click on unlocked controls works the control") << false << false;
}

void TestEditorCards::clicksOnControls()
{
    QFETCH(bool, locked);
    QFETCH(bool, forFinder);
    // Locked Finder controls stand beside an unlocked Dock: only the group's own gate counts.
    const DockVantrelSetup setup = !locked ? vouched() : forFinder ? vouched(false) : sipEnabled();
    // The editor is declared before the window, so the widgets holding its pointer are destroyed
    // first.
    const auto editor = EditorFixture::editor(EditorFixture::services(setup));
    // The editor-wide lock speaks for the Dock alone. In the Finder row it is empty although the
    // group is locked, so here locked is true, forFinder is true and the expected value is false.
    QCOMPARE(editor->lockedFeatures().has_value(), locked && !forFinder);

    QWidget window;
    auto* group = new NativeFeatureControls(editor.get(), QStringLiteral("File selection corners"), false, forFinder);
    auto* toggle = new QCheckBox(QStringLiteral("Round the selection"));
    auto* slider = new QSlider(Qt::Horizontal);
    // At 30 of 0 to 100 the handle sits well left of the later click near the right end, so a
    // slider that works has to change its value.
    slider->setRange(0, 100);
    slider->setValue(30);
    group->addControl(toggle);
    group->addControl(slider);
    (new QVBoxLayout(&window))->addWidget(group);
    window.resize(320, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(group->locked(), locked);
    QCOMPARE(toggle->isEnabled(), !locked);
    QCOMPARE(slider->isEnabled(), !locked);

    QSignalSpy requested(editor.get(), &Varnokit::requirementsRequested);
    // A checkbox reacts only on its box and label, and the layout may stretch it far past them.
    // Clicking 8 pixels in hits the box, where the default click at the centre could miss.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, toggle->height() / 2));
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, slider->height() / 2));
    // Two clicks were made, one on each control, and a locked group turns each into its own
    // request. Unlocked controls consume the clicks themselves, so the count stays 0.
    QCOMPARE(requested.count(), locked ? 2 : 0);
    QCOMPARE(editor->state().showSetup, locked);
    // Locked controls keep their values.
    QCOMPARE(toggle->isChecked(), !locked);
    QCOMPARE(slider->value() == 30, locked);

    // A click beside the controls, on the group's own margin, opens nothing.
    requested.clear();
    // The spy was emptied first because the locked rows have already counted 2.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(requested.count(), 0);
}

void TestEditorCards::lockedControlsStayVisibleToAssistiveTechnologies()
{
    const auto editor = EditorFixture::editor(EditorFixture::services(sipEnabled()));
    NativeFeatureControls group(editor.get(), QStringLiteral("Background"), false, false);
    auto* toggle = new QCheckBox(QStringLiteral("Border"));
    group.addControl(toggle);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    // The group's tree holds the controls' area and, in it, the disabled control: nothing stands over them.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&group);
    QVERIFY(root);
    // One child means that the lock adds no sibling, such as a covering widget, beside the
    // controls' area. A cover would catch clicks but could also hide the controls from a screen
    // reader.
    QCOMPARE(root->childCount(), 1);
    QAccessibleInterface* area = root->child(0);
    QCOMPARE(area->object(), group.controls());
    QCOMPARE(area->childCount(), 1);
    QAccessibleInterface* control = area->child(0);
    QCOMPARE(control->object(), toggle);
    QCOMPARE(control->role(), QAccessible::CheckBox);
    QVERIFY(control->state().disabled);
}

void TestEditorCards::lockedCardOffersTheActionsThenTheRequirements()
{
    const auto editor = EditorFixture::editor(EditorFixture::services(sipEnabled()));
    auto* explore = new QPushButton(QStringLiteral("Explore Preview…"));
    auto* standard = new QPushButton(QStringLiteral("Customize Standard Dock Settings"));
    // Dereferencing lockedFeatures() needs a locked Dock, which the SIP setup provides. On an
    // unlocked editor the optional would be empty.
    LockedAppearanceCard card(editor.get(), QStringLiteral("Native Dock Themes"), *editor->lockedFeatures(),
                              {explore, standard});
    card.resize(520, card.sizeHint().height());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(card.title(), QStringLiteral("Native Dock Themes"));
    QCOMPARE(card.reason(), QStringLiteral("Unavailable with SIP enabled"));
    QCOMPARE(card.requirementsButton()->text(), QStringLiteral("View Requirements…"));

    // One row, in order: the caller's actions, then the requirements.
    const int y = card.requirementsButton()->geometry().center().y();
    // geometry() is relative to the parent, so these comparisons hold only while the three buttons
    // share one parent.
    QVERIFY(explore->geometry().right() < standard->geometry().left());
    QVERIFY(standard->geometry().right() < card.requirementsButton()->geometry().left());
    QCOMPARE(explore->geometry().center().y(), y);

    QSignalSpy requested(editor.get(), &Varnokit::requirementsRequested);
    // The caller's own button must not open the requirements. Only the card's button does, which
    // brings the count from 0 to 1.
    QTest::mouseClick(explore, Qt::LeftButton);
    QCOMPARE(requested.count(), 0);
    QTest::mouseClick(card.requirementsButton(), Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    QVERIFY(editor->state().showSetup);
}

void TestEditorCards::cardContentKeepsToTheLeadingEdgeUnlessItGrows()
{
    EditorCard card(QStringLiteral("Layout & Behavior"));
    auto* button = new QPushButton(QStringLiteral("Reset"));
    auto* slider = new QSlider(Qt::Horizontal);
    // The policy is what separates the two: the button keeps its hinted width, while an Expanding
    // widget is given the whole row.
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card.addContent(button);
    card.addContent(slider);
    card.resize(400, card.sizeHint().height());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(button->x(), 14);
    QCOMPARE(button->width(), button->sizeHint().width());
    QCOMPARE(slider->x(), 14);
    // The margin of 14 is taken off on both sides: 400 - 28 = 372.
    QCOMPARE(slider->width(), 400 - 2 * 14);
    // A lower bound only: the margin of 14 and a gap of 10 make 24, and the title's own height
    // comes on top.
    QVERIFY(button->y() >= 14 + 10);
}

void TestEditorCards::longRequirementWrapsInANarrowColumn()
{
    const auto editor = EditorFixture::editor();
    const QString reason =
        QStringLiteral("Native Finder effects haven’t been verified for the installed Finder on macOS 27.0.");
    QWidget column;
    auto* note = new FeatureRequirement(editor.get(), QStringLiteral("File selection corners"), reason);
    auto* layout = new QVBoxLayout(&column);
    layout->addWidget(note);
    // The stretch takes the spare height of the 200-pixel column. Without it the note could be
    // pulled tall and pass the height checks below without having asked for the room.
    layout->addStretch(1);
    column.resize(note->minimumSizeHint().width() + 60, 200);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    // Proves that the note really is squeezed below its preferred width. Otherwise nothing would
    // have to wrap and the checks that follow would mean little.
    QVERIFY(note->width() < note->sizeHint().width());
    // Tall enough for every line it wraps onto.
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
    QVERIFY(note->height() >= 2 * note->fontMetrics().height());
}

void TestEditorCards::reasonTakesTheLinesItNeeds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");

    // The second value is the exact number of text lines expected at that card width.
    QTest::addRow("a wide card shows the reason on one line") << 640 << 1;
    QTest::addRow("a narrow card wraps it") << 260 << 3;
}

void TestEditorCards::reasonTakesTheLinesItNeeds()
{
    QFETCH(int, width);
    QFETCH(int, lines);
    const auto editor = EditorFixture::editor();
    const QString reason =
        QStringLiteral("Native Dock effects haven’t been verified for the installed Dock on macOS 27.0.");
    // No caller actions are passed, so the requirements button is the only one beneath the reason.
    LockedAppearanceCard card(editor.get(), QStringLiteral("Dock icon shapes and effects"), reason, {});
    card.resize(width, card.heightForWidth(width));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The label is found by its object name, which has to match the one the card sets, as
    // findChild returns null otherwise.
    auto* label = card.findChild<QLabel*>(QStringLiteral("lockedReason"));
    const int line = label->fontMetrics().height();
    // The height must hold the expected lines but not one more. With 3 lines of 16 pixels it has
    // to be at least 48 and below 64, which leaves room for rounding but not for an empty line.
    QVERIFY(label->height() >= lines * line);
    QVERIFY2(label->height() < (lines + 1) * line, qPrintable(QString::number(label->height())));
    // The card's own spacing below it, and nothing more.
    QCOMPARE(card.requirementsButton()->geometry().top() - label->geometry().bottom() - 1, 10);
}

QTEST_MAIN(TestEditorCards)
#include "tst_EditorCards.moc"
