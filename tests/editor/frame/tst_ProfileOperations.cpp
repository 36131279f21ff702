/*
 * Runs the editor's profile operations against a profile library on disk and checks the list, the
 * selection, the draft and the status line after them. The fixture supplies the editor, the
 * starting profiles, the lock and the answers of the file panels; tests set state through
 * changeState, call an operation and read the state back. Loading the library again shows that a
 * change was written, while comparing its bytes with an earlier copy shows that a refusal left it
 * alone. With the lock on, profiles made of native parts alone take paths of their own.
 */
#include "ProfilesFixture.h"
#include "model/Json.h"
#include "support/Looks.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

// Lets a whole look be a test data column, as the tables for locked and unlocked editors need.
Q_DECLARE_METATYPE(DockStyle)

namespace {

// The reason a locked editor gives; the locked import repeats it in its status line.
const QString sipLock = QStringLiteral("Unavailable with SIP enabled");

// A look without native parts, so it stays usable on a locked editor.
DockStyle tintOnly()
{
    DockStyle style;
    style.details = Looks::tint(u"336699"_qs, 40);
    return style;
}

// Takes the look by value, so the caller's own copy keeps its layout. The behavior is stored
// inside the layout, which is why it cannot be asked for alone.
DockStyle withLayout(DockStyle style, bool behavior)
{
    DockLayout layout = DockLayout::defaults();
    layout.size = 40;
    layout.edge = DockEdge::left;
    if (behavior) {
        layout.behavior = DockBehavior::defaults();
        layout.behavior->recents = false;
    }
    style.layout = layout;
    return style;
}

// Each call makes a new id, so two calls with the same name and look give profiles that differ.
// Keep the returned value when a later check has to find the same profile. The default look counts
// as native parts alone and needs the native theme on a locked editor.
DockProfile profile(const QString& name, const DockStyle& style = DockStyle::tahoe())
{
    return {QUuid::createUuid(), name, style};
}

// Keeps the list's order, so comparing names also checks where a new profile was put.
QStringList names(const QList<DockProfile>& profiles)
{
    QStringList shown;
    for (const DockProfile& each : profiles)
        shown.append(each.name);
    return shown;
}

// The draft differs from every stored look: a radius of 31 on opaque glass.
void editDraft(Varnokit& editor)
{
    editor.setDraftSettings({true, 31, Glass::opaque});
}

} // namespace

class TestProfileOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveRenameUpdateDuplicateDelete();
    void saveRefusesANameTheSheetWouldRefuse();
    void renamingAProfileThatIsGoneSavesANewOne();
    void failedWritesChangeNothing_data();
    void failedWritesChangeNothing();
    void updateAndDeleteWithoutASelectionDoNothing();
    void updateKeepsANativeProfileWhileLocked();
    void profileNeedsNativeTheme_data();
    void profileNeedsNativeTheme();
    void selectLoadsTheProfileIntoTheDraft();
    void selectWithoutLayoutTakesTheDocksValues();
    void selectStatus_data();
    void selectStatus();
    void selectOfANativeOnlyProfileWhileLockedOpensTheRequirements();
    void exportThenImportMakesACopy();
    void exportWithoutASelectionNamesTheDraft();
    void exportThatCannotBeWritten_data();
    void exportThatCannotBeWritten();
    void cancelledPanelsDoNothing();
    void importRefused_data();
    void importRefused();
    void importCutsALongName();
    void importOfANativeOnlyProfileWhileLocked();
};

