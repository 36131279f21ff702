#include "AppIconsFixture.h"
#include "editor/appicons/AppIconInspection.h"
#include "icons/ManagedAppIcons.h"
#include "model/AppSettings.h"
#include "model/DockIconItem.h"
#include "model/ProfileLibrary.h"
#include "platform/TiffImage.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace AppIconsFixture;

// The App Icons page's state and actions on real stand-in Macs: its filters and search, the lock rules, drafts,
// Finder icon writes and restores (the administrator's road approved and refused), the export and the Trash
// pictures. The test runs with an ordinary user's permission checks, lowered before any pool thread starts.
class TestAppIconLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase first and cleanupTestCase last. A slot ending in _data fills the
    // rows for its namesake, which then runs once for each row.
    void initTestCase();
    void defaultFilterFollowsSystemIntegrityProtection_data();
    void defaultFilterFollowsSystemIntegrityProtection();
    void filtersTellTheEntriesApart_data();
    void filtersTellTheEntriesApart();
    void searchIsTrimmedAndIgnoresCaseAndAccents_data();
    void searchIsTrimmedAndIgnoresCaseAndAccents();
    void customizedListsCustomFoldersAndDockArtwork();
    void readOnlyAppTakesOnlyDockArtworkOnceTheDockIsReady();
    void addingAFolderStoresItsResolvedPathOnce();
    void applyThenRestoreBringsTheEarlierIconBack();
    void administratorRoadApprovedAndRefused();
    void resetRestoresEditableIconsAndCountsFailures();
    void resetOfAnEmptyGallery();
    void unreadableImageStagesNothing();
    void exportWritesTheDraftsPixels();
    void exportNamesAreCleanedAndCutWhole_data();
    void exportNamesAreCleanedAndCutWhole();
    void trashPicturesAndTheirRoad();
    void tileStatusTexts_data();
    void tileStatusTexts();
    void cleanupTestCase();

private:
    // Held from initTestCase to cleanupTestCase. The tests on read-only bundles depend on it,
    // because root would pass the permission checks that their 0555 modes are meant to fail.
    std::unique_ptr<OrdinaryUser> m_user;
};

namespace {

// Inputs with SIP off and no dockRequirement, so the Dock's road is open. With nothing stored, SIP
// off also makes All Apps the starting filter, which tests that never choose a filter rely on.
AppIconLibrary::Inputs readyInputs()
{
    AppIconLibrary::Inputs inputs;
    inputs.sipEnabled = false;
    inputs.securityStatus = QStringLiteral("SIP is disabled");
    return inputs;
}

// Callbacks that record what the page asked of the editor; the Dock's roads succeed at once.
struct Recorder
{
    // Each list keeps its calls in order, with an empty artwork standing for a restore. The
    // callbacks hold a pointer to this object, so a test declares the Recorder before the library
    // that uses it.
    QList<std::pair<QString, std::optional<DockArtwork>>> dockIcons;
    QList<std::pair<TrashIconState, std::optional<DockArtwork>>> trashIcons;
    QList<bool> restores;
    int requirements = 0;

    AppIconLibrary::Callbacks callbacks()
    {
        AppIconLibrary::Callbacks callbacks;
        callbacks.showDockRequirements = [this] {
            ++requirements;
        };
        callbacks.applyDockIcon = [this](const AppIconEntry& entry, const std::optional<DockArtwork>& artwork,
                                         const AppIconLibrary::Completion& done) {
            dockIcons.append({entry.path(), artwork});
            // Completing inside the call means the library has dealt with its draft by the time
            // the action returns, so tests can check it without waiting.
            done();
        };
        callbacks.applyTrashIcon = [this](TrashIconState state, const std::optional<DockArtwork>& artwork,
                                          const AppIconLibrary::Completion& done) {
            trashIcons.append({state, artwork});
            done();
        };
        callbacks.restoreDockArtwork = [this](bool refresh) {
            restores.append(refresh);
        };
        return callbacks;
    }
};

// A Dock entry with artwork of its own: a 32 × 32 picture in one colour, which a test can
// recognise by its centre pixel. The identifier doubles as the name.
DockAppIcon replacement(const QString& identifier, QColor colour)
{
    return {identifier, identifier, DockArtwork{QStringLiteral("Art.png"), png(solidImage(32, 32, colour))},
            std::nullopt, false};
}

} // namespace

void TestAppIconLibrary::initTestCase()
{
    m_user = std::make_unique<OrdinaryUser>();
    // A skip in initTestCase skips the whole class, so no test reports a false result where the
    // permission checks can't be lowered.
    if (!m_user->ok())
        QSKIP("Running as root without the right to lower its own permission checks");
}

