/*
 * Runs the window radius and Finder changes against a scratch Mac folder and checks what reaches
 * disk, the saved records, the helper's runs and Finder's process ID. init() builds that folder
 * and installs the app before a test, and cleanup() removes both. A test seeds preferences, calls
 * WindowCorners::apply() or Backend::updateFinder(), then reads the property lists back from the
 * files. A changed process ID stands for a Finder restart, and an unchanged one for no restart.
 * The failure cases compare files and records with the state before the call, so a change must
 * either be complete or leave nothing behind.
 */
#include "BuiltApp.h"
#include "engine/Backend.h"
#include "engine/NativeThemeBinaries.h"
#include "engine/WindowCorners.h"
#include "icons/IconFixtures.h"
#include "model/AccessRestoration.h"
#include "model/FinderCorners.h"
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/AppearanceHelper.h"
#include "support/Scripts.h"
#include "support/StandInMac.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QTest>
#include <memory>

// Finder's corner keys and the global window radius on a copy of the default stand-in Mac with the built bundle.
class TestFinderApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowRadiusIsStoredAndReadBack_data();
    void windowRadiusIsStoredAndReadBack();
    void windowRadiusKeepsItsRecord();
    void unsavedWindowRadiusChangesNothing();
    void unwritablePreferencesFolder();

    void sidebarApplyRestartsFinder();
    void restoreRemovesBothKeysWithoutReadiness();
    void noSidebarRemovesOnlyTheSidebar();
    void selectionRunsTheHelperInsteadOfARestart();
    void blockedSelectionWritesNothing();
    void helperFailureRollsBack_data();
    void helperFailureRollsBack();
    void restartFailureRollsBack();
    void unsavedFinderPreferencesChangeNothing();

private:
    // Asked anew on each call because the path depends on the root that init() set up for the
    // current test.
    QString finderFile() const { return PreferenceDomain(FinderCorners::domain()).filePath(); }
    QString globalFile() const { return PreferenceDomain(PreferenceDomain::anyApplicationName()).filePath(); }
    // Gives an empty array when the file can't be opened, so a missing file and an empty one look
    // the same.
    static QByteArray bytes(const QString& path);
    // Gives an empty map when the file is missing or isn't a readable property list. Compare with
    // a map that has at least one entry, or check an unrelated key, to be sure the file was really
    // read.
    static QVariantMap values(const QString& path);
    QString finderPid() const
    {
        return readText(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid"))).trimmed();
    }
    static QList<QStringList> helperRuns() { return AppearanceHelper::runs(); }
    static void failHelper(const QString& body) { AppearanceHelper::replace(body); }
    // An invalid QVariant means that no record exists for the key. Records are kept apart from the
    // preference itself, in the app's own defaults, and hold "original" and "applied" entries.
    static QVariant record(const QString& domain, const QString& key)
    {
        return UserDefaults::standard().object(AccessRestoration::recordKey(domain, key));
    }

    // Declared before m_app so that the app is also destroyed first if cleanup() hasn't run.
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<BuiltApp> m_app;
};

// The root has to exist before BuiltApp is created. Each test gets fresh copies, so preferences,
// records and helper runs don't carry over to the next one.
void TestFinderApply::init()
{
    m_root = std::make_unique<TestRoot>();
    QVERIFY(copyTemplate(m_root->root()));
    m_app = std::make_unique<BuiltApp>();
    // Finder runs from the start.
    m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/launchd/com.apple.Finder.pid")), "300\n");
}

// Reverse order of init(): the app goes while its root still exists.
void TestFinderApply::cleanup()
{
    m_app.reset();
    m_root.reset();
}

QByteArray TestFinderApply::bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both steps may fail quietly: bytes() gives an empty array, which fromXml() can't turn into a
// value, and value_or() then leads to an empty map.
QVariantMap TestFinderApply::values(const QString& path)
{
    return PropertyList::fromXml(bytes(path)).value_or(QVariant()).toMap();
}