void TestProfileOperations::saveRenameUpdateDuplicateDelete()
{
    const DockProfile home = profile(u"Home"_qs);
    // The first argument is the lock, off here; the list is what the library holds when the editor
    // starts.
    ProfilesFixture fixture(false, {home});
    Varnokit& editor = *fixture.editor;
    QCOMPARE(names(editor.state().profiles.list), QStringList{u"Home"_qs});
    editDraft(editor);
    const DockStyle draft = editor.currentStyle();

    // The name is set after the sheet is opened, as typing would do. The spaces and the line break
    // around it must be gone once it is saved.
    editor.changeState([](VarnokitState& state) {
        state.profiles.startSavingNew();
        state.profiles.profileName = u"  Evening \n"_qs;
    });
    editor.saveProfile();
    // A reference into the live state, so the checks further down see each later change without
    // fetching it again.
    const ProfilesState& profiles = editor.state().profiles;
    QCOMPARE(names(profiles.list), (QStringList{u"Evening"_qs, u"Home"_qs}));
    // A copy on purpose: it keeps the id and look from this moment, to compare with after the
    // rename and the update.
    const DockProfile evening = profiles.list.first();
    QCOMPARE(evening.style, draft);
    QCOMPARE(profiles.selectedProfile, evening.id);
    QVERIFY(!profiles.showSaveProfile);
    QCOMPARE(editor.state().status, u"Saved “Evening”."_qs);
    QVERIFY(editor.state().succeeded);
    // Equality covers order, ids and looks, so the file must match the list entry by entry.
    QCOMPARE(ProfileLibrary::load(), profiles.list);

    // Renaming to another case of its own name is allowed; the place, id, look and selection stay.
    editor.changeState([&evening](VarnokitState& state) { state.profiles.startRenaming(evening); });
    editor.changeState([](VarnokitState& state) { state.profiles.profileName = u"EVENING"_qs; });
    editor.saveProfile();
    QCOMPARE(names(profiles.list), (QStringList{u"EVENING"_qs, u"Home"_qs}));
    QCOMPARE(profiles.list.first().id, evening.id);
    QCOMPARE(profiles.list.first().style, draft);
    QCOMPARE(profiles.selectedProfile, evening.id);
    QVERIFY(!profiles.showSaveProfile);
    QCOMPARE(editor.state().status, u"Renamed profile to “EVENING”."_qs);
    QCOMPARE(ProfileLibrary::load(), profiles.list);

    // Update stores the draft; duplicate copies the stored look, whatever the draft is now.
    editor.setDraftSettings({true, 12, Glass::clear});
    const DockStyle updatedDraft = editor.currentStyle();
    editor.updateProfile();
    QCOMPARE(profiles.list.first().style, updatedDraft);
    QCOMPARE(profiles.list.first().id, evening.id);
    QCOMPARE(editor.state().status, u"Updated “EVENING”."_qs);
    // Moves the draft away from the stored look, radius 5 against 12, so that a duplicate made
    // from the draft would be noticed.
    editor.setDraftSettings({true, 5, Glass::system});
    editor.duplicateProfile(*editor.activeProfile());
    // The copy goes to the front and becomes the selected profile. The delete further down relies
    // on that: it removes "EVENING Copy" and leaves its source.
    QCOMPARE(names(profiles.list), (QStringList{u"EVENING Copy"_qs, u"EVENING"_qs, u"Home"_qs}));
    const DockProfile copy = profiles.list.first();
    QVERIFY(copy.id != evening.id);
    QCOMPARE(copy.style, updatedDraft);
    QCOMPARE(profiles.selectedProfile, copy.id);
    QCOMPARE(editor.state().status, u"Duplicated profile as “EVENING Copy”."_qs);
    QCOMPARE(ProfileLibrary::load(), profiles.list);

    // Deleting the selected profile clears the selection, not the draft.
    const DockStyle draftBeforeDelete = editor.currentStyle();
    editor.deleteProfile();
    QCOMPARE(names(profiles.list), (QStringList{u"EVENING"_qs, u"Home"_qs}));
    QCOMPARE(profiles.selectedProfile, std::nullopt);
    QCOMPARE(editor.currentStyle(), draftBeforeDelete);
    QCOMPARE(editor.state().status, u"Deleted “EVENING Copy”."_qs);
    QCOMPARE(ProfileLibrary::load(), profiles.list);
}

// Saving checks the name itself and does not rely on the sheet having blocked it.
void TestProfileOperations::saveRefusesANameTheSheetWouldRefuse()
{
    ProfilesFixture fixture(false, {profile(u"Work"_qs)});
    Varnokit& editor = *fixture.editor;
    const QByteArray stored = ProfilesFixture::libraryBytes();
    // Three refusals: "  work " equals the stored "Work" once trimmed and compared without case,
    // the blanks trim to nothing, and 61 characters are too many.
    for (const QString& name : {u"  work "_qs, u"   "_qs, QString(61, u'x')}) {
        editor.changeState([&name](VarnokitState& state) {
            state.profiles.startSavingNew();
            state.profiles.profileName = name;
        });
        editor.saveProfile();
        QCOMPARE(names(editor.state().profiles.list), QStringList{u"Work"_qs});
        // The sheet stays open, so the name can be corrected.
        QVERIFY(editor.state().profiles.showSaveProfile);
    }
    QCOMPARE(ProfilesFixture::libraryBytes(), stored);
}