void TestAppIconLibrary::cleanupTestCase()
{
    m_user.reset();
}

void TestAppIconLibrary::defaultFilterFollowsSystemIntegrityProtection_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("sipEnabled");
    QTest::addColumn<QString>("shown");
    // An empty first column means that nothing is written to the setting, not that an empty filter
    // is stored.
    QTest::addRow("nothing stored with SIP on shows Editable") << QString() << true << u"Editable"_qs;
    QTest::addRow("nothing stored with SIP off shows All Apps") << QString() << false << u"All Apps"_qs;
    QTest::addRow("an unknown filter reads as the default") << u"Everything"_qs << true << u"Editable"_qs;
    QTest::addRow("a stored filter is kept") << u"Folders"_qs << true << u"Folders"_qs;
}

// Covers both directions of the setting: what a new library reads from it, and that a choice is
// written back at once without a separate save.
void TestAppIconLibrary::defaultFilterFollowsSystemIntegrityProtection()
{
    QFETCH(QString, stored);
    QFETCH(bool, sipEnabled);
    TestRoot root;
    // The setting has to be in place before the library is built, since the first check looks at
    // the selection right after construction.
    if (!stored.isEmpty())
        AppSettings::setAppIconGalleryFilter(stored);
    AppIconLibrary::Inputs inputs;
    inputs.sipEnabled = sipEnabled;
    AppIconLibrary library(inputs, {});
    QTEST(AppIconFilters::rawValue(library.filterSelection()), "shown");
    library.setFilterSelection(AppIconFilter::trash);
    QCOMPARE(AppSettings::appIconGalleryFilter(), u"Trash"_qs);
}

void TestAppIconLibrary::filtersTellTheEntriesApart_data()
{
    QTest::addColumn<AppIconFilter>("filter");
    QTest::addColumn<QStringList>("shown");
    // Sorted by name, and without the home folders that makeGallery also creates. Finder appears
    // because this test makes its bundle itself; the gallery alone has the other five.
    QTest::addRow("all apps") << AppIconFilter::all << QStringList{u"Café"_qs,      u"Calendar"_qs, u"Finder"_qs,
                                                                   u"Installed"_qs, u"Locked"_qs,   u"Owned"_qs};
    QTest::addRow("installed apps are those macOS does not protect")
        << AppIconFilter::installed << QStringList{u"Café"_qs, u"Installed"_qs, u"Locked"_qs, u"Owned"_qs};
    // Installed belongs here although its mode is 0555, because the administrator can still write
    // it. Locked is just as read-only but takes Dock artwork only.
    QTest::addRow("editable apps take a Finder icon by either road")
        << AppIconFilter::editable << QStringList{u"Café"_qs, u"Installed"_qs, u"Owned"_qs};
    QTest::addRow("macOS apps are the protected ones")
        << AppIconFilter::system << QStringList{u"Calendar"_qs, u"Finder"_qs};
    QTest::addRow("the Trash shows no entries") << AppIconFilter::trash << QStringList{};
}

