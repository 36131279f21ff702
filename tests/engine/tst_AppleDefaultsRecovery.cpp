#include "BuiltApp.h"
#include "engine/AppleDefaultsRecovery.h"
#include "engine/DockStartupStore.h"
#include "engine/NativeThemeBinaries.h"
#include "icons/IconFixtures.h"
#include "model/AccessRestoration.h"
#include "model/DockLayout.h"
#include "model/FinderCorners.h"
#include "platform/AdministratorApproval.h"
#include "platform/FileIcons.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using Area = AppleDefaultsRecovery::Area;
// Lets the enum travel in a QVariant. The macro has to stand at global scope, hence the qualified
// name and the place outside the test class.
Q_DECLARE_METATYPE(AppleDefaultsRecovery::Area)

// Each area restored through the sheet's state on a copy of the default stand-in Mac with the built bundle.
class TestAppleDefaultsRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, so
    // extraFolderPaths gets a new root for each of its five rows.
    void init();
    void cleanup();

    void areasInOrderWithTheirTexts();
    void stateFollowsTheRestore();
    void dockPutsBackOnlyWhatTheApplicationChanged();
    void failedDockRestoreRollsBack();
    void finderRestoreResetsTheFinderSettings();
    void failedFinderRestoreKeepsTheFinderSettings();
    void windowsWithNothingEverSet();
    void iconsWithNoCustomIcons();
    void iconsRemovesEveryQualifyingIcon();
    void refusedApprovalCountsAsFailure();
    void extraFolderPaths_data();
    void extraFolderPaths();

private:
    // Chooses the area, confirms and waits for the sentence.
    static QString restored(AppleDefaultsRecovery& recovery, Area area);
    // The pid is kept as text, because callers only compare it with an earlier reading.
    QString launchdPid(const QString& label) const
    {
        return readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/%1.pid").arg(label))).trimmed();
    }
    void failKickstart() const;
    // Reads the domain's file from disk instead of asking the code under test. A file that can't
    // be opened and XML that gives no value both come back as an empty map, so an isEmpty check
    // also passes when the file is gone.
    static QVariantMap values(const QString& domain)
    {
        QFile file(PreferenceDomain(domain).filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
    }
    // Takes a Mac path such as /Applications/Safari.app and lets FileIcons say where the icon file
    // for it belongs, so hasCustomIcon looks in the place written here.
    static void setCustomIcon(const QString& macPath)
    {
        IconFixtures::writeBytes(FileIcons::customIconPath(macPath),
                                 IconFixtures::png(IconFixtures::solidImage(16, 16, Qt::red)));
    }
    static bool hasCustomIcon(const QString& macPath) { return FileIcons::hasCustomIconFile(macPath); }

    // Members are destroyed in reverse order, so even without cleanup the app would go before the
    // root it was set up on.
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
};

void TestAppleDefaultsRecovery::init()
{
    m_root = std::make_unique<TestRoot>();
    QVERIFY(copyTemplate(m_root->root()));
    m_app = std::make_unique<BuiltApp>();
    // Written after the template is copied, so these are the pids the tests read first. A restart
    // has to leave something other than 300 or 301.
    m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Dock.agent.pid")), "300\n");
    m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid")), "301\n");
}

void TestAppleDefaultsRecovery::cleanup()
{
    // Takes things down in the reverse order of init. Resetting an empty pointer does nothing, so
    // this also copes with an init that stopped at its QVERIFY and never made the app.
    m_app.reset();
    m_root.reset();
}

QString TestAppleDefaultsRecovery::restored(AppleDefaultsRecovery& recovery, Area area)
{
    recovery.setArea(area);
    recovery.requestRestore();
    // The spy must be listening before restore() starts. wait() then runs the event loop and
    // counts only signals that arrive during the wait, so this relies on finished being emitted
    // from the loop and not from inside restore().
    QSignalSpy finished(&recovery, &AppleDefaultsRecovery::finished);
    recovery.restore();
    // The two bracketed texts keep a timeout apart from a run that finished without a result, and
    // neither can be mistaken for an expected sentence.
    if (!finished.wait(20000))
        return QStringLiteral("(no result)");
    return recovery.result().value_or(QStringLiteral("(absent)"));
}