void TestProfileOperations::renamingAProfileThatIsGoneSavesANewOne()
{
    ProfilesFixture fixture(false, {profile(u"Work"_qs)});
    Varnokit& editor = *fixture.editor;
    editor.changeState([](VarnokitState& state) {
        // An id that no profile in the list has, as when the profile disappears while its rename
        // sheet is open. The typed name is then kept as a new profile instead of being lost.
        state.profiles.renamingProfile = QUuid::createUuid();
        state.profiles.profileName = u"Late"_qs;
        state.profiles.showSaveProfile = true;
    });
    editor.saveProfile();
    QCOMPARE(names(editor.state().profiles.list), (QStringList{u"Late"_qs, u"Work"_qs}));
    QCOMPARE(editor.state().status, u"Saved “Late”."_qs);
    QCOMPARE(editor.state().profiles.selectedProfile, editor.state().profiles.list.first().id);
}

void TestProfileOperations::failedWritesChangeNothing_data()
{
    QTest::addColumn<QString>("operation");
    // The test picks its branches by these words. A word without a branch of its own ends up in
    // the final else and runs the import.
    for (const char* operation : {"save", "rename", "update", "duplicate", "delete", "import"})
        QTest::addRow("%s", operation) << QString::fromLatin1(operation);
}

void TestProfileOperations::failedWritesChangeNothing()
{
    QFETCH(QString, operation);
    const DockProfile work = profile(u"Work"_qs, tintOnly());
    ProfilesFixture fixture(false, {work});
    Varnokit& editor = *fixture.editor;
    const QByteArray stored = ProfilesFixture::libraryBytes();
    // The import needs a readable, valid profile, so that the library write is the step that
    // fails. The file is made in every row, though one row uses it.
    fixture.openAnswer = fixture.files.filePath(u"Other.json"_qs);
    QFile exported(fixture.openAnswer);
    QVERIFY(exported.open(QIODevice::WriteOnly));
    exported.write(Json::encode(profile(u"Other"_qs).toJson()).value());
    exported.close();

    // The same profile is selected in every row, since update and delete act on the selection. The
    // sheet is opened just for the two operations that end in saveProfile.
    editor.changeState([&](VarnokitState& state) {
        state.profiles.selectedProfile = work.id;
        if (operation == u"rename"_qs)
            state.profiles.startRenaming(work);
        else if (operation == u"save"_qs)
            state.profiles.startSavingNew();
        state.profiles.profileName = u"Renamed"_qs;
    });
    editDraft(editor);
    const DockStyle draft = editor.currentStyle();
    // Has to come after the preparation, once the library has been stored. It returns the path
    // where the old library can still be read, which the last check uses.
    const QString aside = fixture.blockProfileWrites();

    if (operation == u"save"_qs || operation == u"rename"_qs)
        editor.saveProfile();
    else if (operation == u"update"_qs)
        editor.updateProfile();
    else if (operation == u"duplicate"_qs)
        editor.duplicateProfile(work);
    else if (operation == u"delete"_qs)
        editor.deleteProfile();
    else
        editor.importTheme();

    // The state must match the disk again after the failed write: the list has the one old profile
    // and the selection still points to it.
    const ProfilesState& profiles = editor.state().profiles;
    QCOMPARE(profiles.list, QList<DockProfile>{work});
    QCOMPARE(profiles.selectedProfile, work.id);
    QVERIFY(!editor.state().succeeded);
    QVERIFY(!editor.state().status.isEmpty());
    // The write error, not a message of the operation.
    QVERIFY2(!editor.state().status.contains(u"“"_qs), qPrintable(editor.state().status));
    // This message has no quoted name, so the check above would miss it. A valid file that cannot
    // be stored must not be reported as a bad file.
    QVERIFY(editor.state().status != u"Couldn’t import that Dock Vantrel theme."_qs);
    // The sheet stays open for another try.
    QCOMPARE(profiles.showSaveProfile, operation == u"save"_qs || operation == u"rename"_qs);
    QCOMPARE(editor.currentStyle(), draft);
    // A successful import moves to the Dock section; staying on the starting section shows that
    // nothing was loaded.
    QCOMPARE(fixture.section, EditorSection::icons);
    // Reads the library from where it was moved, to show that its content survived the attempt
    // byte for byte.
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), stored);
}

