/*
 * Exercises the Dock settings pane by operating its controls and reading back both the editor's
 * state and the texts on view. Controls write straight into the dock state, and an edit to the
 * layout also switches on its inclusion, so that it takes part in the next apply. Where a test
 * changes the state itself after the pane is built, it has to emit stateChanged for the pane to
 * follow. Most tests never show the pane and therefore ask isHidden(); the last one opens it in a
 * window to check its texts and save a picture.
 */
#include "editor/dock/DockSettingsPanelRules.h"
#include "editor/dock/DockViews.h"
#include "editor/frame/EditorFixture.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/SegmentedPicker.h"
#include "support/LayoutChecks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Check boxes are named after their row with "Box" appended: "autoHide" finds "autoHideBox", and a
// behaviour row's title works the same way. Sliders, pickers and labels are looked up by their
// plain names. The result is null when nothing matches.
QCheckBox* box(QWidget* view, const QString& name)
{
    return view->findChild<QCheckBox*>(name + QStringLiteral("Box"));
}

} // namespace

// The "Dock Settings" pane on its own, through its widgets.
class TestDockSettingsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // The pool is drained before the root goes, so a job started by the test cannot run on
        // after its root has been removed.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void layoutEditsIncludeTheLayout_data();
    void layoutEditsIncludeTheLayout();
    void advancedBehaviorSwitch();
    void behaviorRowsWriteTheirFields_data();
    void behaviorRowsWriteTheirFields();
    void spacerQueue();
    void startupCard();
    void paneInLightAndDark_data();
    void paneInLightAndDark();

private:
    std::unique_ptr<TestRoot> m_root;
};

// The control column tells the test what to operate: "iconSize" alone sets 100, "iconSize:200"
// sets the number after the colon, "position:2" clicks that segment, and anything else is the name
// of a check box.
void TestDockSettingsPanel::layoutEditsIncludeTheLayout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<bool>("magnify");

    // The edge travels as an int, so the enum needs no registration as a meta type; the test casts
    // the actual edge in the same way.
    const int bottom = int(DockEdge::bottom);
    QTest::addRow("the icon size slider writes whole points") << u"iconSize"_qs << 100 << bottom << false << false;
    QTest::addRow("the icon size slider reaches 128 points") << u"iconSize:128"_qs << 128 << bottom << false << false;
    // The slider limits the value itself: 200 is asked for and 128 is stored.
    QTest::addRow("the icon size slider stops at 128 points") << u"iconSize:200"_qs << 128 << bottom << false << false;
    QTest::addRow("the icon size slider reaches 16 points") << u"iconSize:16"_qs << 16 << bottom << false << false;
    // Rows that leave the size alone expect the default of 64, so a control that also changed the
    // size would fail.
    QTest::addRow("the Left segment moves the Dock") << u"position:0"_qs << 64 << int(DockEdge::left) << false << false;
    QTest::addRow("the Right segment moves the Dock")
        << u"position:2"_qs << 64 << int(DockEdge::right) << false << false;
    QTest::addRow("automatically hide") << u"autoHide"_qs << 64 << bottom << true << false;
    QTest::addRow("magnify on hover") << u"magnify"_qs << 64 << bottom << false << true;
}

// One edit per row, starting from the default layout with its inclusion off. The four fields are
// compared each time, so a control that writes to the wrong one is caught.
void TestDockSettingsPanel::layoutEditsIncludeTheLayout()
{
    QFETCH(QString, control);
    const auto editor = EditorFixture::editor();
    editor->state().dock.layout = DockLayout::defaults();
    std::unique_ptr<QWidget> pane(DockViews::dockSettingsPanel(*editor));
    // The inclusion must be off at the start, or the check at the end would pass without the edit
    // having switched it on.
    QVERIFY(!editor->state().dock.includeLayout);
    QVERIFY(!box(pane.get(), u"includeLayout"_qs)->isChecked());

    if (control.startsWith(u"iconSize"_qs)) {
        auto* size = pane->findChild<QSlider*>(u"iconSize"_qs);
        QVERIFY(size);
        size->setValue(control.contains(u':') ? control.section(u':', 1).toInt() : 100);
    } else if (control.startsWith(u"position:"_qs))
        pane->findChild<SegmentedPicker*>(u"position"_qs)->segment(control.section(u':', 1).toInt())->click();
    else
        box(pane.get(), control)->click();
    // A reference to the live state, so it shows the edit made above without being fetched again.
    const DockLayout& layout = editor->state().dock.layout;
    QTEST(layout.size, "size");
    QTEST(int(layout.edge), "edge");
    QTEST(layout.autoHide, "autoHide");
    QTEST(layout.magnify, "magnify");
    QVERIFY(editor->state().dock.includeLayout);
    QVERIFY(box(pane.get(), u"includeLayout"_qs)->isChecked());
    QCOMPARE(pane->findChild<QLabel*>(u"iconSizeText"_qs)->text(), QString::number(layout.size) + u" pt"_qs);
}

