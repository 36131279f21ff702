/*
 * Drives saving, renaming, deleting, duplicating, exporting and importing profiles from the action
 * bar's menu, through the dialogs, to the editor's state and the stored library. ProfilesWindow
 * puts the bar, the sheets and the confirmations around one editor, and they work together only
 * through that editor's state. A menu item is triggered, its dialog is awaited, and the dialog's
 * widgets are then used as a user would. Closing is awaited too, since dialogs go away through the
 * event loop.
 */
#include "editor/dock/DockPage.h"
#include "editor/frame/DockActionsView.h"
#include "editor/frame/DockCardsFixture.h"
#include "editor/frame/EditorConfirmations.h"
#include "editor/frame/ProfilesFixture.h"
#include "editor/profiles/ProfileSheets.h"
#include "editor/profiles/SaveProfileSheet.h"
#include "model/Json.h"
#include "support/Looks.h"
#include "support/Palettes.h"
#include "support/Screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Compares the whole text, ellipsis included, and returns null when the menu has no such item at
// the moment.
QAction* menuAction(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The profiles fixture's editor in a window with the action bar, the profile sheet and the confirmations.
struct ProfilesWindow
{
    explicit ProfilesWindow(bool locked = false, const QList<DockProfile>& stored = {}) : fixture(locked, stored)
    {
        auto* column = new QVBoxLayout(&window);
        // The cast is unchecked and relies on dockActions() returning a DockActionsView for this
        // area.
        bar = static_cast<DockActionsView*>(DockPage::dockActions(*fixture.editor, DockResetArea::appearance, &window));
        column->addWidget(bar);
        sheets = new ProfileSheets(fixture.editor.get(), &window);
        confirmations = new EditorConfirmations(fixture.editor.get(), &window);
        window.resize(700, 120);
        window.show();
        // Only a warning, because a failed check in here would not end the test function that is
        // building the window.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("The window was not exposed.");
    }

    Varnokit& editor() { return *fixture.editor; }
    QAction* item(const QString& text) const { return menuAction(bar->profileMenu(), text); }
    // Looked up anew on each call and null while no save dialog is open, so tests can poll it
    // after triggering a menu item. A pointer taken from it must not be used once the dialog has
    // closed.
    SaveProfileSheet* sheet() const
    {
        return sheets->saveDialog() ? sheets->saveDialog()->findChild<SaveProfileSheet*>() : nullptr;
    }

    // Declared before window and so destroyed after it: the editor is still there while the bar
    // and the other widgets go.
    ProfilesFixture fixture;
    QWidget window;
    DockActionsView* bar = nullptr;
    ProfileSheets* sheets = nullptr;
    EditorConfirmations* confirmations = nullptr;
};

} // namespace

class TestProfileSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveButtonFollowsTheName_data();
    void saveButtonFollowsTheName();
    void returnSavesAndClosesTheSheet();
    void escapeClosesTheSheetWithoutSaving();
    void renameSheetRenames();
    void failedSaveKeepsTheSheetOpen();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void menuItemsRunTheOperations();
    void menuItemsFollowTheSelection();
    void saveSheetInLightAndDark_data();
    void saveSheetInLightAndDark();
};

void TestProfileSheets::saveButtonFollowsTheName_data()
{
    QTest::addColumn<bool>("renaming");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("note"); // empty: none shown

    const QString taken = u"That profile name is already in use."_qs;
    const QString tooLong = u"That profile name is longer than 60 characters."_qs;
    QTest::addRow("a new name") << false << u"Evening"_qs << true << QString();
    // Empty and blank names disable the button without a note; only a taken or overlong name gets
    // an explanation.
    QTest::addRow("nothing typed") << false << QString() << false << QString();
    QTest::addRow("blanks only") << false << u"   "_qs << false << QString();
    QTest::addRow("60 characters") << false << QString(60, u'x') << true << QString();
    // 2 + 60 + 1 makes 63 typed characters, yet the name is accepted: the limit of 60 applies
    // after the blanks around it are dropped.
    QTest::addRow("60 characters between blanks")
        << false << u"  "_qs + QString(60, u'x') + u" "_qs << true << QString();
    QTest::addRow("61 characters") << false << QString(61, u'x') << false << tooLong;
    QTest::addRow("renaming to 61 characters") << true << QString(61, u'x') << false << tooLong;
    // Blanks around the name and its case are both ignored when looking for a name in use, so "
    // work  " collides with "Work".
    QTest::addRow("work between blanks is taken by Work") << false << u" work  "_qs << false << taken;
    // The profile being renamed doesn't count as a holder of the name, so changing only its case
    // is allowed. The next row shows that another profile's name still is taken.
    QTest::addRow("renaming Work to WORK") << true << u"WORK"_qs << true << QString();
    QTest::addRow("renaming Work to home is taken") << true << u"home"_qs << false << taken;
}