void TestProfileOperations::updateAndDeleteWithoutASelectionDoNothing()
{
    ProfilesFixture fixture(false, {profile(u"Work"_qs)});
    Varnokit& editor = *fixture.editor;
    const QList<DockProfile> before = editor.state().profiles.list;
    editDraft(editor);
    // An id the list does not hold counts as no selection.
    editor.changeState([](VarnokitState& state) { state.profiles.selectedProfile = QUuid::createUuid(); });
    editor.updateProfile();
    editor.deleteProfile();
    QCOMPARE(editor.state().profiles.list, before);
    // No message either, neither a success nor an error.
    QCOMPARE(editor.state().status, QString());
}

void TestProfileOperations::updateKeepsANativeProfileWhileLocked()
{
    const DockProfile native = profile(u"Native"_qs, Looks::native(20));
    const DockProfile tint = profile(u"Tint"_qs, tintOnly());
    // The lock is on for both halves of the test. Between the two updates just the selection
    // changes, so the stored look decides the outcome, not the draft.
    ProfilesFixture fixture(true, {native, tint});
    Varnokit& editor = *fixture.editor;
    QSignalSpy requirements(&editor, &Varnokit::requirementsRequested);
    editor.changeState([&native](VarnokitState& state) { state.profiles.selectedProfile = native.id; });
    editor.updateProfile();
    // The refused update leads to the requirements: the sheet is marked as shown, the request is
    // raised once and the stored look stays.
    QVERIFY(editor.state().showSetup);
    QCOMPARE(requirements.count(), 1);
    QCOMPARE(editor.state().profiles.list.first().style, native.style);

    editor.changeState([&tint](VarnokitState& state) { state.profiles.selectedProfile = tint.id; });
    editor.updateProfile();
    // The tint profile is second in the list and must still be there after the update, now with
    // the draft's look.
    QCOMPARE(editor.state().profiles.list.at(1).style, editor.currentStyle());
    QCOMPARE(editor.state().status, u"Updated “Tint”."_qs);
}

void TestProfileOperations::profileNeedsNativeTheme_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<bool>("needs");

    // Adds one setting outside the native parts. That is enough to make the look partly usable
    // under the lock, so the expected answer turns to false.
    DockStyle nativeWithIndicators = Looks::native(20);
    nativeWithIndicators.runningIndicators = true;
    DockStyle nativeWithTint = Looks::native(20);
    nativeWithTint.details = Looks::tint(u"336699"_qs, 40);

    QTest::addRow("ready: a native look can be used") << false << Looks::native(20) << false;
    // The answer is true when the editor is locked, the look has native parts and it has nothing
    // else to apply. The rows after the two true ones each break the last or the second condition.
    QTest::addRow("locked: native parts only") << true << Looks::native(20) << true;
    QTest::addRow("locked: the tahoe preset") << true << DockStyle::tahoe() << true;
    QTest::addRow("locked: native parts with a tint") << true << nativeWithTint << false;
    QTest::addRow("locked: native parts with a layout") << true << withLayout(Looks::native(20), false) << false;
    QTest::addRow("locked: native parts with an indicator setting") << true << nativeWithIndicators << false;
    // An empty look has nothing the lock could hold back, so it does not need the native theme.
    QTest::addRow("locked: no native part at all") << true << DockStyle() << false;
}

void TestProfileOperations::profileNeedsNativeTheme()
{
    QFETCH(bool, locked);
    QFETCH(DockStyle, style);
    ProfilesFixture fixture(locked);
    QTEST(fixture.editor->profileNeedsNativeTheme(profile(u"Look"_qs, style)), "needs");
}

