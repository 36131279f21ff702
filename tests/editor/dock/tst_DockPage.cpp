/*
 * Drives the Dock page's widgets through a real editor and compares what they show with the
 * editor's state. DockEditor supplies that editor on a Mac that is either ready or locked by SIP,
 * and waits for its readiness snapshot; each test then builds a panel, an action bar or a whole
 * page on it. Changes go in through clicks, menu actions, draft setters or changeState, and come
 * back out as texts, visibility, enabled states, previews and focus order. The widgets hold on to
 * the editor, so they are declared after it and destroyed before it. A fresh TestRoot surrounds
 * each run, and it is released only once the global thread pool is idle.
 */
#include "editor/dock/DockPage.h"
#include "editor/dock/DockPanelView.h"
#include "editor/frame/DockActionsView.h"
#include "editor/frame/EditorFixture.h"
#include "editor/frame/LockedAppearanceCard.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/DockLayout.h"
#include "preview/DockPreviewWidget.h"
#include "support/TestRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Compared character for character with the reason the locked card gives, so a change of that
// wording has to be made here too.
const QString sipLock = QStringLiteral("Unavailable with SIP enabled");

// A Mac ready for native theming: the helper's probe vouches for the Dock's and Finder's layouts.
DockVantrelSetup readyMac()
{
    // The qualified name picks the fixture's function; a bare readyMac() would call this one again
    // without end.
    DockVantrelSetup setup = EditorFixture::readyMac();
    for (NativeThemeBinaries::Target target : NativeThemeBinaries::allTargets()) {
        // The same raw name keys both collections, so that every target counts as installed and as
        // having a matching layout. A target entered in just one of them would be only half
        // vouched for.
        const QString name = NativeThemeBinaries::rawValue(target);
        setup.nativeBinaries.installed.insert(name, QString(64, u'a'));
        setup.nativeBinaries.layoutMatches.insert(name);
    }
    return setup;
}

// Differs from readyMac() in the SIP status alone, so whatever a locked test sees differently
// comes from that one field.
DockVantrelSetup lockedMac()
{
    DockVantrelSetup setup = readyMac();
    setup.sip = SIPStatus::enabled;
    return setup;
}

// An editor on the Dock section, its readiness snapshot arrived.
struct DockEditor
{
    // Declared before the editor because the editor's bindings read and write it: members are
    // destroyed in reverse order, so the section outlives the editor.
    EditorSection section = EditorSection::dock;
    std::unique_ptr<Varnokit> editor;

    explicit DockEditor(bool locked = false)
    {
        Varnokit::Bindings bindings;
        // Both lambdas capture this, so a DockEditor has to stay where it was built. Moving it
        // would leave the editor reading the section of the old object.
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings, nullptr, nullptr,
                                            EditorFixture::services(locked ? lockedMac() : readyMac()));
        // Runs the event loop until the snapshot is in, for 30 seconds at most. A timeout only
        // logs a warning and the test carries on, so this line in the log explains the comparisons
        // that fail after it.
        if (!QTest::qWaitFor([this] { return !editor->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
    }
};

// Searches the whole subtree for an object that has both the name and the type T, so a widget of
// another class under that name counts as missing. A miss logs the name and returns null.
template <typename T> T* child(const QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("No child %s", name);
    return found;
}

// Lists a menu in order with a dash for each separator, so that one comparison covers the entries,
// their order and their grouping.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? u"—"_qs : action->text());
    return texts;
}

// Matches the full text, including the single ellipsis character, and returns the first hit or
// null.
QAction* action(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestDockPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every data row as well as every plain test, so rows
    // share no root.
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup()
    {
        // Waiting comes first: a job still running in the pool would otherwise outlive the root
        // that the test set up for it.
        QThreadPool::globalInstance()->waitForDone();
        m_root.reset();
    }

    void lockedCardAndStatusFollowThePane_data();
    void lockedCardAndStatusFollowThePane();
    void lockedCardButtons();
    void titleFollowsTheActiveProfile();
    void appliedComparisonIgnoresTheDraft();
    void sampleReadsTheDockWhenItAppears();
    void everyControlIsDisabledWhileBusy();
    void barFollowsTheDraft();
    void profileMenuSetsTheSheetFields();
    void applyTakesTheAccentOfTheSchemeInUse();
    void tabGoesThroughThePageBeforeItsActionBar_data();
    void tabGoesThroughThePageBeforeItsActionBar();

private:
    std::unique_ptr<TestRoot> m_root;
};

// The rows cover all four combinations of lock and pane. The status depends on the pane alone,
// while the card needs both the lock and the Appearance pane.
void TestDockPage::lockedCardAndStatusFollowThePane_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("settingsPane");
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("status");