void TestAppleDefaultsRecovery::failKickstart() const
{
    // The working tool stays beside the script under a new name, so the script can hand on
    // whatever it doesn't refuse.
    const QString launchctl = MacRoot::path(QStringLiteral("/bin/launchctl"));
    QFile::rename(launchctl, launchctl + QStringLiteral(".real"));
    // Only a first argument of kickstart fails, with its reason on standard error and status 1.
    // Another subcommand goes to the renamed tool through exec, which keeps that tool's own output
    // and exit status.
    writeScript(launchctl, QStringLiteral("[ \"$1\" = kickstart ] && { echo 'Operation not permitted' >&2; exit 1; }\n"
                                          "exec '%1.real' \"$@\"\n")
                               .arg(launchctl));
}

void TestAppleDefaultsRecovery::areasInOrderWithTheirTexts()
{
    QCOMPARE(AppleDefaultsRecovery::allAreas(), (QList<Area>{Area::dock, Area::finder, Area::windows, Area::icons}));
    QStringList names;
    for (Area area : AppleDefaultsRecovery::allAreas())
        names.append(AppleDefaultsRecovery::rawValue(area));
    QCOMPARE(names, (QStringList{QStringLiteral("Dock"), QStringLiteral("Finder"), QStringLiteral("App windows"),
                                 QStringLiteral("App and folder icons")}));
    QCOMPARE(AppleDefaultsRecovery::description(Area::dock),
             QStringLiteral("Undo Dock Vantrel’s Dock layout and appearance changes, remove spacers, and restart the "
                            "Dock. Your own Dock settings and pinned apps stay."));
    QCOMPARE(AppleDefaultsRecovery::description(Area::finder),
             QStringLiteral("Restore Finder corner settings and restart Finder. Finish file transfers before "
                            "continuing."));
    QCOMPARE(AppleDefaultsRecovery::description(Area::windows),
             QStringLiteral("Restore the macOS window radius. Open apps pick it up when reopened."));
    QCOMPARE(AppleDefaultsRecovery::description(Area::icons),
             QStringLiteral("Remove custom icons from writable apps and folders in the gallery, including icons set "
                            "outside Dock Vantrel."));
    // The title carries the area's raw value, so renaming an area changes this sentence too.
    QCOMPARE(AppleDefaultsRecovery::confirmationTitle(Area::windows), QStringLiteral("Restore App windows defaults?"));
}

void TestAppleDefaultsRecovery::stateFollowsTheRestore()
{
    AppleDefaultsRecovery recovery;
    QCOMPARE(recovery.area(), Area::dock);
    QVERIFY(!recovery.busy());
    QVERIFY(!recovery.result());

    recovery.setArea(Area::windows);
    recovery.requestRestore();
    QVERIFY(recovery.showsConfirmation());
    recovery.cancelConfirmation();
    QVERIFY(!recovery.showsConfirmation());
    QVERIFY(!recovery.result()); // cancelling does nothing

    recovery.requestRestore();
    QSignalSpy finished(&recovery, &AppleDefaultsRecovery::finished);
    recovery.restore();
    // Checked before the event loop runs again, so this sees the state that restore() sets before
    // it returns.
    QVERIFY(recovery.busy());
    QVERIFY(!recovery.showsConfirmation());
    // While it works, nothing else starts and the area stays.
    recovery.setArea(Area::icons);
    recovery.requestRestore();
    recovery.restore();
    QCOMPARE(recovery.area(), Area::windows);
    QVERIFY(!recovery.showsConfirmation());
    QVERIFY(finished.wait(20000));
    // One signal in total shows that the second restore() call was ignored and not queued behind
    // the first.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!recovery.busy());
    QCOMPARE(recovery.result(), std::optional<QString>(QStringLiteral("Restored the system radius.")));

    // Another choice keeps the earlier sentence; a new restore clears it when it starts.
    recovery.setArea(Area::icons);
    QCOMPARE(recovery.result(), std::optional<QString>(QStringLiteral("Restored the system radius.")));
    // No requestRestore comes before this call: restore() starts from the chosen area whether or
    // not the confirmation was shown.
    recovery.restore();
    QVERIFY(!recovery.result());
    // The spy already holds the signal of the first run. wait() looks for a new one, so the old
    // signal can't satisfy it.
    QVERIFY(finished.wait(20000));
    QCOMPARE(recovery.result(), std::optional<QString>(QStringLiteral("Restored 0 icons. 0 couldn’t be restored.")));
}