// Each row gives the key's value beforehand, the radius asked for, and what must then be on disk,
// in the message and in effect. An invalid QVariant stands for an absent key.
void TestFinderApply::windowRadiusIsStoredAndReadBack_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<int>("radius"); // -1: no radius
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("effective");
    const QVariant none;
    // Zero has a stored form of its own: 0.01 goes into the file, yet the effective radius reads
    // back as 0. With the key absent the effective radius is 16, so 0 and "not set" stay distinct.
    QTest::addRow("0 is stored as 0.01") << none << 0 << QVariant(0.01) << QStringLiteral("Saved 0 pt.") << 0.0;
    // The earlier value is an integer on purpose: the write must change the type to a real as well
    // as the number.
    QTest::addRow("12 is stored as a real")
        << QVariant(qlonglong(20)) << 12 << QVariant(12.0) << QStringLiteral("Saved 12 pt.") << 12.0;
    QTest::addRow("no radius removes the key")
        << QVariant(20.0) << -1 << none << QStringLiteral("Restored the system radius.") << 16.0;
    QTest::addRow("no radius when none was ever set")
        << none << -1 << none << QStringLiteral("Restored the system radius.") << 16.0;
    QTest::addRow("a string is replaced")
        << QVariant(QStringLiteral("8")) << 30 << QVariant(30.0) << QStringLiteral("Saved 30 pt.") << 30.0;
}

// Seeds the global file, applies the radius and reads the file itself, so a value held only in
// memory would not pass.
void TestFinderApply::windowRadiusIsStoredAndReadBack()
{
    QFETCH(QVariant, before);
    QFETCH(int, radius);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    QFETCH(double, effective);
    // An unrelated key that must survive the write. It also proves that the file was readable
    // afterwards, since values() gives an empty map for a broken one.
    QVariantMap global{{QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark")}};
    if (before.isValid())
        global.insert(FinderCorners::window(), before);
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), global);

    // The int column can't hold an empty optional, so -1 is turned into one here.
    const std::optional<int> asked = radius < 0 ? std::nullopt : std::optional<int>(radius);
    QCOMPARE(WindowCorners::apply(asked), (ActionResult{true, message}));

    const QVariantMap after = values(globalFile());
    QCOMPARE(after.value(QStringLiteral("AppleInterfaceStyle")), QVariant(QStringLiteral("Dark")));
    QCOMPARE(after.contains(FinderCorners::window()), stored.isValid());
    if (stored.isValid()) {
        // QVariant compares numbers across types, so an integer 12 would equal 12.0. The type is
        // therefore checked separately.
        QCOMPARE(after.value(FinderCorners::window()).typeId(), int(QMetaType::Double));
        QCOMPARE(after.value(FinderCorners::window()).toDouble(), stored.toDouble());
    }
    QCOMPARE(FinderCorners::effectiveWindowRadius(), effective);
    // The window radius is a plain preference; saving it must not start the helper.
    QVERIFY(helperRuns().isEmpty());
}

// Follows one record through three calls, starting from a stored 8. Applying 12 gives original 8
// and applied 12; removing the radius drops "applied" but keeps the original; applying 8 again
// removes the record.
void TestFinderApply::windowRadiusKeepsItsRecord()
{
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 8.0}});
    // Spelled out rather than taken from recordDomain(), because saved records are looked up by
    // this name and would be lost if it changed.
    const QString domain = QStringLiteral("kCFPreferencesAnyApplication");
    QCOMPARE(WindowCorners::recordDomain(), domain);

    QVERIFY(WindowCorners::apply(12).success);
    QCOMPARE(record(domain, FinderCorners::window()),
             QVariant(QVariantMap{{QStringLiteral("original"), 8.0}, {QStringLiteral("applied"), 12.0}}));
    QVERIFY(WindowCorners::apply(std::nullopt).success);
    QCOMPARE(record(domain, FinderCorners::window()), QVariant(QVariantMap{{QStringLiteral("original"), 8.0}}));
    // Back to the original: nothing left to restore.
    QVERIFY(WindowCorners::apply(8).success);
    QVERIFY(!record(domain, FinderCorners::window()).isValid());
}