    QTest::addRow("locked, Appearance: card and status") << true << false << true << true;
    QTest::addRow("locked, Dock Settings: neither") << true << true << false << false;
    QTest::addRow("available, Appearance: the status, no card") << false << false << false << true;
    QTest::addRow("available, Dock Settings: neither") << false << true << false << false;
}

void TestDockPage::lockedCardAndStatusFollowThePane()
{
    QFETCH(bool, locked);
    QFETCH(bool, settingsPane);
    DockEditor dock(locked);
    // dockPanel hands over a bare pointer and the test owns the result. Being declared after the
    // editor, the panel is deleted first.
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(*dock.editor));
    if (settingsPane)
        child<SegmentedPicker>(panel.get(), "dockPanePicker")->segment(1)->click();
    QCOMPARE(dock.editor->state().dock.dockPane, settingsPane ? DockPane::settings : DockPane::appearance);
    auto* card = child<LockedAppearanceCard>(panel.get(), "lockedAppearanceCard");
    // The panel itself is never shown here, so isVisible() would be false for everything in it.
    // isVisibleTo asks whether the widget would appear if the panel did.
    QTEST(card->isVisibleTo(panel.get()), "card");
    QTEST(child<QWidget>(panel.get(), "securityStatus")->isVisibleTo(panel.get()), "status");
    if (locked)
        QCOMPARE(card->reason(), sipLock);
    QCOMPARE(child<QWidget>(panel.get(), "dockAppearancePane")->isVisibleTo(panel.get()), !settingsPane);
    QCOMPARE(child<QWidget>(panel.get(), "dockSettingsPane")->isVisibleTo(panel.get()), settingsPane);
}

// Checks that the locked card's two buttons change only what is looked at: one picks a preset for
// the sample, the other switches the pane. Neither may touch the draft.
void TestDockPage::lockedCardButtons()
{
    DockEditor dock(true);
    Varnokit& editor = *dock.editor;
    editor.setDraftSettings({true, 30, Glass::clear});
    // Copied after the draft gets its radius of 30, so the comparisons below would notice a button
    // that resets or replaces the draft.
    const DockStyle draft = editor.currentStyle();
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(editor));
    auto* picker = child<SegmentedPicker>(panel.get(), "dockPanePicker");
    QCOMPARE(picker->segment(0)->text(), u"Appearance"_qs);
    QVERIFY(picker->segment(0)->isChecked());

    child<QPushButton>(panel.get(), "explorePreview")->click();
    QCOMPARE(editor.state().dock.samplePreset, DockPreset::apple);
    QCOMPARE(editor.currentStyle(), draft);
    QCOMPARE(editor.state().dock.dockPane, DockPane::appearance);

    child<QPushButton>(panel.get(), "customizeStandardSettings")->click();
    QCOMPARE(editor.state().dock.dockPane, DockPane::settings);
    // The pane was changed by the card's button and not by the picker, so the picker has to follow
    // the state.
    QVERIFY(picker->segment(1)->isChecked());
    QCOMPARE(picker->segment(1)->text(), u"Dock Settings"_qs);
    QVERIFY(!child<QWidget>(panel.get(), "lockedAppearanceCard")->isVisibleTo(panel.get()));
    QCOMPARE(editor.currentStyle(), draft);
}