// A recorded setting goes back only while its current value is still the applied one. The tile
// size is 64 and 64 was applied, so it returns to 48. The edge is left although right was applied,
// so the user's choice stays and bottom isn't brought back. Auto-hide has no record and is left
// alone. The spacer goes without any record, while the Safari tile stays.
void TestAppleDefaultsRecovery::dockPutsBackOnlyWhatTheApplicationChanged()
{
    const QVariantMap app =
        QVariantMap{{QStringLiteral("tile-type"), QStringLiteral("file-tile")},
                    {QStringLiteral("tile-data"),
                     QVariantMap{{QStringLiteral("bundle-identifier"), QStringLiteral("com.apple.Safari")}}}};
    const QVariantMap spacer{{QStringLiteral("tile-type"), QStringLiteral("small-spacer-tile")},
                             {QStringLiteral("tile-data"), QVariantMap()}};
    m_root->writePreferences(DockLayout::domain(), {{QStringLiteral("tilesize"), 64.0},
                                                    {QStringLiteral("autohide"), false},
                                                    {QStringLiteral("orientation"), QStringLiteral("left")},
                                                    {QStringLiteral("persistent-apps"), QVariantList{app, spacer}}});
    UserDefaults defaults = UserDefaults::standard();
    // The application changed the tile size from 48 and the edge from the bottom to the right; the user moved the
    // Dock to the left since, and set auto-hide alone.
    defaults.set(AccessRestoration::recordKey(DockLayout::domain(), QStringLiteral("tilesize")),
                 QVariantMap{{QStringLiteral("original"), 48.0}, {QStringLiteral("applied"), 64.0}});
    defaults.set(AccessRestoration::recordKey(DockLayout::domain(), QStringLiteral("orientation")),
                 QVariantMap{{QStringLiteral("original"), QStringLiteral("bottom")},
                             {QStringLiteral("applied"), QStringLiteral("right")}});
    // Has to be read before the restore, since the restart replaces it.
    const QString pid = launchdPid(QStringLiteral("com.apple.Dock.agent"));

    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::dock), QStringLiteral("Dock restarted."));
    const QVariantMap dock = values(DockLayout::domain());
    QCOMPARE(dock.value(QStringLiteral("tilesize")), QVariant(48.0));
    QCOMPARE(dock.value(QStringLiteral("autohide")), QVariant(false));
    QCOMPARE(dock.value(QStringLiteral("orientation")), QVariant(QStringLiteral("left")));
    QCOMPARE(dock.value(QStringLiteral("persistent-apps")), QVariant(QVariantList{app}));
    QVERIFY(launchdPid(QStringLiteral("com.apple.Dock.agent")) != pid);
    // The record goes once its value is back, so a later restore doesn't treat the setting as
    // still changed by the application.
    QVERIFY(!defaults.contains(AccessRestoration::recordKey(DockLayout::domain(), QStringLiteral("tilesize"))));
    // The restore took the road of every Dock apply, which remembers the plain look it applied.
    QCOMPARE(DockStartupStore::standard().readAppliedAppearance(), std::optional<DockStyle>(DockStyle()));
}

void TestAppleDefaultsRecovery::failedDockRestoreRollsBack()
{
    const QVariantList tiles{QVariantMap{{QStringLiteral("tile-type"), QStringLiteral("spacer-tile")},
                                         {QStringLiteral("tile-data"), QVariantMap()}}};
    // No change records are stored here, so the spacer is what the restore has to take out, and
    // its return is what shows the rollback.
    m_root->writePreferences(DockLayout::domain(),
                             {{QStringLiteral("tilesize"), 64.0}, {QStringLiteral("persistent-apps"), tiles}});
    // The snapshot goes through the same file reading as the later check, so differences in how
    // numbers are stored can't upset the comparison.
    const QVariantMap before = values(DockLayout::domain());
    failKickstart();
    AppleDefaultsRecovery recovery;
    // The first three words are what the failing kickstart printed; the advice after them is added
    // for the Dock. The Finder's failure sentence has no such addition.
    QCOMPARE(restored(recovery, Area::dock), QStringLiteral("Operation not permitted Restart the Dock to reload its "
                                                            "prior layout."));
    QVERIFY(PropertyList::equal(values(DockLayout::domain()), before));
}