// The advanced switch depends on two flags: it reads on only while both the layout and the
// behaviour are included. The steps below take the pair through its combinations.
void TestDockSettingsPanel::advancedBehaviorSwitch()
{
    const auto editor = EditorFixture::editor();
    std::unique_ptr<QWidget> pane(DockViews::dockSettingsPanel(*editor));
    auto* options = pane->findChild<DisclosureGroup*>(u"applyOptions"_qs);
    QVERIFY(!options->isExpanded());
    auto* rows = pane->findChild<QWidget*>(u"behaviorControls"_qs);
    QVERIFY(rows->isHidden());

    // On with the layout excluded: both switch on and the rows show.
    box(pane.get(), u"includeBehavior"_qs)->click();
    QVERIFY(editor->state().dock.includeBehavior);
    QVERIFY(editor->state().dock.includeLayout);
    QVERIFY(!rows->isHidden());
    QVERIFY(box(pane.get(), u"includeLayout"_qs)->isChecked());

    // The layout excluded again: the rows go and the advanced switch reads off, while the choice is kept.
    box(pane.get(), u"includeLayout"_qs)->click();
    QVERIFY(!editor->state().dock.includeLayout);
    QVERIFY(editor->state().dock.includeBehavior);
    QVERIFY(rows->isHidden());
    QVERIFY(!box(pane.get(), u"includeBehavior"_qs)->isChecked());

    // Off while on: only the behaviour goes.
    box(pane.get(), u"includeBehavior"_qs)->click();
    // The switch reads off at this point although the behaviour flag is still set. The first click
    // therefore brings the layout back, and the second one takes the behaviour away and leaves the
    // layout on.
    box(pane.get(), u"includeBehavior"_qs)->click();
    QVERIFY(editor->state().dock.includeLayout);
    QVERIFY(!editor->state().dock.includeBehavior);
}

void TestDockSettingsPanel::behaviorRowsWriteTheirFields_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("position"); // slider position; -1: a toggle clicked once
    QTest::addColumn<QString>("shown");

    // Position 84 in steps of one point reads 100, so the range begins at 16. For the delay, 10
    // steps of 0.05 make 0.5; for the duration, 23 steps make 1.15.
    QTest::addRow("magnified size in whole points") << u"Magnified icon size"_qs << 84 << u"100 pt"_qs;
    QTest::addRow("the reveal delay moves in steps of 0.05") << u"Auto-hide reveal delay"_qs << 10 << u"0.5 s"_qs;
    QTest::addRow("the reveal duration shows two digits at most")
        << u"Reveal animation duration"_qs << 23 << u"1.15 s"_qs;
    // The toggle rows come from the same table as the expected values, so a new toggle gets its
    // data row by itself. Its field still has to be added to the comparisons in the test.
    for (const DockSettingsPanelRules::ToggleRow& toggle : DockSettingsPanelRules::toggleRows())
        QTest::addRow("%s", qPrintable(toggle.title)) << toggle.title << -1 << QString();
}