void TestDockPage::titleFollowsTheActiveProfile()
{
    DockEditor dock;
    Varnokit& editor = *dock.editor;
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(editor));
    auto* title = child<QLabel>(panel.get(), "dockPageTitle");
    QCOMPARE(title->text(), u"Dock"_qs);

    const QUuid id = QUuid::createUuid();
    QVERIFY(editor.storeProfiles({{id, u"Evening"_qs, DockStyle::tahoe()}}, u"Saved."_qs));
    // Storing a profile does not select it, so the title keeps its default until selectedProfile
    // names the id.
    QCOMPARE(title->text(), u"Dock"_qs);
    editor.changeState([id](VarnokitState& state) { state.profiles.selectedProfile = id; });
    QCOMPARE(title->text(), u"Evening"_qs);
    // The list is stored again with the same id under a new name. The selection still matches, so
    // the title changes without a new selection.
    QVERIFY(editor.storeProfiles({{id, u"Night"_qs, DockStyle::tahoe()}}, u"Renamed."_qs));
    QCOMPARE(title->text(), u"Night"_qs);
    editor.changeState([](VarnokitState& state) { state.profiles.selectedProfile.reset(); });
    QCOMPARE(title->text(), u"Dock"_qs);
}

void TestDockPage::appliedComparisonIgnoresTheDraft()
{
    DockEditor dock;
    Varnokit& editor = *dock.editor;
    DockStyle applied;
    applied.radius = 8;
    // Written straight through state(), which announces nothing, so it has to be in place before
    // the panel is built and reads it.
    editor.state().dock.appliedDockAppearance = applied;
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(editor));
    auto* sample = child<DockPreviewWidget>(panel.get(), "dockSample");

    editor.setDraftSettings({true, 30, Glass::clear});
    QCOMPARE(sample->preview().style().radius, 30);
    QCOMPARE(sample->accessibleName(), u"Customized Dock appearance sample"_qs);

    auto* comparison = child<SegmentedPicker>(panel.get(), "dockComparison");
    QCOMPARE(comparison->label()->text(), u"Dock comparison"_qs);
    comparison->segment(1)->click();
    QVERIFY(editor.state().dock.showAppliedComparison);
    QCOMPARE(sample->accessibleName(), u"Applied Dock appearance sample"_qs);
    // A copy, kept so that the sample can be compared with it after the draft has moved on.
    const DockStyle shown = sample->preview().style();
    QCOMPARE(shown, editor.appliedDockPreviewStyle());
    QCOMPARE(shown.radius, 8);

    // A draft edit, a staged preset and its before-look leave the applied sample alone.
    editor.setDraftSettings({true, 40, Glass::opaque});
    // changeState sets all three fields in one step, so the panel is never asked to show a
    // comparison that has no before-look yet.
    editor.changeState([](VarnokitState& state) {
        state.dock.stagedPreset = DockStyle::sharp();
        state.dock.beforePreset = DockStyle::tahoe();
        state.dock.comparingPreset = true;
    });
    QCOMPARE(sample->preview().style(), shown);

    // Back on the customized side the draft's radius is 40 and a sharp preset is staged, yet the
    // sample shows Tahoe's 26, because comparingPreset is on and a before-look exists.
    comparison->segment(0)->click();
    QCOMPARE(sample->preview().style().radius, 26); // the before-look while comparing
}

void TestDockPage::sampleReadsTheDockWhenItAppears()
{
    DockEditor dock;
    Varnokit& editor = *dock.editor;
    // The preferences now say 30 while the editor's state still holds 64. The two numbers tell
    // whether a read has taken place.
    m_root->writePreferences(DockLayout::domain(), {{u"tilesize"_qs, 30.0}});
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(editor));
    auto* sample = child<DockPreviewWidget>(panel.get(), "dockSample");

    // Gone again before its turn came: the read is dropped.
    panel->show();
    // Follows show() with no event processing in between, so anything show() queued has not run
    // yet when the panel is hidden.
    panel->hide();
    // Gives queued work time to run. Without this pause the size would still be 64 simply because
    // nothing had had a chance to change it.
    QTest::qWait(20);
    QCOMPARE(editor.state().dock.applied.appliedDockLayout.size, 64);

    panel->show();
    // This time the panel stays visible. The read finishes later through the event loop, so the
    // size is polled instead of compared at once.
    QTRY_COMPARE(editor.state().dock.applied.appliedDockLayout.size, 30);
    QCOMPARE(sample->preview().layout().size, 30);
    QCOMPARE(editor.state().dockIcons.dockIconItems, DockIconItem::current());
}