void TestAppleDefaultsRecovery::finderRestoreResetsTheFinderSettings()
{
    // The domain holds nothing but these two keys, which is why the check after the restore can
    // ask for an empty map.
    m_root->writePreferences(FinderCorners::domain(),
                             {{FinderCorners::sidebar(), qlonglong(12)}, {FinderCorners::window(), 20.0}});
    UserDefaults defaults = UserDefaults::standard();
    defaults.set(QStringLiteral("finderSelectionMayBeApplied"), true);
    defaults.set(QStringLiteral("customFileRadius"), true);
    defaults.set(QStringLiteral("fileRadius"), 10.0);
    const QString pid = launchdPid(QStringLiteral("com.apple.Finder"));

    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::finder), QStringLiteral("Restored Finder defaults."));
    QVERIFY(values(FinderCorners::domain()).isEmpty());
    QVERIFY(launchdPid(QStringLiteral("com.apple.Finder")) != pid);
    // Besides the Finder's own domain, the application's stored choice has to go back: both flags
    // to false and the radius from 10 to 6. Otherwise the application would still describe corners
    // that are no longer set.
    QCOMPARE(defaults.object(QStringLiteral("finderSelectionMayBeApplied")), QVariant(false));
    QCOMPARE(defaults.object(QStringLiteral("customFileRadius")), QVariant(false));
    QCOMPARE(defaults.object(QStringLiteral("fileRadius")), QVariant(6.0));
}

// Starts from the same values as the successful restore. When the restart fails, the Finder domain
// and the application's settings must both keep them, so that the two still agree.
void TestAppleDefaultsRecovery::failedFinderRestoreKeepsTheFinderSettings()
{
    const QVariantMap finder{{FinderCorners::sidebar(), qlonglong(12)}, {FinderCorners::window(), 20.0}};
    m_root->writePreferences(FinderCorners::domain(), finder);
    UserDefaults defaults = UserDefaults::standard();
    defaults.set(QStringLiteral("finderSelectionMayBeApplied"), true);
    defaults.set(QStringLiteral("customFileRadius"), true);
    defaults.set(QStringLiteral("fileRadius"), 10.0);
    failKickstart();

    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::finder), QStringLiteral("Operation not permitted"));
    QCOMPARE(values(FinderCorners::domain()), finder);
    QCOMPARE(defaults.object(QStringLiteral("finderSelectionMayBeApplied")), QVariant(true));
    QCOMPARE(defaults.object(QStringLiteral("customFileRadius")), QVariant(true));
    QCOMPARE(defaults.object(QStringLiteral("fileRadius")), QVariant(10.0));
}

void TestAppleDefaultsRecovery::windowsWithNothingEverSet()
{
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 0.01}});
    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::windows), QStringLiteral("Restored the system radius."));
    QVERIFY(!values(PreferenceDomain::anyApplicationName()).contains(FinderCorners::window()));
    // The second run finds no radius to remove and still reports success, so an absent key is not
    // an error.
    QCOMPARE(restored(recovery, Area::windows), QStringLiteral("Restored the system radius."));
}

void TestAppleDefaultsRecovery::iconsWithNoCustomIcons()
{
    IconFixtures::makeFolder(MacPath::homePath() + QStringLiteral("/Desktop"));
    // Nothing here writes the application's own settings, so a file at this path after the run
    // could only come from the restore.
    const QString defaultsFile = PreferenceDomain(UserDefaults::applicationDomain()).filePath();
    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::icons), QStringLiteral("Restored 0 icons. 0 couldn’t be restored."));
    // Looking for icons must leave no trace: even an empty settings file would fail this.
    QVERIFY(!QFile::exists(defaultsFile));
}