// A global file that can't be parsed must be left byte for byte as it was, since overwriting it
// would lose whatever other settings it holds.
void TestFinderApply::unsavedWindowRadiusChangesNothing()
{
    // Cut off in the middle of the value. The 9 must not be picked up: the effective radius below
    // is 16, the figure for an absent key.
    const QByteArray corrupt = "<?xml version=\"1.0\"?><plist><dict><key>NSConvolutionOverride1</key><real>9";
    m_root->writeFile(globalFile(), corrupt);
    QCOMPARE(WindowCorners::apply(20),
             (ActionResult{false, QStringLiteral("Couldn’t save the system-wide window radius.")}));
    QCOMPARE(bytes(globalFile()), corrupt);
    QVERIFY(!record(WindowCorners::recordDomain(), FinderCorners::window()).isValid());
    // This process does not pretend the radius was saved either.
    QVERIFY(!PreferenceDomain(PreferenceDomain::anyApplicationName()).value(FinderCorners::window()).isValid());
    QCOMPARE(FinderCorners::effectiveWindowRadius(), 16.0);

    // Once the file is readable again, the next write carries nothing of the failed one.
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 9.0}});
    // Writing an unrelated key flushes this domain. If the failed 20 were still pending, it would
    // replace the 9 here.
    PreferenceDomain global(PreferenceDomain::anyApplicationName());
    global.setValue(QStringLiteral("AppleInterfaceStyle"), QStringLiteral("Dark"));
    QVERIFY(global.synchronize());
    QCOMPARE(values(globalFile()).value(FinderCorners::window()), QVariant(9.0));
}

// Here the files are readable but can't be replaced, unlike the corrupt file cases. Both the
// global radius and Finder's sidebar radius must report failure and keep file, in-process value
// and record unchanged.
void TestFinderApply::unwritablePreferencesFolder()
{
    m_root->writePreferences(PreferenceDomain::anyApplicationName(), {{FinderCorners::window(), 9.0}});
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), qlonglong(6)}});
    const QByteArray global = bytes(globalFile());
    const QByteArray finder = bytes(finderFile());
    const QString pid = finderPid();
    const QString folder = MacRoot::preferencesDirectory();
    // Without write permission on the folder no file can be created or renamed in it, while
    // existing files can still be read.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The results are kept in variables because a failing QCOMPARE returns at once, which would
    // leave the folder read-only.
    ActionResult window;
    ActionResult sidebar;
    double effective = 0;
    {
        // Root ignores permission bits, so the calls run with an ordinary user's checks. The scope
        // ends that state before the permissions are put back.
        const IconFixtures::OrdinaryUser user;
        if (!user.ok()) {
            // QSKIP leaves the function, so the folder must be made writable before it.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("Running as root without the right to lower its own permission checks");
        }
        window = WindowCorners::apply(20);
        effective = FinderCorners::effectiveWindowRadius();
        sidebar = Backend::updateFinder(12, std::nullopt);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(window, (ActionResult{false, QStringLiteral("Couldn’t save the system-wide window radius.")}));
    QCOMPARE(effective, 9.0);
    QCOMPARE(sidebar, (ActionResult{false, QStringLiteral("Couldn’t save Finder’s sidebar preferences.")}));
    QCOMPARE(bytes(globalFile()), global);
    QCOMPARE(bytes(finderFile()), finder);
    QCOMPARE(finderPid(), pid);
    // Asks through PreferenceDomain instead of the file: this process must see 6 as well, not the
    // 12 that failed to save.
    QCOMPARE(PreferenceDomain(FinderCorners::domain()).value(FinderCorners::sidebar()), QVariant(qlonglong(6)));
    QVERIFY(!record(WindowCorners::recordDomain(), FinderCorners::window()).isValid());
    QVERIFY(!record(FinderCorners::domain(), FinderCorners::sidebar()).isValid());
}