void TestDockPage::everyControlIsDisabledWhileBusy()
{
    DockEditor dock(true);
    Varnokit& editor = *dock.editor;
    std::unique_ptr<QWidget> panel(DockPage::dockPanel(editor));
    // Shows that the panel starts out enabled even on a locked Mac, so that the disabled state
    // found below comes from the running action.
    QVERIFY(panel->isEnabled());
    QSemaphore release;
    // The action blocks on the semaphore in its worker, which keeps the editor busy while the
    // controls are checked, for 30 seconds at most.
    editor.perform(u"Working…"_qs, {}, [&release] {
        release.tryAcquire(1, 30000);
        return ActionResult{true, u"Done."_qs};
    });
    QVERIFY(editor.busy());
    const QList<QWidget*> controls = panel->findChildren<QWidget*>();
    // An empty or nearly empty list would let the loop below pass without checking anything.
    QVERIFY(controls.size() > 10);
    for (const QWidget* control : controls) {
        if (control->window() != panel->window())
            continue; // a combo box's popup is a window of its own, never shown while the box is disabled
        // isEnabled() is also false when an ancestor is disabled, so disabling the whole panel is
        // enough. The message gives the class and object name of a control that was left out.
        QVERIFY2(!control->isEnabled(),
                 qPrintable(QString::fromLatin1(control->metaObject()->className()) + u' ' + control->objectName()));
    }

    release.release();
    // The result comes back through the event loop, so busy() clears some time after the semaphore
    // is released.
    QTRY_VERIFY(!editor.busy());
    QVERIFY(child<QPushButton>(panel.get(), "explorePreview")->isEnabled());
    QVERIFY(child<SegmentedPicker>(panel.get(), "dockPanePicker")->segment(1)->isEnabled());
}

// Takes one bar through its states: nothing to do, a draft, a staged preset, reverted, an earlier
// background, and the other pane. The bar is never rebuilt here, so every change has to arrive
// through the editor's state.
void TestDockPage::barFollowsTheDraft()
{
    DockEditor dock;
    Varnokit& editor = *dock.editor;
    std::unique_ptr<QWidget> bar(DockPage::dockActions(editor, DockResetArea::appearance));
    auto* apply = child<QPushButton>(bar.get(), "applyDock");
    auto* revert = child<QPushButton>(bar.get(), "revertDraft");
    auto* upToDate = child<QLabel>(bar.get(), "upToDate");
    QCOMPARE(child<QPushButton>(bar.get(), "resetToAppleDefaults")->toolTip(),
             u"Restore the Dock background, corners, separator, and running indicators."_qs);
    QVERIFY(upToDate->isVisibleTo(bar.get()));
    QCOMPARE(upToDate->text(), u"Up to date"_qs);
    QVERIFY(!revert->isVisibleTo(bar.get()));
    QVERIFY(!apply->isEnabled());
    QCOMPARE(apply->text(), u"Apply to Dock"_qs);

    // Any draft swaps the two widgets: the revert button appears, the label goes, and the apply
    // button becomes enabled.
    editor.setDraftSettings({true, 30, Glass::system});
    QVERIFY(revert->isVisibleTo(bar.get()));
    QVERIFY(!upToDate->isVisibleTo(bar.get()));
    QCOMPARE(revert->toolTip(), u"Discard the changes included in this Apply action."_qs);
    QVERIFY(apply->isEnabled());
    // Staging the current look leaves the draft as it is and changes only the button's wording.
    editor.changeState([&editor](VarnokitState& state) { state.dock.stagedPreset = editor.currentStyle(); });
    QCOMPARE(apply->text(), u"Apply Preset"_qs);

    // Revert has to drop the draft and the staged preset together. The missing radius shows the
    // first, the button's return to its plain text the second.
    revert->click();
    QVERIFY(!editor.currentStyle().radius);
    QVERIFY(upToDate->isVisibleTo(bar.get()));
    QVERIFY(!apply->isEnabled());
    QCOMPARE(apply->text(), u"Apply to Dock"_qs);

    // An earlier background to go back to.
    editor.changeState([](VarnokitState& state) { state.dock.previousBackground = DockStyle::tahoe(); });
    auto* undo = child<QPushButton>(bar.get(), "undoBackgroundChange");
    QVERIFY(undo->isVisibleTo(bar.get()));
    QCOMPARE(undo->toolTip(), u"Reapply the preceding Dock background."_qs);
    QVERIFY(!upToDate->isVisibleTo(bar.get()));
    // The undo button belongs to the Appearance pane. On Dock Settings it hides, the label takes
    // its place again, and the apply button gets that pane's wording, although previousBackground
    // is still set.
    editor.changeState([](VarnokitState& state) { state.dock.dockPane = DockPane::settings; });
    QVERIFY(!undo->isVisibleTo(bar.get()));
    QVERIFY(upToDate->isVisibleTo(bar.get()));
    QCOMPARE(apply->text(), u"Apply Changes"_qs);
}