// Builds a fresh gallery for each row and applies one filter after the load, so every row compares
// a different view of the same entries.
void TestAppIconLibrary::filtersTellTheEntriesApart()
{
    QFETCH(AppIconFilter, filter);
    TestRoot root;
    makeGallery();
    ::makeBundle(QStringLiteral("/System/Library/CoreServices/Finder.app"),
                 {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.finder")}});
    AppIconLibrary library(readyInputs(), {});
    QVERIFY(load(library));
    library.setFilterSelection(filter);
    QTEST(names(library.visibleApps()), "shown");
    // An ordinary user can't delete what lies inside a 0555 folder, so both bundles get their
    // write permission back before the root goes out of scope. The other gallery tests end the
    // same way.
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconLibrary::searchIsTrimmedAndIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::addRow("blanks around the name are ignored") << u"  owned \n"_qs << QStringList{u"Owned"_qs};
    QTest::addRow("letter case is ignored") << u"CAFÉ"_qs << QStringList{u"Café"_qs};
    QTest::addRow("accents are ignored") << u"cafe"_qs << QStringList{u"Café"_qs};
    // Five names instead of six, since the Finder bundle isn't made here. The full list also shows
    // that trimming happens before the test for an empty search.
    QTest::addRow("a blank search filters nothing")
        << u"   "_qs << QStringList{u"Café"_qs, u"Calendar"_qs, u"Installed"_qs, u"Locked"_qs, u"Owned"_qs};
    QTest::addRow("a name that is nowhere shows nothing") << u"Safari"_qs << QStringList{};
}

// Besides matching, this pins a side effect: a new search takes away the message left by an
// earlier action.
void TestAppIconLibrary::searchIsTrimmedAndIgnoresCaseAndAccents()
{
    QFETCH(QString, search);
    TestRoot root;
    makeGallery();
    AppIconLibrary library(readyInputs(), {});
    QVERIFY(load(library));
    // Puts a message in place first; otherwise the check for an empty one below would pass without
    // setSearch doing anything.
    library.setMessage(u"Updated the Owned icon."_qs, false);
    library.setSearch(search);
    QTEST(names(library.visibleApps()), "shown");
    QCOMPARE(library.message(), QString());
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconLibrary::customizedListsCustomFoldersAndDockArtwork()
{
    TestRoot root;
    makeGallery();
    const QString documents = MacPath::homePath() + QStringLiteral("/Documents");
    // Written straight to the folder's icon file before the library exists, so only the load can
    // discover it.
    writeBytes(FileIcons::customIconPath(documents), png(solidImage(16, 16, Qt::green)));
    AppIconLibrary::Inputs inputs = readyInputs();
    // The identifier is in capitals while the bundle says "local.locked", so the match has to
    // ignore case.
    inputs.appliedDockDetails.appIcons =
        QList<DockAppIcon>{replacement(u"LOCAL.LOCKED"_qs, Qt::yellow),
                           {u"local.owned"_qs, u"Owned"_qs,
                            DockArtwork{DockAppIcon::existingAppIconName(), png(solidImage(8, 8, Qt::red))}, 20, true}};
    AppIconLibrary library(inputs, {});
    QVERIFY(load(library));
    library.setFilterSelection(AppIconFilter::customized);
    // The shape entry of Owned replaces no artwork; Locked's Finder icon is plain but its Dock tile is not.
    QCOMPARE(names(library.visibleApps()), (QStringList{u"Locked"_qs, u"Documents"_qs}));
    // The tile must show the Dock's artwork, not the bundle's own picture: the replacement is
    // yellow and the bundle was made dark red.
    const AppIconTileState tile = library.tileState(*entryAt(library, lockedPath()));
    QVERIFY(tile.isCustomized);
    QVERIFY(tile.artwork);
    QCOMPARE(centreOf(*tile.artwork), QColor(Qt::yellow));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// Walks one app through both states of the Dock's road. While a requirement is open every way to
// stage a picture is refused; once it is lifted, choosing, staging and applying go through the
// Dock callback and never touch the bundle.
void TestAppIconLibrary::readOnlyAppTakesOnlyDockArtworkOnceTheDockIsReady()
{
    TestRoot root;
    makeGallery();
    const QString requirement = u"Turn off System Integrity Protection"_qs;
    AppIconLibrary::Inputs inputs = readyInputs();
    inputs.dockRequirement = requirement;
    Recorder recorder;
    AppIconLibrary library(inputs, recorder.callbacks());
    QStringList prompts;
    const QString picture = pictureFile(root, u"Green.png"_qs, Qt::green);
    // Panels are given by position: folder, image, export and one more. Only the image panel is
    // filled, and it records its prompt so that the test can tell whether it opened at all.
    library.setPanels({{},
                       [&](const QString& prompt) {
                           prompts.append(prompt);
                           return picture;
                       },
                       {},
                       {}});
    QVERIFY(load(library));
    // The entry is copied out of the optional. Dereferencing is valid only because load()
    // succeeded and the gallery contains this app.
    const AppIconEntry app = *entryAt(library, lockedPath());

    // The parts are joined in a fixed order: why Finder icons are ruled out, the Dock road, then
    // what that road still needs. The system app below has no account part.
    QCOMPARE(library.artworkLockReason(app), u"App is read-only for this account · Dock artwork · "_qs + requirement);
    QCOMPARE(library.artworkLockReason(*entryAt(library, calendar)), u"Dock artwork · "_qs + requirement);
    const QList<AppIconLibrary::Action> actions = library.iconActions(app, false);
    QCOMPARE(actions.first().title, u"Change Icon…"_qs);
    // The action stays in the list but is disabled, so the page can show it together with its
    // reason.
    QVERIFY(!actions.first().enabled);
    library.chooseImage(app);
    // A locked app must be turned away before the panel opens, not after the user has picked a
    // file.
    QVERIFY(prompts.isEmpty());
    // Staging checks the lock by itself, so a picture that arrives without the panel is refused
    // too.
    QVERIFY(!library.stage(picture, app));
    QCOMPARE(library.tileState(app).badge, std::optional(u"person.badge.key"_qs));
    QCOMPARE(library.tileState(*entryAt(library, calendar)).badge, std::optional(u"shield"_qs));

    inputs.dockRequirement.reset();
    // New inputs take effect on the loaded entries straight away; no second load is needed before
    // the lock reason and the badge change.
    library.setInputs(inputs);
    QVERIFY(!library.artworkLockReason(app));
    QCOMPARE(library.tileState(app).badge, std::optional(u"dock.rectangle"_qs));
    library.chooseImage(app);
    // Exactly one prompt: the refused call above added none. Its wording names the Dock because
    // this app takes no Finder icon.
    QCOMPARE(prompts, QStringList{u"Choose an image for Locked in the Dock."_qs});
    QVERIFY(library.drafts().contains(app.url()));
    // Staging also selects the app, although the test never selected it.
    QCOMPARE(library.selection(), std::optional(app.url()));

    // A Dock-only app with a draft offers Discard and Apply Dock Icon, and the Apply takes the draft away.
    AppIconInspection inspection = AppIconInspection::of(library, app);
    QCOMPARE(inspection.actions.size(), 2);
    QCOMPARE(inspection.actions[0].title, u"Discard"_qs);
    QCOMPARE(inspection.actions[1].title, u"Apply Dock Icon"_qs);
    // Runs the action as a button would. The draft goes to applyDockIcon, and the Recorder's
    // immediate completion is what lets the library drop it.
    inspection.actions[1].run();
    QCOMPARE(recorder.dockIcons.size(), 1);
    QCOMPARE(recorder.dockIcons.first().first, lockedPath());
    QCOMPARE(recorder.dockIcons.first().second->name, u"Green.png"_qs);
    QVERIFY(!library.drafts().contains(app.url()));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// A folder chosen through a link must be kept under its real Mac path, otherwise the same folder
// could enter the gallery twice under two names.
void TestAppIconLibrary::addingAFolderStoresItsResolvedPathOnce()
{
    TestRoot root;
    makeFolder(u"/Projects/Art"_qs);
    QVERIFY(makeLink(u"/Shortcut"_qs, u"/Projects"_qs));
    AppIconLibrary library(readyInputs(), {});
    // The panel answers with a path inside the test root that runs through the link.
    // "/Shortcut/Art" has to come out as "/Projects/Art". The lambda captures this variable by
    // reference, so the later assignment changes its next answer.
    QString chosen = MacRoot::path(u"/Shortcut/Art"_qs);
    library.setPanels({[&](const QString& message) {
                           // QCOMPARE leaves the enclosing function with a plain return when it
                           // fails, which doesn't compile in a lambda returning QString. The inner
                           // lambda returns nothing and gives it a place to return from.
                           [&] {
                               QCOMPARE(message, u"Choose a folder to add to the icon gallery."_qs);
                           }();
                           return chosen;
                       },
                       {},
                       {},
                       {}});
    QVERIFY(load(library));
    const qsizetype before = library.apps().size();
    // A search that matches nothing would hide the new folder, so adding one has to clear it.
    library.setSearch(u"zzz"_qs);
    library.chooseFolder();
    QCOMPARE(library.apps().size(), before + 1);
    QCOMPARE(library.apps().last().path(), u"/Projects/Art"_qs);
    QCOMPARE(library.search(), QString());
    QCOMPARE(library.selection(), std::optional(QUrl::fromLocalFile(u"/Projects/Art"_qs)));
    // The setting holds a JSON array of Mac paths, not paths inside the test root, so the entry
    // stays valid wherever the root lies.
    const QJsonArray stored = QJsonDocument::fromJson(AppSettings::iconGalleryFolderPaths()).array();
    QCOMPARE(stored, (QJsonArray{u"/Projects/Art"_qs}));

    // The same folder again only selects it.
    chosen = MacRoot::path(u"/Projects/Art"_qs);
    library.chooseFolder();
    // Now chosen by its direct path, the folder resolves to the entry already there, so both the
    // list and the setting keep their length.
    QCOMPARE(library.apps().size(), before + 1);
    QCOMPARE(QJsonDocument::fromJson(AppSettings::iconGalleryFolderPaths()).array().size(), 1);
    // A refresh finds it again from the setting.
    QVERIFY(load(library));
    QVERIFY(entryAt(library, u"/Projects/Art"_qs));
}

// Follows one icon through three colours: blue was there first, red is applied over it, and
// restoring must give blue again instead of the bundle's own dark cyan. A second restore then has
// nothing kept to go back to and clears the icon.
void TestAppIconLibrary::applyThenRestoreBringsTheEarlierIconBack()
{
    TestRoot root;
    makeGallery();
    // An icon set outside the application before it ever touched the app.
    writeBytes(FileIcons::customIconPath(owned), png(solidImage(64, 64, Qt::blue)));
    AppIconLibrary library(readyInputs(), {});
    QVERIFY(load(library));
    const AppIconEntry app = *entryAt(library, owned);
    // The load itself has to notice the blue icon, since no call of the library put it there.
    QVERIFY(library.customAppIcons().contains(app.url()));

    QVERIFY(library.stage(pictureFile(root, u"Red.png"_qs, Qt::red), app));
    QVERIFY(library.tileState(app).isPending);
    library.apply(library.drafts().value(app.url()).image, app);
    QCOMPARE(library.message(), u"Updated the Owned icon."_qs);
    QVERIFY(!library.error());
    // Reads the colour back from the icon file on disk, so it proves the write and not just the
    // library's own bookkeeping.
    QCOMPARE(customIconColour(owned), QColor(Qt::red));
    QVERIFY(!library.drafts().contains(app.url()));

    const QList<AppIconLibrary::Action> actions = library.iconActions(app, false);
    QCOMPARE(actions[1].title, u"Restore Original"_qs);
    // Action 1 restores the kept picture and then drops the record, as the missing ManagedAppIcons
    // item shows. The app still counts as customized, because blue is a custom icon too.
    actions[1].run();
    QCOMPARE(library.message(), u"Restored the original Owned icon."_qs);
    QCOMPARE(customIconColour(owned), QColor(Qt::blue));
    QVERIFY(library.customAppIcons().contains(app.url()));
    QVERIFY(!ManagedAppIcons::read().item(owned));

    // Restoring an icon the application never wrote removes it.
    library.apply(std::nullopt, app);
    // The entry was copied before any of these changes, so hasCustomIcon() has to look at the disk
    // for the answer to be false here.
    QVERIFY(!app.hasCustomIcon());
    QVERIFY(!library.customAppIcons().contains(app.url()));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// Tries the same draft twice, first refused and then approved. Approval sets environment variables
// and unsets them when destroyed, so each case has its own scope and the first can't leak into the
// second.
void TestAppIconLibrary::administratorRoadApprovedAndRefused()
{
    TestRoot root;
    makeGallery();
    AppIconLibrary library(readyInputs(), {});
    QVERIFY(load(library));
    const AppIconEntry app = *entryAt(library, installed);
    QVERIFY(library.needsAdministrator(app));
    QVERIFY(library.tileState(app).statusDescription().contains(u"Administrator approval required"_qs));
    {
        // The script exits with 126 without running the writer, as a declined prompt would.
        Approval refusal(root, false);
        QVERIFY(library.stage(pictureFile(root, u"Red.png"_qs, Qt::red), app));
        library.apply(library.drafts().value(app.url()).image, app);
        QVERIFY(library.error());
        QCOMPARE(library.message(), u"macOS couldn’t update the icon for Installed. Check the app permissions and "
                                    u"approve any administrator prompt."_qs);
        // A refusal must keep the draft: the approved case below applies this same one without
        // staging it again.
        QVERIFY(library.drafts().contains(app.url()));
        QVERIFY(!app.hasCustomIcon());
    }
    {
        // This script makes the bundle writable, runs the writer, takes the permission away again
        // and passes on the writer's exit status.
        Approval approval(root, true);
        library.apply(library.drafts().value(app.url()).image, app);
        QCOMPARE(library.message(), u"Updated the Installed icon."_qs);
        QCOMPARE(customIconColour(installed), QColor(Qt::red));
        // Removing an icon also writes inside the bundle, so a restore needs the approval just as
        // the change did.
        library.apply(std::nullopt, app);
        QCOMPARE(library.message(), u"Restored the original Installed icon."_qs);
        QVERIFY(!app.hasCustomIcon());
    }
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// Sets up two icons that can be restored and one that can't, then checks that the failure is
// counted without stopping the others. The work finishes later through the event loop, so the test
// looks at the state both right after the call and at the end.
void TestAppIconLibrary::resetRestoresEditableIconsAndCountsFailures()
{
    TestRoot root;
    makeGallery();
    const QString documents = MacPath::homePath() + QStringLiteral("/Documents");
    Recorder recorder;
    AppIconLibrary library(readyInputs(), recorder.callbacks());
    QVERIFY(load(library));
    // Both icons are set after the load and without the library, so the count of 2 can't come from
    // what the load saw.
    QVERIFY(entryAt(library, owned)->setIcon(solidImage(32, 32, Qt::red)));
    QVERIFY(entryAt(library, documents)->setIcon(solidImage(32, 32, Qt::red)));
    // An icon set elsewhere on an app only the administrator can write, and the approval refused.
    setMode(installed, 0755);
    writeBytes(FileIcons::customIconPath(installed), png(solidImage(16, 16, Qt::blue)));
    // The bundle was opened only to plant the blue icon. Closing it again is what forces the
    // restore onto the administrator's road.
    setMode(installed, 0555);
    Approval refusal(root, false);
    // A staged Trash picture that the reset has to discard as well.
    library.stageTrash(pictureFile(root, u"Bin.png"_qs, Qt::gray), TrashIconState::full);

    library.restoreArtwork();
    // These three checks must come before the event loop runs: the flag, the cleared drafts and
    // the progress message are set within the call itself.
    QVERIFY(library.applying());
    QVERIFY(library.trashDrafts().isEmpty());
    QCOMPARE(library.message(), u"Restoring original icons…"_qs);
    // Keeps processing events until the flag falls, or fails after Qt Test's time limit.
    QTRY_VERIFY(!library.applying());
    // Two restored are Owned and Documents; the one failure is Installed, whose approval was
    // refused.
    QCOMPARE(library.message(), u"Restored 2 icons. Couldn’t restore 1 icons."_qs);
    QVERIFY(library.error());
    // The Dock's artwork is restored once, with refresh true after icons were restored. The empty
    // gallery below gets false.
    QCOMPARE(recorder.restores, QList<bool>{true});
    QVERIFY(!entryAt(library, owned)->hasCustomIcon());
    // A newly built entry for the same folder, so nothing remembered by the library can colour the
    // answer.
    QVERIFY(!AppIconEntry(QUrl::fromLocalFile(documents), u"Documents"_qs, true).hasCustomIcon());
    QCOMPARE(customIconColour(installed), QColor(Qt::blue));
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// Shows that a reset needs a loaded gallery, and that with no icons to restore it still reports
// success and still asks for the Dock's artwork.
void TestAppIconLibrary::resetOfAnEmptyGallery()
{
    TestRoot root;
    Recorder recorder;
    AppIconLibrary library(readyInputs(), recorder.callbacks());
    library.restoreArtwork();
    QVERIFY(recorder.restores.isEmpty()); // nothing before the gallery has loaded
    QVERIFY(load(library));
    library.restoreArtwork();
    QTRY_VERIFY(!library.applying());
    QCOMPARE(library.message(), u"Restored original app and folder icons."_qs);
    QVERIFY(!library.error());
    // A single call in total, so the reset before the load left nothing queued to run later.
    QCOMPARE(recorder.restores, QList<bool>{false});
}

// A failed stage must report an error and leave no draft that could be applied afterwards.
void TestAppIconLibrary::unreadableImageStagesNothing()
{
    TestRoot root;
    makeGallery();
    AppIconLibrary library(readyInputs(), {});
    QVERIFY(load(library));
    // The name and the first four bytes are those of a PNG but the rest isn't, so only decoding
    // the file can tell.
    root.writeFile(u"broken.png"_qs, QByteArrayLiteral("\x89PNG not really"));
    QVERIFY(!library.stage(root.path(u"broken.png"_qs), *entryAt(library, owned)));
    QCOMPARE(library.message(), u"Couldn’t open that image."_qs);
    QVERIFY(library.error());
    QVERIFY(library.drafts().isEmpty());
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

// Exports the same app with a draft, without one, to a folder that doesn't exist and over the
// profile file. The last two must fail, and the final one must also leave the target's bytes
// alone.
void TestAppIconLibrary::exportWritesTheDraftsPixels()
{
    TestRoot root;
    makeGallery();
    AppIconLibrary library(readyInputs(), {});
    QString suggested;
    const QString target = root.path(u"Exported.png"_qs);
    // The third panel is the export one. It keeps the proposed name and answers with a target
    // path, both inspected after the call.
    library.setPanels({{},
                       {},
                       [&](const QString& name) {
                           suggested = name;
                           return target;
                       },
                       {}});
    QVERIFY(load(library));
    const AppIconEntry app = *entryAt(library, owned);
    // A wide picture on purpose: the export has to keep 300 × 150 and neither square it nor scale
    // it to an icon size.
    QVERIFY(library.stage(pictureFile(root, u"Wide.png"_qs, Qt::red, {300, 150}), app));
    library.exportIcon(app);
    QCOMPARE(suggested, u"Owned.png"_qs);
    QCOMPARE(library.message(), u"Exported the Owned icon."_qs);
    const QImage written(target);
    QCOMPARE(written.size(), QSize(300, 150));
    QCOMPARE(centreOf(written), QColor(Qt::red));

    // Without a draft the installed icon, at its own pixel size.
    library.discardDraft(app);
    library.exportIcon(app);
    QCOMPARE(QImage(target).size(), QSize(64, 64));
    // Dark cyan is the colour makeGallery gave the Owned bundle, so this is the app's own picture
    // and no trace of the red draft.
    QCOMPARE(centreOf(QImage(target)), QColor(Qt::darkCyan));

    // The folders in this path were never made, so the file can't be opened for writing.
    library.setPanels({{}, {}, [&](const QString&) { return root.path(u"missing/folder/Icon.png"_qs); }, {}});
    library.exportIcon(app);
    QCOMPARE(library.message(), u"Couldn’t export the Owned icon."_qs);
    QVERIFY(library.error());

    // Chosen over the profile file, the picture would leave every saved profile unreadable: it is refused.
    QVERIFY(ProfileLibrary::save({{QUuid::createUuid(), u"Evening"_qs, DockStyle()}}));
    QFile profiles(ProfileLibrary::libraryURL().value());
    QVERIFY(profiles.open(QIODevice::ReadOnly));
    const QByteArray saved = profiles.readAll();
    // Closed so that the same QFile can be opened again after the attempt; its bytes are already
    // kept in saved.
    profiles.close();
    library.setPanels({{}, {}, [&](const QString&) { return profiles.fileName(); }, {}});
    library.exportIcon(app);
    QCOMPARE(library.message(), u"Couldn’t export the Owned icon."_qs);
    QVERIFY(profiles.open(QIODevice::ReadOnly));
    // Compared byte for byte, since even a truncated file would mean that the export had opened
    // the target.
    QCOMPARE(profiles.readAll(), saved);
    setMode(installed, 0755);
    setMode(lockedPath(), 0755);
}

void TestAppIconLibrary::exportNamesAreCleanedAndCutWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::addRow("a plain name") << u"Safari"_qs << u"Safari.png"_qs;
    // The NUL is added as a QChar between two literals. The three forbidden characters each become
    // one hyphen, so the length stays the same.
    QTest::addRow("slashes, colons and NUL become hyphens")
        << u"A/B:C"_qs + QChar(u'\0') + u"D"_qs << u"A-B-C-D.png"_qs;
    // 84 family emoji of 25 UTF-8 bytes each: only whole ones fit in 251 bytes.
    const QString family = u"👨‍👩‍👧‍👦"_qs;
    // Ten families take 10 × 25 = 250 bytes and an eleventh would make 275. One family is seven
    // code points joined together, so a cut by bytes, by QChar or by code point could leave half
    // of one.
    QTest::addRow("a long name is cut between characters") << family.repeated(84) << family.repeated(10) + u".png"_qs;
}

void TestAppIconLibrary::exportNamesAreCleanedAndCutWhole()
{
    QFETCH(QString, name);
    const QString proposed = AppIconLibrary::exportFileName(name);
    QTEST(proposed, "proposed");
    // The limit covers the whole name with its extension and counts UTF-8 bytes. Ten families are
    // only 110 QChars, so counting those would let far too much through.
    QVERIFY(proposed.toUtf8().size() <= AppIconLibrary::longestExportName);
}

// Takes the Trash through a closed Dock road, a draft, an apply and a restore. Full and empty are
// separate pictures, and the checks make sure that a change to one leaves the other as it was.
void TestAppIconLibrary::trashPicturesAndTheirRoad()
{
    TestRoot root;
    AppIconLibrary::Inputs inputs = readyInputs();
    inputs.dockRequirement = u"Native theming needs SIP off"_qs;
    Recorder recorder;
    AppIconLibrary library(inputs, recorder.callbacks());
    const QString picture = pictureFile(root, u"Bin.png"_qs, Qt::magenta);
    QVERIFY(!library.stageTrash(picture, TrashIconState::empty));
    QVERIFY(!library.canApplyTrashArtwork());
    // With nothing staged or applied the library shows the standard picture for the state, light
    // here and dark once the appearance below says so.
    QCOMPARE(library.trashPicture(TrashIconState::empty), TrashIconStates::image(TrashIconState::empty, false));

    inputs.dockRequirement.reset();
    inputs.trashAppearance.dark = true;
    library.setInputs(inputs);
    QCOMPARE(library.trashPicture(TrashIconState::full), TrashIconStates::image(TrashIconState::full, true));
    QVERIFY(library.stageTrash(picture, TrashIconState::full));
    // A draft takes precedence over the standard picture.
    QCOMPARE(centreOf(library.trashPicture(TrashIconState::full)), QColor(Qt::magenta));
    library.applyTrashDraft(TrashIconState::full);
    QCOMPARE(recorder.trashIcons.size(), 1);
    QCOMPARE(recorder.trashIcons.first().first, TrashIconState::full);
    QCOMPARE(recorder.trashIcons.first().second->name, u"Bin.png"_qs);
    QVERIFY(library.trashDrafts().isEmpty());

    // The library learns what the Dock really shows from its inputs. The callback only recorded
    // the artwork, so the test feeds it back by hand as the applied picture.
    inputs.appliedDockDetails.trashFull = recorder.trashIcons.first().second;
    library.setInputs(inputs);
    QVERIFY(library.hasAppliedTrashArtwork(TrashIconState::full));
    QVERIFY(!library.hasAppliedTrashArtwork(TrashIconState::empty));
    library.restoreTrash(TrashIconState::full);
    // A restore is sent down the same road as an apply, with no artwork in place of a picture.
    QCOMPARE(recorder.trashIcons.last().second, std::nullopt);

    // Without the editor's road nothing can be staged, so no button does nothing.
    AppIconLibrary unwired(inputs, {});
    // The requirement is lifted in these inputs, so the missing callback alone must close the
    // road.
    QVERIFY(!unwired.canApplyTrashArtwork());
    QVERIFY(!unwired.stageTrash(picture, TrashIconState::empty));
}

// Each row gives the flags of one tile and the text expected from them. An empty lock reason or
// badge stands for none, and an empty status means that the tile has nothing to say.
void TestAppIconLibrary::tileStatusTexts_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("systemProtected");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("customized");
    QTest::addColumn<QString>("lockReason");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("status");
    // Fixes the order of the parts: protection, Dock only, lock reason, then customization, all
    // joined by the same separator.
    QTest::addRow("a protected system app names its protection first")
        << false << true << false << false << true << u"Dock artwork · SIP is on"_qs << u"shield"_qs
        << u"Protected macOS app · Dock only · Dock artwork · SIP is on · Customized icon"_qs;
    // Customized is set as well, so this row shows that a pending change replaces the other text
    // instead of being added to it.
    QTest::addRow("a pending customised tile says only that its change is pending")
        << false << false << false << true << true << QString() << QString() << u"Change pending"_qs;
    QTest::addRow("an app for the administrator says so")
        << false << false << true << false << false << QString() << u"person.badge.key"_qs
        << u"Administrator approval required to edit this icon"_qs;
    // No flag and no lock reason is set, so the badge alone has to bring out this text.
    QTest::addRow("Dock-only artwork") << false << false << false << false << false << QString() << u"dock.rectangle"_qs
                                       << u"Dock-only artwork"_qs;
    QTest::addRow("a plain editable app says nothing")
        << false << false << false << false << false << QString() << QString() << QString();
    // The same protection on a folder gives only the lock reason, without the "Protected macOS
    // app" and "Dock only" parts of the first row.
    QTest::addRow("a protected folder has no Dock label")
        << true << true << false << false << false << u"Protected system folder icon"_qs << u"info.circle"_qs
        << u"Protected system folder icon"_qs;
}

// Fills a tile state by hand, so the wording is tested without a gallery, a test root or a load.
void TestAppIconLibrary::tileStatusTexts()
{
    QFETCH(bool, folder);
    QFETCH(QString, lockReason);
    QFETCH(QString, badge);
    AppIconTileState state;
    state.app = AppIconEntry(QUrl::fromLocalFile(u"/Applications/Some.app"_qs), u"Some"_qs, folder);
    QFETCH(bool, systemProtected);
    QFETCH(bool, administrator);
    QFETCH(bool, pending);
    QFETCH(bool, customized);
    state.isSystemProtected = systemProtected;
    state.needsAdministrator = administrator;
    state.isPending = pending;
    state.isCustomized = customized;
    // Assigned only when there is text, because an empty string would still count as a reason that
    // is present.
    if (!lockReason.isEmpty())
        state.lockReason = lockReason;
    if (!badge.isEmpty())
        state.badge = badge;
    QTEST(state.statusDescription(), "status");
    QFETCH(QString, status);
    // The help text puts the name in front, as in "Some · Change pending". With an empty status it
    // is the bare name, with no separator left hanging.
    QCOMPARE(state.help(), status.isEmpty() ? u"Some"_qs : u"Some · "_qs + status);
}

// Supplies main() with an application object. The class is defined in a .cpp file, so its moc
// output has to be included below it.
QTEST_MAIN(TestAppIconLibrary)
#include "tst_AppIconLibrary.moc"