void TestProfileOperations::selectLoadsTheProfileIntoTheDraft()
{
    // Fills in native settings, tint, layout, behavior and indicators, so a part that is not
    // carried into the draft makes the comparison fail.
    DockStyle style = withLayout(Looks::style(28, Glass::clear, Looks::tint(u"AA3300"_qs, 30)), true);
    style.runningIndicators = false;
    const DockProfile chosen = profile(u"Chosen"_qs, style);
    ProfilesFixture fixture(false, {chosen});
    Varnokit& editor = *fixture.editor;
    // Puts the page in a state that selecting must undo: the comparison shown, the settings pane
    // open and a preset staged.
    editor.changeState([](VarnokitState& state) {
        state.dock.showAppliedComparison = true;
        state.dock.dockPane = DockPane::settings;
        state.dock.stagedPreset = DockStyle::tahoe();
    });
    editor.selectDockProfile(chosen);
    const DockPageState& dock = editor.state().dock;
    // The draft is put together again from the page's fields, so equality shows that the parts
    // reached their places and are switched on.
    QCOMPARE(editor.currentStyle(), style);
    QVERIFY(!dock.showAppliedComparison);
    QVERIFY(dock.includeLayout);
    QVERIFY(dock.includeBehavior);
    QCOMPARE(dock.layout, *style.layout);
    QCOMPARE(dock.behavior, *style.layout->behavior);
    QCOMPARE(dock.runningIndicators, false);
    QCOMPARE(dock.dockPane, DockPane::appearance);
    QCOMPARE(dock.stagedPreset, std::nullopt);
    QCOMPARE(editor.state().profiles.selectedProfile, chosen.id);
    QCOMPARE(fixture.section, EditorSection::dock);
    // Selecting applies nothing: the stored list is as it was.
    QCOMPARE(editor.state().profiles.list, QList<DockProfile>{chosen});
}

void TestProfileOperations::selectWithoutLayoutTakesTheDocksValues()
{
    const DockProfile plain = profile(u"Plain"_qs, Looks::native(10));
    ProfilesFixture fixture(false, {plain});
    // Written after the editor was made, so the values have to be read from the Dock's preferences
    // when the profile is selected.
    fixture.root.writePreferences(u"com.apple.dock"_qs, {{u"tilesize"_qs, 57}, {u"orientation"_qs, u"right"_qs}});
    Varnokit& editor = *fixture.editor;
    // Writing one layout value switches the layout on in the draft. Selecting must switch it off
    // again and replace the 30 with the Dock's 57.
    editor.draftLayout(&DockLayout::size).write(30);
    QVERIFY(editor.state().dock.includeLayout);
    editor.selectDockProfile(plain);
    const DockPageState& dock = editor.state().dock;
    QVERIFY(!dock.includeLayout);
    QVERIFY(!dock.includeBehavior);
    QCOMPARE(dock.layout, DockLayout::current());
    // Fixed numbers beside the comparison with current(), because that one would also pass if both
    // sides read the preferences wrongly in the same way.
    QCOMPARE(dock.layout.size, 57);
    QCOMPARE(dock.layout.edge, DockEdge::right);
    QCOMPARE(dock.behavior, DockBehavior::current());
    QCOMPARE(dock.runningIndicators, std::nullopt);
    // The page shows the Dock's values, but they are not part of the look, so applying this
    // profile would not carry a layout.
    QCOMPARE(editor.currentStyle().layout, std::nullopt);
}

void TestProfileOperations::selectStatus_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<DockStyle>("style");
    QTest::addColumn<QString>("status");

    // The first text is for looks that can be applied whole, the second for looks whose native
    // parts the lock holds back while the rest still works.
    const QString plain = u"Loaded “Look”. Apply to use it on the Dock."_qs;
    const QString partly = u"Loaded “Look”. Its tint and standard Dock settings can be applied."_qs;
    QTest::addRow("ready, a native look") << false << Looks::native(20) << plain;
    QTest::addRow("locked, a tint-only look") << true << tintOnly() << plain;
    // Starts from an empty look, so the lock holds nothing back and the plain text applies even on
    // a locked editor.
    QTest::addRow("locked, a standard-settings-only look") << true << withLayout(DockStyle(), false) << plain;
    DockStyle nativeWithTint = Looks::native(20);
    nativeWithTint.details = Looks::tint(u"336699"_qs, 40);
    QTest::addRow("locked, native parts with a tint") << true << nativeWithTint << partly;
    QTest::addRow("locked, native parts with a layout") << true << withLayout(Looks::native(20), false) << partly;
}

void TestProfileOperations::selectStatus()
{
    QFETCH(bool, locked);
    QFETCH(DockStyle, style);
    ProfilesFixture fixture(locked);
    // The profile is not in the fixture's list; selecting loads the one it is given and does not
    // look it up.
    fixture.editor->selectDockProfile(profile(u"Look"_qs, style));
    QTEST(fixture.editor->state().status, "status");
    QVERIFY(fixture.editor->state().succeeded);
    QVERIFY(!fixture.editor->state().showSetup);
}