void TestDockPage::profileMenuSetsTheSheetFields()
{
    // The lock matters further down: it is what disables updating a profile whose look has native
    // parts.
    DockEditor dock(true);
    Varnokit& editor = *dock.editor;
    std::unique_ptr<QWidget> bar(DockPage::dockActions(editor, DockResetArea::appearance));
    // dockActions returns a plain QWidget pointer, and this cast relies on the object being a
    // DockActionsView. The menu pointer is read again after the state changes, so the menu has to
    // be refilled in place.
    const QMenu* menu = static_cast<DockActionsView*>(bar.get())->profileMenu();
    QCOMPARE(child<QPushButton>(bar.get(), "profileMenu")->text(), u"Profile"_qs);
    QCOMPARE(actionTexts(menu), (QStringList{u"Save New Profile…"_qs, u"Import Profile…"_qs, u"Export Profile…"_qs}));

    const QUuid id = QUuid::createUuid();
    QVERIFY(editor.storeProfiles({{id, u"Evening"_qs, DockStyle::tahoe()}}, u"Saved."_qs));
    // The leftover name is there to be overwritten: renaming has to replace it with the profile's
    // own name, and saving a new profile has to empty it.
    editor.changeState([id](VarnokitState& state) {
        state.profiles.selectedProfile = id;
        state.profiles.profileName = u"typed earlier"_qs;
    });
    QCOMPARE(actionTexts(menu),
             (QStringList{u"Save New Profile…"_qs, u"Import Profile…"_qs, u"Export Profile…"_qs,
                          u"Update Selected Profile"_qs, u"Rename Selected Profile…"_qs,
                          u"Duplicate Selected Profile"_qs, u"—"_qs, u"Delete Selected Profile…"_qs}));
    // Locked, and the profile's look has native parts.
    QVERIFY(!action(menu, u"Update Selected Profile"_qs)->isEnabled());

    action(menu, u"Rename Selected Profile…"_qs)->trigger();
    QCOMPARE(editor.state().profiles.renamingProfile, id);
    QCOMPARE(editor.state().profiles.profileName, u"Evening"_qs);
    QVERIFY(editor.state().profiles.showSaveProfile);

    // Runs after the rename on purpose. renamingProfile still holds the id at this point, and
    // saving a new profile has to clear it, or the sheet would go on as a rename.
    action(menu, u"Save New Profile…"_qs)->trigger();
    QCOMPARE(editor.state().profiles.renamingProfile, std::nullopt);
    QCOMPARE(editor.state().profiles.profileName, QString());
    QVERIFY(editor.state().profiles.showSaveProfile);

    QVERIFY(!editor.state().profiles.showDeleteProfile);
    // The menu entry only raises the flag for the confirmation. The flag was checked to be down
    // just before, so it is this action that raises it.
    action(menu, u"Delete Selected Profile…"_qs)->trigger();
    QVERIFY(editor.state().profiles.showDeleteProfile);
}