// With no selection radius, the sidebar value is written as an integer and Finder is restarted to
// load it. The window key and ShowPathbar must stay as they were.
void TestFinderApply::sidebarApplyRestartsFinder()
{
    m_root->writePreferences(FinderCorners::domain(),
                             {{FinderCorners::window(), 14.0}, {QStringLiteral("ShowPathbar"), true}});
    const QString pid = finderPid();
    QCOMPARE(Backend::updateFinder(10, std::nullopt),
             (ActionResult{true, QStringLiteral("Finder appearance applied.")}));
    const QVariantMap finder = values(finderFile());
    QCOMPARE(finder.value(FinderCorners::sidebar()).typeId(), int(QMetaType::LongLong));
    QCOMPARE(finder.value(FinderCorners::sidebar()), QVariant(qlonglong(10)));
    QCOMPARE(finder.value(FinderCorners::window()), QVariant(14.0));
    QCOMPARE(finder.value(QStringLiteral("ShowPathbar")), QVariant(true));
    QVERIFY(finderPid() != pid);
    QVERIFY(helperRuns().isEmpty());
    // The sidebar key was absent before, so the record has "applied" and no "original".
    QCOMPARE(record(FinderCorners::domain(), FinderCorners::sidebar()),
             QVariant(QVariantMap{{QStringLiteral("applied"), qlonglong(10)}}));
    // The window key wasn't changed, so it must not gain a record.
    QVERIFY(!record(FinderCorners::domain(), FinderCorners::window()).isValid());
}

// The third argument asks for a restore: both corner keys go, Finder restarts, and unrelated keys
// stay.
void TestFinderApply::restoreRemovesBothKeysWithoutReadiness()
{
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::window(), 14.0},
                                                       {FinderCorners::sidebar(), qlonglong(10)},
                                                       {QStringLiteral("ShowPathbar"), true}});
    const QString log = m_root->path(QStringLiteral("csrutil.log"));
    // This replacement leaves a log line when run. The missing log later shows that a restore goes
    // ahead without asking csrutil for the protection state.
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/csrutil")), QStringLiteral("echo run >> '%1'\n").arg(log));
    const QString pid = finderPid();
    QCOMPARE(Backend::updateFinder(std::nullopt, std::nullopt, true),
             (ActionResult{true, QStringLiteral("Restored Finder defaults.")}));
    QCOMPARE(values(finderFile()), (QVariantMap{{QStringLiteral("ShowPathbar"), true}}));
    QVERIFY(finderPid() != pid);
    QVERIFY(helperRuns().isEmpty());
    QVERIFY(!QFile::exists(log));
    // Only the original 14 is left in the record, as nothing is applied any more.
    QCOMPARE(record(FinderCorners::domain(), FinderCorners::window()),
             QVariant(QVariantMap{{QStringLiteral("original"), 14.0}}));
}

// Counterpart of the restore test: the same empty arguments without the restore flag remove the
// sidebar key and leave the window key at 14.
void TestFinderApply::noSidebarRemovesOnlyTheSidebar()
{
    m_root->writePreferences(FinderCorners::domain(),
                             {{FinderCorners::window(), 14.0}, {FinderCorners::sidebar(), qlonglong(10)}});
    QCOMPARE(Backend::updateFinder(std::nullopt, std::nullopt),
             (ActionResult{true, QStringLiteral("Finder appearance applied.")}));
    QCOMPARE(values(finderFile()), (QVariantMap{{FinderCorners::window(), 14.0}}));
}

// A selection radius of 8 goes to the helper as arguments, while the sidebar radius of 10 still
// goes to the preferences. Finder's process ID stays the same, as a plain restart isn't part of
// this path.
void TestFinderApply::selectionRunsTheHelperInsteadOfARestart()
{
    const QString pid = finderPid();
    QCOMPARE(Backend::updateFinder(10, 8), (ActionResult{true, QStringLiteral("Finder appearance applied.")}));
    QCOMPARE(helperRuns(), (QList<QStringList>{{QStringLiteral("--target"), QStringLiteral("finder"),
                                                QStringLiteral("--radius"), QStringLiteral("8")}}));
    QCOMPARE(finderPid(), pid);
    QCOMPARE(values(finderFile()).value(FinderCorners::sidebar()), QVariant(qlonglong(10)));
}

// With protection reported as enabled, a selection is refused before anything is touched: no
// sidebar write, restart, helper run or record.
void TestFinderApply::blockedSelectionWritesNothing()
{
    m_root->writeFile(m_root->path(QStringLiteral("private/var/stand-in/sip")), "enabled\n");
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), qlonglong(4)}});
    const QByteArray before = bytes(finderFile());
    const QString pid = finderPid();
    const ActionResult result = Backend::updateFinder(10, 8);
    QVERIFY(!result.success);
    QVERIFY2(result.message.endsWith(QStringLiteral(". See Getting Started and SIP in Help.")),
             qPrintable(result.message));
    // The help sentence is appended to a reason. A reason that kept its own full stop would
    // produce two in a row.
    QVERIFY(!result.message.contains(QStringLiteral("..")));
    QCOMPARE(bytes(finderFile()), before);
    QCOMPARE(finderPid(), pid);
    QVERIFY(helperRuns().isEmpty());
    QVERIFY(!record(FinderCorners::domain(), FinderCorners::sidebar()).isValid());
}