void TestProfileSheets::saveButtonFollowsTheName()
{
    QFETCH(bool, renaming);
    QFETCH(QString, typed);
    const DockProfile work{QUuid::createUuid(), u"Work"_qs, DockStyle()};
    ProfilesWindow shown(false, {work, {QUuid::createUuid(), u"Home"_qs, DockStyle()}});
    // The rename item is in the menu only while a profile is selected. Saving a new profile isn't
    // affected by the selection.
    shown.editor().changeState([&](VarnokitState& state) { state.profiles.selectedProfile = work.id; });
    shown.item(renaming ? u"Rename Selected Profile…"_qs : u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    SaveProfileSheet* sheet = shown.sheet();
    QCOMPARE(sheet->title()->text(), renaming ? u"Rename Dock Profile"_qs : u"Save Dock Profile"_qs);
    QCOMPARE(sheet->saveButton()->text(), renaming ? u"Rename"_qs : u"Save"_qs);
    QCOMPARE(shown.sheets->saveDialog()->windowTitle(), sheet->title()->text());
    QCOMPARE(sheet->nameField()->placeholderText(), u"Profile name"_qs);
    QCOMPARE(sheet->nameField()->text(), renaming ? u"Work"_qs : QString());
    // Renaming starts with "Work" in the field. Selecting it makes the typed text replace it
    // instead of being added to it.
    sheet->nameField()->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(sheet->nameField(), Qt::Key_Backspace);
    else
        QTest::keyClicks(sheet->nameField(), typed);
    // The state holds the text just as typed, blanks included; they are ignored only when the name
    // is judged.
    QCOMPARE(shown.editor().state().profiles.profileName, typed);
    // QTEST compares with the "enabled" column of the current data row, which is why that column
    // isn't fetched above.
    QTEST(sheet->saveButton()->isEnabled(), "enabled");
    QFETCH(QString, note);
    // Asks whether the note would show if the sheet did, so the answer doesn't depend on the
    // dialog being on screen yet.
    QCOMPARE(sheet->noteLabel()->isVisibleTo(sheet), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(sheet->noteLabel()->text(), note);
}

void TestProfileSheets::returnSavesAndClosesTheSheet()
{
    ProfilesWindow shown;
    // Gives the draft settings of its own, so the comparison further down shows that the saved
    // profile holds the current style.
    shown.editor().setDraftSettings({true, 27, Glass::clear});
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    QDialog* dialog = shown.sheets->saveDialog();
    QCOMPARE(dialog->width(), 330);
    QVERIFY(dialog->isModal() || dialog->windowModality() == Qt::WindowModal);
    QTest::keyClicks(shown.sheet()->nameField(), u"Evening"_qs);
    QTest::keyClick(shown.sheet()->nameField(), Qt::Key_Return);
    QTRY_VERIFY(!shown.sheets->saveDialog());
    // A reference to the live state, not a copy, so the size checked at the end of the test
    // includes the second attempt.
    const ProfilesState& profiles = shown.editor().state().profiles;
    QCOMPARE(profiles.list.size(), 1);
    QCOMPARE(profiles.list.first().name, u"Evening"_qs);
    QCOMPARE(profiles.list.first().style, shown.editor().currentStyle());
    QCOMPARE(profiles.selectedProfile, profiles.list.first().id);
    QVERIFY(!profiles.showSaveProfile);
    QCOMPARE(shown.editor().state().status, u"Saved “Evening”."_qs);

    // Return with a name the sheet refuses saves nothing.
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    // "EVENING" differs from the saved "Evening" only in case, so the name is refused.
    QTest::keyClicks(shown.sheet()->nameField(), u"EVENING"_qs);
    QTest::keyClick(shown.sheet()->nameField(), Qt::Key_Return);
    // That something doesn't happen can't be polled for. The pause gives a wrongly accepted Return
    // time to close the dialog.
    QTest::qWait(50);
    QVERIFY(shown.sheets->saveDialog());
    QCOMPARE(profiles.list.size(), 1);
}

void TestProfileSheets::escapeClosesTheSheetWithoutSaving()
{
    ProfilesWindow shown;
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    QTest::keyClicks(shown.sheet()->nameField(), u"Evening"_qs);
    QTest::keyClick(shown.sheet()->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(!shown.sheets->saveDialog());
    QVERIFY(!shown.editor().state().profiles.showSaveProfile);
    QVERIFY(shown.editor().state().profiles.list.isEmpty());

    // Cancel does the same.
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    // The "Evening" typed before Escape is gone: a new sheet starts with an empty field.
    QCOMPARE(shown.sheet()->nameField()->text(), QString());
    shown.sheet()->cancelButton()->click();
    QTRY_VERIFY(!shown.sheets->saveDialog());
    QVERIFY(shown.editor().state().profiles.list.isEmpty());
}

void TestProfileSheets::renameSheetRenames()
{
    const DockProfile work{QUuid::createUuid(), u"Work"_qs, DockStyle::tahoe()};
    // Work is stored second, so a rename that took the first profile instead of the selected one
    // would fail.
    ProfilesWindow shown(false, {{QUuid::createUuid(), u"Home"_qs, DockStyle()}, work});
    shown.editor().changeState([&work](VarnokitState& state) { state.profiles.selectedProfile = work.id; });
    shown.item(u"Rename Selected Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    shown.sheet()->nameField()->selectAll();
    QTest::keyClicks(shown.sheet()->nameField(), u"Office"_qs);
    shown.sheet()->saveButton()->click();
    QTRY_VERIFY(!shown.sheets->saveDialog());
    const ProfilesState& profiles = shown.editor().state().profiles;
    QCOMPARE(profiles.list.at(1).name, u"Office"_qs);
    // Position, id and style stay as they were; only the name changes. The selection refers to the
    // id, so it survives a rename.
    QCOMPARE(profiles.list.at(1).id, work.id);
    QCOMPARE(profiles.list.at(1).style, DockStyle::tahoe());
    QCOMPARE(shown.editor().state().status, u"Renamed profile to “Office”."_qs);
}

void TestProfileSheets::failedSaveKeepsTheSheetOpen()
{
    ProfilesWindow shown(false, {{QUuid::createUuid(), u"Home"_qs, DockStyle()}});
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    QTest::keyClicks(shown.sheet()->nameField(), u"Evening"_qs);
    // Blocked only after the sheet is open, so that it is the save itself that fails.
    shown.fixture.blockProfileWrites();
    shown.sheet()->saveButton()->click();
    QTest::qWait(50);
    QVERIFY(shown.sheets->saveDialog());
    QVERIFY(shown.sheets->saveDialog()->isVisible());
    // The typed name is kept, so the user can try again without entering it anew.
    QCOMPARE(shown.sheet()->nameField()->text(), u"Evening"_qs);
    QVERIFY(!shown.editor().state().succeeded);
    // A profile that couldn't be written isn't in the list in memory either: it still holds just
    // Home.
    QCOMPARE(shown.editor().state().profiles.list.size(), 1);
}

void TestProfileSheets::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addRow("Delete Profile removes it") << true;
    QTest::addRow("Cancel keeps it") << false;
}

void TestProfileSheets::deleteAsksFirst()
{
    QFETCH(bool, confirm);
    const DockProfile work{QUuid::createUuid(), u"Work"_qs, DockStyle()};
    ProfilesWindow shown(false, {work});
    shown.editor().changeState([&work](VarnokitState& state) { state.profiles.selectedProfile = work.id; });
    shown.item(u"Delete Selected Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.confirmations->deleteProfileDialog());
    QMessageBox* box = shown.confirmations->deleteProfileDialog();
    QCOMPARE(box->text(), u"Delete this profile?"_qs);
    QCOMPARE(box->informativeText(), QString());
    // The button is found by its object name, so its text and its destructive role can be checked
    // separately.
    auto* button = box->findChild<QPushButton*>(u"confirm"_qs);
    QCOMPARE(button->text(), u"Delete Profile"_qs);
    QCOMPARE(box->buttonRole(button), QMessageBox::DestructiveRole);
    // Nothing is gone before the answer.
    QCOMPARE(shown.editor().state().profiles.list.size(), 1);
    if (confirm)
        button->click();
    else
        box->button(QMessageBox::Cancel)->click();
    QTRY_VERIFY(!shown.confirmations->deleteProfileDialog());
    QVERIFY(!shown.editor().state().profiles.showDeleteProfile);
    // Work is the only profile, so the list is empty exactly when the deletion was confirmed. The
    // next line reads the library again to show that the stored list agrees with the one in
    // memory.
    QCOMPARE(shown.editor().state().profiles.list.isEmpty(), confirm);
    QCOMPARE(ProfileLibrary::load().isEmpty(), confirm);
    // Deleting the selected profile clears the selection, while Cancel leaves it in place.
    QCOMPARE(shown.editor().state().profiles.selectedProfile.has_value(), !confirm);
    if (confirm)
        QCOMPARE(shown.editor().state().status, u"Deleted “Work”."_qs);
}

// The steps build on each other and can't be reordered: the duplicate is what gets updated, the
// updated copy is exported, and the exported file is imported again.
void TestProfileSheets::menuItemsRunTheOperations()
{
    const DockProfile work{QUuid::createUuid(), u"Work"_qs, DockStyle::tahoe()};
    ProfilesWindow shown(false, {work});
    Varnokit& editor = shown.editor();
    editor.changeState([&work](VarnokitState& state) { state.profiles.selectedProfile = work.id; });
    editor.setDraftSettings({true, 33, Glass::opaque});
    // Differs from the stored Tahoe style, which makes it possible to tell whether a step used the
    // draft or the profile.
    const DockStyle draft = editor.currentStyle();

    shown.item(u"Duplicate Selected Profile"_qs)->trigger();
    QCOMPARE(editor.state().profiles.list.first().name, u"Work Copy"_qs);
    // The copy takes the style of the stored profile, not the draft. It goes to the front of the
    // list and becomes the active profile.
    QCOMPARE(editor.state().profiles.list.first().style, DockStyle::tahoe());
    QCOMPARE(editor.activeProfile()->name, u"Work Copy"_qs);

    shown.item(u"Update Selected Profile"_qs)->trigger();
    // The draft outlived the duplication and now replaces the style of the copy.
    QCOMPARE(editor.state().profiles.list.first().style, draft);
    QCOMPARE(editor.state().status, u"Updated “Work Copy”."_qs);

    // Sets the path that the fixture gives in answer to the save panel, so no real panel needs a
    // user.
    shown.fixture.saveAnswer = shown.fixture.files.filePath(u"Work Copy.json"_qs);
    shown.item(u"Export Profile…"_qs)->trigger();
    QTRY_COMPARE(editor.state().status, u"Exported “Work Copy”."_qs);
    QCOMPARE(shown.fixture.suggestedNames, QStringList{u"Work Copy.json"_qs});

    shown.fixture.openAnswer = shown.fixture.saveAnswer;
    shown.item(u"Import Profile…"_qs)->trigger();
    QTRY_COMPARE(editor.state().profiles.list.size(), 3);
    // The file holds "Work Copy", which is in use, so the imported profile gets the next free
    // name. Two profiles and the import make 3, with the newest first.
    QCOMPARE(editor.state().profiles.list.first().name, u"Work Copy 2"_qs);
    QCOMPARE(editor.state().status, u"Loaded “Work Copy 2”. Apply to use it on the Dock."_qs);
}

void TestProfileSheets::menuItemsFollowTheSelection()
{
    const DockProfile native{QUuid::createUuid(), u"Native"_qs, Looks::native(20)};
    DockStyle tint;
    tint.details = Looks::tint(u"336699"_qs, 40);
    const DockProfile tinted{QUuid::createUuid(), u"Tinted"_qs, tint};
    // On a locked Mac the two profiles differ: the native one can't be updated, the tinted one
    // can.
    ProfilesWindow shown(true, {native, tinted});
    const QStringList always{u"Save New Profile…"_qs, u"Import Profile…"_qs, u"Export Profile…"_qs};
    // Reads the menu afresh on each call. It lists the actions without asking whether they are
    // visible, so items that don't apply have to be out of the menu, not just hidden. Separators
    // appear as a dash so that their place is compared as well.
    auto visible = [&shown] {
        QStringList texts;
        for (const QAction* action : shown.bar->profileMenu()->actions())
            texts.append(action->isSeparator() ? u"—"_qs : action->text());
        return texts;
    };
    QCOMPARE(visible(), always);
    shown.editor().changeState([&native](VarnokitState& state) { state.profiles.selectedProfile = native.id; });
    const QStringList selected{u"Update Selected Profile"_qs, u"Rename Selected Profile…"_qs,
                               u"Duplicate Selected Profile"_qs, u"—"_qs, u"Delete Selected Profile…"_qs};
    // The 3 permanent entries come first, followed by 5 more for the selection, one of them the
    // separator.
    QCOMPARE(visible(), always + selected);
    // An update that isn't possible leaves the item in the menu, disabled.
    QVERIFY(!shown.item(u"Update Selected Profile"_qs)->isEnabled());
    shown.editor().changeState([&tinted](VarnokitState& state) { state.profiles.selectedProfile = tinted.id; });
    QVERIFY(shown.item(u"Update Selected Profile"_qs)->isEnabled());
    // Called on the editor directly, so no confirmation is asked. With the profile its selection
    // goes too, and the menu shrinks back to 3 entries.
    shown.editor().deleteProfile();
    QCOMPARE(visible(), always);
}

void TestProfileSheets::saveSheetInLightAndDark_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

void TestProfileSheets::saveSheetInLightAndDark()
{
    QFETCH(bool, dark);
    // The stored "Evening" makes the "evening" typed below a taken name, which brings up the note
    // for the first picture.
    ProfilesWindow shown(false, {{QUuid::createUuid(), u"Evening"_qs, DockStyle()}});
    if (dark)
        shown.window.setPalette(Palettes::dark());
    shown.item(u"Save New Profile…"_qs)->trigger();
    QTRY_VERIFY(shown.sheet());
    QDialog* dialog = shown.sheets->saveDialog();
    if (dark)
        dialog->setPalette(Palettes::dark());
    QTest::keyClicks(shown.sheet()->nameField(), u"evening"_qs);
    QVERIFY(shown.sheet()->noteLabel()->isVisible());
    // The dialog may still be growing to make room for the note, so its height is awaited before
    // the widths are measured.
    QTRY_VERIFY(dialog->height() >= dialog->sizeHint().height());
    // Measures each text as a single line against the room its label has, so a cut-off text fails
    // with that text as the message.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    QVERIFY(Screenshots::save(dialog->grab().toImage(),
                              dark ? u"save-profile-sheet-dark"_qs : u"save-profile-sheet-light"_qs));
    // The same sheet with a name it takes: the note goes, and the sheet keeps its size while the name is typed.
    const QSize size = dialog->size();
    // Replacing the last letter turns "evening" into "eveninx", a name that is free.
    QTest::keyClick(shown.sheet()->nameField(), Qt::Key_Backspace);
    QTest::keyClicks(shown.sheet()->nameField(), u"x"_qs);
    QVERIFY(!shown.sheet()->noteLabel()->isVisible());
    QVERIFY(shown.sheet()->saveButton()->isEnabled());
    QTest::qWait(50);
    // The note is hidden but its room is kept; otherwise the dialog would jump in height as the
    // name changes between refused and accepted.
    QCOMPARE(dialog->size(), size);
    QVERIFY(Screenshots::save(dialog->grab().toImage(),
                              dark ? u"save-profile-sheet-ready-dark"_qs : u"save-profile-sheet-ready-light"_qs));
    // A name past 60 characters says so in the same room.
    QTest::keyClicks(shown.sheet()->nameField(), QString(60, u'y'));
    QLabel* note = shown.sheet()->noteLabel();
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), u"That profile name is longer than 60 characters."_qs);
    // Measured again because the loop above saw only the note for a taken name, and this one has a
    // different text.
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width());
    QVERIFY(!shown.sheet()->saveButton()->isEnabled());
    // Gives a pending layout change time to take effect, so that the comparison of sizes would
    // notice it.
    QTest::qWait(50);
    QCOMPARE(dialog->size(), size);
    QVERIFY(Screenshots::save(dialog->grab().toImage(),
                              dark ? u"save-profile-sheet-long-dark"_qs : u"save-profile-sheet-long-light"_qs));
}

QTEST_MAIN(TestProfileSheets)
#include "tst_ProfileSheets.moc"