// Builds the expected behaviour from a copy with a single field changed, then compares field by
// field, so a row that writes to a neighbour's field fails as well.
void TestDockSettingsPanel::behaviorRowsWriteTheirFields()
{
    QFETCH(QString, row);
    QFETCH(int, position);
    const auto editor = EditorFixture::editor();
    editor->state().dock.behavior = DockBehavior::defaults();
    editor->state().dock.includeLayout = true;
    editor->state().dock.includeBehavior = true;
    std::unique_ptr<QWidget> pane(DockViews::dockSettingsPanel(*editor));
    // A copy, not a reference: the toggle branch needs the old value after the click has changed
    // the state.
    const DockBehavior before = editor->state().dock.behavior;

    DockBehavior expected = before;
    if (position >= 0) {
        auto* slider = pane->findChild<QWidget*>(row)->findChild<QSlider*>();
        slider->setValue(position);
        // The table gives each row's range and the member it writes, so the expected value is
        // lower + position * step in that member; the other fields keep their old values.
        for (const DockSettingsPanelRules::ValueRow& value : DockSettingsPanelRules::valueRows()) {
            if (value.title == row)
                expected.*value.field = value.lower + position * value.step;
        }
        QTEST(pane->findChild<QWidget*>(row)->findChild<QLabel*>(u"value"_qs)->text(), "shown");
    } else {
        box(pane.get(), row)->click();
        for (const DockSettingsPanelRules::ToggleRow& toggle : DockSettingsPanelRules::toggleRows()) {
            if (toggle.title == row)
                expected.*toggle.field = !(before.*toggle.field);
        }
    }
    const DockBehavior& after = editor->state().dock.behavior;
    QCOMPARE(after.indicators, expected.indicators);
    QCOMPARE(after.recents, expected.recents);
    QCOMPARE(after.animateLaunch, expected.animateLaunch);
    QCOMPARE(after.minimizeIntoApp, expected.minimizeIntoApp);
    QCOMPARE(after.runningOnly, expected.runningOnly);
    QCOMPARE(after.highlightStacks, expected.highlightStacks);
    // The value is computed from a step such as 0.05, which has no exact binary form, so the sizes
    // and times are compared within a tiny tolerance.
    QVERIFY(qAbs(after.magnificationSize - expected.magnificationSize) < 1e-9);
    QVERIFY(qAbs(after.revealDelay - expected.revealDelay) < 1e-9);
    QVERIFY(qAbs(after.revealDuration - expected.revealDuration) < 1e-9);

    // The minimize effect's segments read "Genie" and "Scale".
    auto* effect = pane->findChild<SegmentedPicker*>(u"minimizeEffect"_qs);
    // Index 1 is the second segment. The effect is changed after the comparisons above, so this
    // click cannot disturb them.
    QCOMPARE(effect->segment(1)->text(), u"Scale"_qs);
    effect->segment(1)->click();
    QCOMPARE(editor->state().dock.behavior.minimizeEffect, DockBehavior::MinimizeEffect::scale);
}

// Fills the queue from the menu and clears it again, and checks that clearing touches the queue
// alone.
void TestDockSettingsPanel::spacerQueue()
{
    const auto editor = EditorFixture::editor();
    std::unique_ptr<QWidget> pane(DockViews::dockSettingsPanel(*editor));
    auto* clear = pane->findChild<QPushButton*>(u"clearSpacers"_qs);
    auto* note = pane->findChild<QLabel*>(u"queuedSpacers"_qs);
    QVERIFY(clear->isHidden());
    QVERIFY(note->isHidden());

    // The actions are triggered directly, so no menu has to pop up and block the test.
    QMenu* menu = pane->findChild<QPushButton*>(u"addSpacer"_qs)->menu();
    QStringList titles;
    for (QAction* item : menu->actions())
        titles.append(item->text());
    // The order is checked first because the loop below picks the standard spacer by its index.
    QCOMPARE(titles, (QStringList{u"Small Spacer"_qs, u"Standard Spacer"_qs, u"Flexible Spacer"_qs}));
    for (int i = 0; i < 3; ++i)
        menu->actions().at(1)->trigger();
    // Repeated picks are kept as separate entries: three clicks on the same item queue three
    // spacers and are not merged into one.
    QCOMPARE(editor->state().dock.pendingSpacers, QList<DockSpacer>(3, DockSpacer::standard));
    QCOMPARE(note->text(), u"3 queued · added when you apply"_qs);
    QVERIFY(!note->isHidden());
    QVERIFY(!clear->isHidden());

    // Set before the clearing, so that the last check can tell whether clearing the queue also
    // reset the wish to remove existing spacers. The two are independent.
    box(pane.get(), u"removeSpacers"_qs)->click();
    QVERIFY(editor->state().dock.removeSpacers);
    clear->click();
    QVERIFY(editor->state().dock.pendingSpacers.isEmpty());
    QVERIFY(clear->isHidden());
    QVERIFY(note->isHidden());
    QVERIFY(editor->state().dock.removeSpacers);
}