void TestProfileOperations::selectOfANativeOnlyProfileWhileLockedOpensTheRequirements()
{
    const DockProfile native = profile(u"Native"_qs, Looks::native(20));
    ProfilesFixture fixture(true, {native});
    Varnokit& editor = *fixture.editor;
    QSignalSpy requirements(&editor, &Varnokit::requirementsRequested);
    const DockStyle draft = editor.currentStyle();
    // Under the lock nothing of this look could be applied, so selecting stops before it touches
    // the draft, the selection, the section or the status line and asks for the requirements
    // instead.
    editor.selectDockProfile(native);
    QVERIFY(editor.state().showSetup);
    QCOMPARE(requirements.count(), 1);
    QCOMPARE(editor.currentStyle(), draft);
    QCOMPARE(editor.state().profiles.selectedProfile, std::nullopt);
    QCOMPARE(fixture.section, EditorSection::icons);
    QCOMPARE(editor.state().status, QString());
}

void TestProfileOperations::exportThenImportMakesACopy()
{
    const DockProfile evening = profile(u"Evening"_qs);
    ProfilesFixture fixture(false, {evening});
    Varnokit& editor = *fixture.editor;
    // The selection gives the export its name and the draft gives it its look; the two differ here
    // so that the file shows which came from where.
    editor.changeState([&evening](VarnokitState& state) { state.profiles.selectedProfile = evening.id; });
    editDraft(editor);
    const DockStyle draft = editor.currentStyle();
    fixture.saveAnswer = fixture.files.filePath(u"Evening.json"_qs);
    editor.exportTheme();
    QCOMPARE(fixture.suggestedNames, QStringList{u"Evening.json"_qs});
    QCOMPARE(editor.state().status, u"Exported “Evening”."_qs);
    QVERIFY(editor.state().succeeded);

    // The file holds the draft, not the stored look, under a fresh id.
    QFile file(fixture.saveAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<DockProfile> written = DockProfile::fromJson(Json::parseObject(file.readAll()).value());
    QVERIFY(written);
    QCOMPARE(written->name, u"Evening"_qs);
    QCOMPARE(written->style, draft);
    // With its own id the exported file cannot be taken for the stored profile.
    QVERIFY(written->id != evening.id);

    // Changes the draft after the export, so finding the exported look in it later proves that the
    // import loaded it.
    editor.setDraftSettings({false, 19, Glass::system});
    fixture.openAnswer = fixture.saveAnswer;
    editor.importTheme();
    // The second import of the same file must not replace the first. "Evening" is taken, so the
    // names become "Evening 2" and then "Evening 3", the newest in front.
    editor.importTheme();
    const ProfilesState& profiles = editor.state().profiles;
    QCOMPARE(names(profiles.list), (QStringList{u"Evening 3"_qs, u"Evening 2"_qs, u"Evening"_qs}));
    QCOMPARE(profiles.list.at(0).style, draft);
    QCOMPARE(profiles.list.at(1).style, draft);
    QCOMPARE(profiles.list.at(2), evening);
    QVERIFY(profiles.list.at(0).id != profiles.list.at(1).id);
    // Both imports also get ids that differ from the one in the file, or importing a file twice
    // would give two profiles with one id.
    QVERIFY(profiles.list.at(0).id != written->id && profiles.list.at(1).id != written->id);
    // The newest import is selected and loaded.
    QCOMPARE(profiles.selectedProfile, profiles.list.first().id);
    QCOMPARE(editor.currentStyle(), draft);
    QCOMPARE(fixture.section, EditorSection::dock);
    QCOMPARE(editor.state().status, u"Loaded “Evening 3”. Apply to use it on the Dock."_qs);
    QCOMPARE(ProfileLibrary::load(), profiles.list);
}

void TestProfileOperations::exportWithoutASelectionNamesTheDraft()
{
    ProfilesFixture fixture;
    Varnokit& editor = *fixture.editor;
    editDraft(editor);
    fixture.saveAnswer = fixture.files.filePath(u"Mine.json"_qs);
    editor.exportTheme();
    // With no profile selected, a fixed name serves both as the suggested file name and as the
    // name inside the file.
    QCOMPARE(fixture.suggestedNames, QStringList{u"Dock Theme.json"_qs});
    QFile file(fixture.saveAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<DockProfile> written = DockProfile::fromJson(Json::parseObject(file.readAll()).value());
    QVERIFY(written);
    QCOMPARE(written->name, u"Dock Theme"_qs);
    QCOMPARE(written->style, editor.currentStyle());
    QCOMPARE(editor.state().status, u"Exported “Dock Theme”."_qs);
    // Exporting writes a file and does not add the draft to the library.
    QVERIFY(editor.state().profiles.list.isEmpty());
}

void TestProfileOperations::exportThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("target");
    QTest::addRow("a folder that is not there") << u"missing"_qs;
    // Writing a single profile over the library would destroy the list, so this target has to be
    // refused although it could be written.
    QTest::addRow("the profile file itself") << u"library"_qs;
}

void TestProfileOperations::exportThatCannotBeWritten()
{
    QFETCH(QString, target);
    ProfilesFixture fixture(false, {profile(u"Work"_qs), profile(u"Home"_qs)});
    Varnokit& editor = *fixture.editor;
    const QByteArray stored = ProfilesFixture::libraryBytes();
    // The other row names a folder that does not exist; the export must fail and leave no file
    // there.
    fixture.saveAnswer = target == u"library"_qs ? ProfilesFixture::libraryPath()
                                                 : fixture.files.filePath(u"missing folder/Dock Theme.json"_qs);
    editor.exportTheme();
    QCOMPARE(editor.state().status, u"Couldn’t export the theme."_qs);
    QVERIFY(!editor.state().succeeded);
    if (target == u"library"_qs)
        QCOMPARE(ProfilesFixture::libraryBytes(), stored);
    else
        QVERIFY(!QFileInfo::exists(fixture.saveAnswer));
    // The library still loads as the list of two profiles, whichever target was refused.
    QCOMPARE(ProfileLibrary::load(), editor.state().profiles.list);
}

void TestProfileOperations::cancelledPanelsDoNothing()
{
    // No panel answer is set, which the editor sees as a cancelled panel.
    ProfilesFixture fixture(false, {profile(u"Work"_qs)});
    Varnokit& editor = *fixture.editor;
    // An earlier message makes it visible if a cancelled panel writes to the status line, even to
    // clear it.
    editor.setStatus(u"Earlier."_qs, true);
    const QList<DockProfile> before = editor.state().profiles.list;
    editor.importTheme();
    editor.exportTheme();
    // Each panel was opened once, so the operations did get as far as asking.
    QCOMPARE(fixture.openPanels, 1);
    QCOMPARE(fixture.suggestedNames.size(), 1);
    QCOMPARE(editor.state().status, u"Earlier."_qs);
    QCOMPARE(editor.state().profiles.list, before);
    // The folder for test files is still empty, so the cancelled export wrote nothing.
    QCOMPARE(QDir(fixture.files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestProfileOperations::importRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("a corrupt file") << u"corrupt"_qs;
    QTest::addRow("JSON that is no profile") << u"no profile"_qs;
    QTest::addRow("the profile list itself") << u"list"_qs;
    QTest::addRow("a look outside its limits") << u"radius 49"_qs;
    QTest::addRow("a file over 34,000,000 bytes") << u"large"_qs;
    QTest::addRow("a file whose reads fail") << u"unreadable"_qs;
    QTest::addRow("a FIFO") << u"fifo"_qs;
    // This kind has no branch in the test: the path is set but no file is made there.
    QTest::addRow("a file that is gone") << u"gone"_qs;
}

void TestProfileOperations::importRefused()
{
    QFETCH(QString, kind);
    const DockProfile work = profile(u"Work"_qs);
    ProfilesFixture fixture(false, {work});
    Varnokit& editor = *fixture.editor;
    // Selection, draft and section get known values first, so a refused import that still changes
    // one of them is caught.
    editor.changeState([&work](VarnokitState& state) { state.profiles.selectedProfile = work.id; });
    editDraft(editor);
    const DockStyle draft = editor.currentStyle();
    const QByteArray stored = ProfilesFixture::libraryBytes();

    QString path = fixture.files.filePath(u"theme.json"_qs);
    QByteArray bytes;
    // Each branch sets either the content or another path. Cutting 7 bytes leaves unfinished JSON.
    // The large file is a valid profile followed by 34,000,001 spaces, which JSON allows, so its
    // size is the reason to refuse it. /proc/self/mem can be opened, but reading from its start
    // fails. A FIFO without a writer would block a plain open for reading, so the import has to
    // turn it down without waiting.
    if (kind == u"corrupt"_qs)
        bytes = Json::encode(profile(u"Other"_qs).toJson()).value().chopped(7);
    else if (kind == u"no profile"_qs)
        bytes = R"({"widgets":["clock"],"name":"Clock"})";
    else if (kind == u"list"_qs)
        path = ProfilesFixture::libraryPath();
    else if (kind == u"radius 49"_qs)
        bytes = Json::encode(profile(u"Round"_qs, Looks::style(19)).toJson())
                    .value()
                    .replace("\"radius\":19", "\"radius\":49");
    else if (kind == u"large"_qs)
        bytes = Json::encode(profile(u"Large"_qs).toJson()).value() + QByteArray(34'000'001, ' ');
    else if (kind == u"unreadable"_qs)
        path = u"/proc/self/mem"_qs;
    else if (kind == u"fifo"_qs)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Kinds that set just a path must skip this step: opening for writing would empty the library
    // in the list row, and would block on the FIFO, which has no reader.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // replace does nothing when its pattern is not found. If the encoder wrote the field
    // differently, the file would keep its valid radius of 19, so this makes sure that 49 is
    // really in it.
    if (kind == u"radius 49"_qs)
        QVERIFY(bytes.contains("\"radius\":49"));
    fixture.openAnswer = path;

    editor.importTheme();
    // Every kind gives the same message; the status line does not tell a damaged file from one
    // that is too large or gone.
    QCOMPARE(editor.state().status, u"Couldn’t import that Dock Vantrel theme."_qs);
    QVERIFY(!editor.state().succeeded);
    QCOMPARE(editor.state().profiles.list, QList<DockProfile>{work});
    QCOMPARE(editor.state().profiles.selectedProfile, work.id);
    QCOMPARE(editor.currentStyle(), draft);
    QCOMPARE(fixture.section, EditorSection::icons);
    // Matters most in the list row, where the file offered for import is the library itself.
    QCOMPARE(ProfilesFixture::libraryBytes(), stored);
}

void TestProfileOperations::importCutsALongName()
{
    // 52 plus 28 makes 80 characters, with the letter changing at the place where the name must be
    // cut.
    const QString eighty = QString(52, u'n') + QString(28, u'x');
    // The stored name is the same 52 letters in capitals, so it clashes with the shortened name
    // when case is ignored.
    ProfilesFixture fixture(false, {profile(QString(52, u'N'))});
    Varnokit& editor = *fixture.editor;
    fixture.openAnswer = fixture.files.filePath(u"long.json"_qs);
    QFile file(fixture.openAnswer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The blanks around the name must go before it is cut; otherwise two of the 52 characters
    // would be spaces.
    file.write(Json::encode(profile(u"  "_qs + eighty + u"\t"_qs).toJson()).value());
    file.close();
    editor.importTheme();
    // The first 52 characters, then the suffix that makes it unique beside the stored name.
    QCOMPARE(editor.state().profiles.list.first().name, QString(52, u'n') + u" 2"_qs);
}

void TestProfileOperations::importOfANativeOnlyProfileWhileLocked()
{
    // The lock is on, and the stored profile is a tint, which could be used; the imported one is
    // native parts alone.
    ProfilesFixture fixture(true, {profile(u"Work"_qs, tintOnly())});
    Varnokit& editor = *fixture.editor;
    const DockStyle draft = editor.currentStyle();
    fixture.openAnswer = fixture.files.filePath(u"native.json"_qs);
    QFile file(fixture.openAnswer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Json::encode(profile(u"Native"_qs, Looks::native(20)).toJson()).value());
    file.close();
    editor.importTheme();
    // The import keeps the profile and puts it in front although it cannot be used yet.
    QCOMPARE(names(editor.state().profiles.list), (QStringList{u"Native"_qs, u"Work"_qs}));
    QCOMPARE(editor.state().status, u"Imported “Native”. "_qs + sipLock + u"."_qs);
    // Storing the profile is the success; the lock's reason is added to the message and does not
    // turn it into an error.
    QVERIFY(editor.state().succeeded);
    // The profile is not selected or loaded, so the draft and section stay. Unlike selecting such
    // a profile, importing it does not open the requirements.
    QCOMPARE(editor.state().profiles.selectedProfile, std::nullopt);
    QCOMPARE(editor.currentStyle(), draft);
    QVERIFY(!editor.state().showSetup);
    QCOMPARE(fixture.section, EditorSection::icons);
    QCOMPARE(ProfileLibrary::load(), editor.state().profiles.list);
}

QTEST_MAIN(TestProfileOperations)
#include "tst_ProfileOperations.moc"