// Rolling back has two forms, depending on whether the sidebar key existed: put the 6 back, or
// remove the key again.
void TestFinderApply::helperFailureRollsBack_data()
{
    QTest::addColumn<QVariant>("earlier");
    QTest::addRow("earlier value written back") << QVariant(qlonglong(6));
    QTest::addRow("key removed again") << QVariant();
}

// The sidebar value is written before the helper runs, so a failing helper means undoing that
// write and restarting Finder.
void TestFinderApply::helperFailureRollsBack()
{
    QFETCH(QVariant, earlier);
    QVariantMap finder{{QStringLiteral("ShowPathbar"), true}};
    if (earlier.isValid())
        finder.insert(FinderCorners::sidebar(), earlier);
    m_root->writePreferences(FinderCorners::domain(), finder);
    // The spaces around the text must be trimmed before the helper's output becomes the result's
    // message.
    failHelper(QStringLiteral("echo ' Finder could not be patched. '\nexit 1"));
    const QString pid = finderPid();
    QCOMPARE(Backend::updateFinder(10, 8), (ActionResult{false, QStringLiteral("Finder could not be patched.")}));
    QCOMPARE(values(finderFile()), finder);
    QVERIFY(finderPid() != pid); // restarted to load the earlier values
    QVERIFY(!record(FinderCorners::domain(), FinderCorners::sidebar()).isValid());
}

// The restart itself fails here, so the sidebar must return from 12 to 6 and launchctl's error
// text must become the message.
void TestFinderApply::restartFailureRollsBack()
{
    m_root->writePreferences(FinderCorners::domain(), {{FinderCorners::sidebar(), qlonglong(6)}});
    const QString log = m_root->path(QStringLiteral("launchctl.log"));
    // Logs its arguments before failing, so that failed attempts can be counted too.
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")),
                QStringLiteral("echo \"$*\" >> '%1'\necho 'Operation not permitted while System Integrity "
                               "Protection is engaged' >&2\nexit 150\n")
                    .arg(log));
    QCOMPARE(
        Backend::updateFinder(12, std::nullopt),
        (ActionResult{false, QStringLiteral("Operation not permitted while System Integrity Protection is engaged")}));
    QCOMPARE(values(finderFile()), (QVariantMap{{FinderCorners::sidebar(), qlonglong(6)}}));
    const QString kickstart = QStringLiteral("kickstart -k -p gui/%1/com.apple.Finder\n").arg(getuid());
    // Two identical lines are expected: a failed first restart doesn't keep a second attempt from
    // being made. The -k option makes launchctl kill a running Finder before starting it.
    QCOMPARE(readText(log), kickstart + kickstart);
}

// Finder's file is corrupt, so the save must fail before the restart. The file, the process ID,
// the record and the value seen by this process all stay as they were.
void TestFinderApply::unsavedFinderPreferencesChangeNothing()
{
    const QByteArray corrupt = "<?xml version=\"1.0\"?><plist><dict><key>ShowPathbar</key><true/>";
    m_root->writeFile(finderFile(), corrupt);
    const QString pid = finderPid();
    QCOMPARE(Backend::updateFinder(10, std::nullopt, true),
             (ActionResult{false, QStringLiteral("Couldn’t save Finder’s sidebar preferences.")}));
    QCOMPARE(bytes(finderFile()), corrupt);
    QCOMPARE(finderPid(), pid);
    QVERIFY(!record(FinderCorners::domain(), FinderCorners::sidebar()).isValid());
    QVERIFY(!PreferenceDomain(FinderCorners::domain()).value(FinderCorners::sidebar()).isValid());
}

// Starts a QCoreApplication, so the tests need no window system. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFinderApply)
#include "tst_FinderApply.moc"