void TestDockPage::applyTakesTheAccentOfTheSchemeInUse()
{
    DockEditor dock;
    std::unique_ptr<QWidget> bar(DockPage::dockActions(*dock.editor, DockResetArea::appearance));
    // Gives the bar a definite width and its own preferred height before it is drawn, because the
    // test measures pixels.
    bar->resize(700, bar->sizeHint().height());
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    auto* apply = qobject_cast<ProminentButton*>(child<QPushButton>(bar.get(), "applyDock"));
    QVERIFY(apply);
    QCOMPARE(apply->role(), ProminentButton::Role::standard);
    QVERIFY(apply->isDefault());
    // The share of the button drawn in the colour.
    const auto share = [apply](const QColor& colour) {
        // Grabbed anew on every call, so each use of the lambda measures the button as it is drawn
        // at that moment.
        const QImage drawn = apply->grab().toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // The comparison adds 0 or 1 to the count. A pixel counts when its three channel
                // differences sum to less than 12: off by 3 in each channel gives 9 and counts,
                // off by 4 in each gives 12 and does not.
                count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                             std::abs(c.blue() - colour.blue()) <
                         12;
            }
        return double(count) / (drawn.width() * drawn.height());
    };
    // Nothing to apply: a plain disabled button.
    QVERIFY(!apply->isEnabled());
    const QColor accent = bar->palette().color(QPalette::Active, QPalette::Highlight);
    // While disabled, the button may have only a few accent pixels. Once enabled, more than half
    // of it has to be accent, so the two limits lie far apart.
    QVERIFY(share(accent) < 0.1);

    dock.editor->setDraftSettings({true, 20, Glass::system});
    QVERIFY(apply->isEnabled());
    QVERIFY2(share(accent) > 0.5, qPrintable(QString::number(share(accent))));

    QPalette other = QApplication::palette();
    other.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(other);
    // The new palette reaches the button through events and a repaint, so the drawn share is
    // polled.
    QTRY_VERIFY(share(QColor(0x12, 0x34, 0x56)) > 0.5);
}

void TestDockPage::tabGoesThroughThePageBeforeItsActionBar_data()
{
    QTest::addColumn<bool>("settingsPane");
    QTest::addRow("Appearance") << false;
    QTest::addRow("Dock Settings, whose bar is made anew") << true;
}

void TestDockPage::tabGoesThroughThePageBeforeItsActionBar()
{
    QFETCH(bool, settingsPane);
    DockEditor editor;
    // The page sits between the editor and the window, so the window and the content in it go
    // first, then the page, then the editor.
    DockPage page(*editor.editor);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(u"Before"_qs, &window);
    layout->addWidget(before);
    QWidget* content = page.makeContent(&window);
    layout->addWidget(content);
    window.resize(900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (settingsPane) {
        // Writing through state() sends no signal, so stateChanged is emitted by hand to make the
        // page switch its pane.
        editor.editor->state().dock.dockPane = DockPane::settings;
        Q_EMIT editor.editor->stateChanged();
    }
    // The order matters: first the pool finishes its jobs, then processEvents delivers what they
    // posted to this thread, so the page is complete before the walk.
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
    // Asked for only now, because switching the pane makes a new bar and an earlier pointer would
    // be to the old one.
    QWidget* bar = page.actionBar();
    QVERIFY(bar);
    // Controls the page made after the bar, as its pictures arrived, come before the bar all the same.
    auto* late = new QPushButton(u"Late"_qs, content->findChild<QScrollArea*>()->widget());
    // A child added to a parent that is already visible stays hidden until it is shown, and Tab
    // skips hidden widgets.
    late->show();

    // The walk starts from a button outside the page, which also marks its end: coming back to it
    // means the whole focus chain has been visited once.
    before->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), before);
    QList<QWidget*> visited;
    // The limit of 400 presses ends the walk if focus gets stuck in a loop that never returns to
    // the first button. The comparison after the loop then fails.
    for (int press = 0; press < 400; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == before)
            break;
        QVERIFY(focus && content->isAncestorOf(focus));
        visited.append(focus);
    }
    QCOMPARE(QApplication::focusWidget(), before);
    const auto inBar = [bar](QWidget* widget) {
        return bar->isAncestorOf(widget);
    };
    // If no stop lies in the bar, find_if returns the end and this index equals the size, which
    // the next check rejects.
    const qsizetype firstOfBar = std::find_if(visited.cbegin(), visited.cend(), inBar) - visited.cbegin();
    QVERIFY(firstOfBar > 3 && firstOfBar < visited.size());
    QVERIFY(visited.contains(late) && visited.indexOf(late) < firstOfBar);
    // Everything from the first stop in the bar onwards has to be in the bar too. The order page,
    // late, bar, bar passes, while page, bar, page, bar fails.
    QVERIFY2(std::all_of(visited.cbegin() + firstOfBar, visited.cend(), inBar), "a page control after the bar");
}

QTEST_MAIN(TestDockPage)
#include "tst_DockPage.moc"