// Covers the card at rest, then waiting for approval, and last while another action holds the
// editor busy.
void TestDockSettingsPanel::startupCard()
{
    const auto editor = EditorFixture::editor();
    std::unique_ptr<QWidget> pane(DockViews::dockSettingsPanel(*editor));
    auto* loginItems = pane->findChild<QPushButton*>(u"openLoginItems"_qs);
    QCOMPARE(pane->findChild<QLabel*>(u"startupDetail"_qs)->text(), DockStartup::State::defaultDetail);
    QVERIFY(loginItems->isHidden());
    QVERIFY(pane->findChild<QWidget*>(u"startupRecovery"_qs)->isHidden());
    QVERIFY(!pane->findChild<DisclosureGroup*>(u"howPreserved"_qs)->isExpanded());

    editor->state().startup.needsApproval = true;
    editor->state().startup.enabled = true;
    editor->state().startup.detail = u"Waiting for approval in Login Items."_qs;
    // The state was written behind the editor's back, so the signal is sent by hand; the open pane
    // refreshes on it.
    Q_EMIT editor->stateChanged();
    QVERIFY(!loginItems->isHidden());
    QVERIFY(box(pane.get(), u"reapplyAtLogin"_qs)->isChecked());
    QCOMPARE(pane->findChild<QLabel*>(u"startupDetail"_qs)->text(), u"Waiting for approval in Login Items."_qs);
    QVERIFY(!pane->findChild<QWidget*>(u"startupRecovery"_qs)->isHidden());

    // The switch waits while another action runs.
    auto gate = std::make_shared<QSemaphore>(0);
    // Opens the gate however the test ends. A failed check returns early, and without this the
    // action would stay blocked in acquire(). The second release after a normal run does no harm,
    // since nothing acquires again. The shared pointer keeps the semaphore alive for the action
    // after this function has returned.
    const auto opener = qScopeGuard([gate] { gate->release(); });
    editor->perform(u"Updating the Dock…"_qs, {}, [gate] {
        gate->acquire();
        return ActionResult{true, QString()};
    });
    // Checked straight after perform() and without a wait, so the switch must be disabled before
    // control returns to the user.
    QVERIFY(!box(pane.get(), u"reapplyAtLogin"_qs)->isEnabled());
    gate->release();
    QTRY_VERIFY(!editor->busy());
    QVERIFY(box(pane.get(), u"reapplyAtLogin"_qs)->isEnabled());
}

void TestDockSettingsPanel::paneInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

// Fills the pane with as much content as it can show, opens its groups and checks that no text is
// cut before the picture is saved.
void TestDockSettingsPanel::paneInLightAndDark()
{
    QFETCH(bool, dark);
    const auto editor = EditorFixture::editor();
    DockPageState& dock = editor->state().dock;
    dock.includeLayout = true;
    dock.includeBehavior = true;
    // Queued spacers and a pending approval bring up the note, the clear button and the login
    // items button, which would otherwise stay hidden and go unchecked.
    dock.pendingSpacers = {DockSpacer::small, DockSpacer::flexible};
    editor->state().startup.enabled = true;
    editor->state().startup.needsApproval = true;

    QWidget window;
    window.setPalette(dark ? Palettes::dark() : QApplication::style()->standardPalette());
    window.setAutoFillBackground(true);
    // A fixed locale keeps number formats, and with them text widths and the picture, independent
    // of the machine's settings.
    window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(24, 24, 24, 24);
    QWidget* pane = DockViews::dockSettingsPanel(*editor);
    column->addWidget(pane);
    window.resize(700, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A click toggles a group, so this opens those that start collapsed, as the groups checked in
    // the tests above do.
    for (DisclosureGroup* group : window.findChildren<DisclosureGroup*>())
        group->header()->click();
    QCoreApplication::processEvents();
    // The size hint is read again only after the groups have opened; the height from before would
    // squeeze the new rows.
    window.resize(700, window.sizeHint().height());
    QCoreApplication::processEvents();

    LayoutChecks::verifyTextsWhole(window);
    // A failed check inside the helper returns from the helper alone, so the test has to ask for
    // the failure itself before it goes on to save a picture.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Screenshots::save(window.grab().toImage(), dark ? u"dock-settings-dark"_qs : u"dock-settings-light"_qs));
}

QTEST_MAIN(TestDockSettingsPanel)
#include "tst_DockSettingsPanel.moc"