void TestAppleDefaultsRecovery::iconsRemovesEveryQualifyingIcon()
{
    const QString home = MacPath::homePath();
    const QString desktop = home + QStringLiteral("/Desktop");
    const QString project = home + QStringLiteral("/Projects");
    const QString safari = QStringLiteral("/Applications/Safari.app");
    const QString mail = QStringLiteral("/System/Applications/Mail.app");
    IconFixtures::makeFolder(desktop);
    IconFixtures::makeFolder(project);
    // Four icons are planted and three are removed. Mail lies under /System, so it is passed over
    // and not counted as a failure, which gives 3 and 0 instead of 3 and 1.
    for (const QString& path : {desktop, project, safari, mail})
        setCustomIcon(path);
    // A gone folder is skipped; the project folder is in the gallery only through the setting.
    UserDefaults::standard().set(QStringLiteral("iconGalleryFolderPaths"),
                                 QStringLiteral("[\"%1\", \"%2/Gone\"]").arg(project, home).toUtf8());

    AppleDefaultsRecovery recovery;
    QCOMPARE(restored(recovery, Area::icons), QStringLiteral("Restored 3 icons. 0 couldn’t be restored."));
    QVERIFY(!hasCustomIcon(desktop));
    QVERIFY(!hasCustomIcon(project));
    QVERIFY(!hasCustomIcon(safari));
    QVERIFY(hasCustomIcon(mail)); // system-protected

    // An unreadable setting gives no extra folders.
    setCustomIcon(project);
    // The project's icon was planted again just before, because a count of 0 alone would also fit
    // a folder that was visited but had no icon.
    UserDefaults::standard().set(QStringLiteral("iconGalleryFolderPaths"), QByteArray("[not json"));
    // The same object is used again, so this also needs the folder setting to be read at each
    // restore and not kept from the first.
    QCOMPARE(restored(recovery, Area::icons), QStringLiteral("Restored 0 icons. 0 couldn’t be restored."));
    QVERIFY(hasCustomIcon(project));
}

void TestAppleDefaultsRecovery::refusedApprovalCountsAsFailure()
{
    const QString locked = QStringLiteral("/Applications/Locked.app");
    const QString desktop = MacPath::homePath() + QStringLiteral("/Desktop");
    IconFixtures::makeBundle(locked, QStringLiteral("local.locked"));
    IconFixtures::makeFolder(desktop);
    setCustomIcon(locked);
    setCustomIcon(desktop);
    const QString approval = m_root->path(QStringLiteral("refuse.sh"));
    // The launcher ends with status 126 without running the command it is given, so the approved
    // removal never takes place.
    writeScript(approval, QStringLiteral("exit 126\n"));
    qputenv(AdministratorApproval::launcherVariable().constData(), QFile::encodeName(approval));
    // Without write permission on the bundle its icon can't be removed directly, which sends the
    // restore to the approval launcher. Root passes over mode bits, hence the ordinary user below.
    IconFixtures::setMode(locked, 0555);
    // Declared outside the block so that the comparison can wait until the mode and the
    // environment are back. A failing QCOMPARE leaves the function at once and would otherwise
    // leave the variable set for later tests.
    QString sentence;
    {
        // Lives only for the inner block, so it is gone before the mode is changed back.
        const IconFixtures::OrdinaryUser user;
        if (!user.ok()) {
            // QSKIP returns from the function, so the unset further down would not be reached.
            qunsetenv(AdministratorApproval::launcherVariable().constData());
            QSKIP("Running as root without the right to lower its own permission checks");
        }
        AppleDefaultsRecovery recovery;
        sentence = restored(recovery, Area::icons);
    }
    IconFixtures::setMode(locked, 0755);
    qunsetenv(AdministratorApproval::launcherVariable().constData());
    // The refusal for one icon doesn't stop the run: the desktop's icon is still removed and
    // counted.
    QCOMPARE(sentence, QStringLiteral("Restored 1 icons. 1 couldn’t be restored."));
    QVERIFY(hasCustomIcon(locked));
    QVERIFY(!hasCustomIcon(desktop));
}

void TestAppleDefaultsRecovery::extraFolderPaths_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("paths");
    QTest::addRow("array of paths") << QByteArray(R"(["/Users/a/Work", "/Volumes/Data"])")
                                    << QStringList{QStringLiteral("/Users/a/Work"), QStringLiteral("/Volumes/Data")};
    QTest::addRow("empty data") << QByteArray() << QStringList{};
    // The list is taken whole or not at all: one number among the strings drops the valid path
    // beside it too.
    QTest::addRow("one element not a string") << QByteArray(R"(["/Users/a/Work", 4])") << QStringList{};
    QTest::addRow("an object") << QByteArray(R"({"path": "/Users/a"})") << QStringList{};
    QTest::addRow("not JSON") << QByteArray("/Users/a/Work") << QStringList{};
}

void TestAppleDefaultsRecovery::extraFolderPaths()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, paths);
    QCOMPARE(AppleDefaultsRecovery::extraFolderPaths(json), paths);
}

// Gives the tests a QCoreApplication, whose event loop the signal waits need, without a display.
// The moc file is included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppleDefaultsRecovery)
#include "tst_AppleDefaultsRecovery.moc"
