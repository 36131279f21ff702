#include "icons/AppIconEntry.h"
#include "icons/IconFixtures.h"
#include "platform/FileFlags.h"
#include "platform/MacPath.h"
#include "support/TestRoot.h"

#include <QTest>

using namespace IconFixtures;

// Qt Test runs the private slots in declaration order and pairs extraFolders with
// extraFolders_data by the suffix, running it once per row. Q_OBJECT in a .cpp file needs the moc
// include at the end.
class TestAppIconDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsBundlesOnceWithIdentifiers();
    void sharedNamesFallBackToFileNames();
    void sortsTheFinderWay();
    void skipsHiddenItemsAndPackageContents();
    void foldersInCandidateOrder();
    void extraFolders_data();
    void extraFolders();
    void folderRefusesPackagesAndFiles();
};

namespace {

// Order and duplicates are kept, so one comparison covers content, sequence and count.
QStringList paths(const QList<AppIconEntry>& entries)
{
    QStringList result;
    for (const AppIconEntry& entry : entries)
        result.append(entry.path());
    return result;
}

// Two entries may share a name, so a test that must tell them apart compares paths as well.
QStringList names(const QList<AppIconEntry>& entries)
{
    QStringList result;
    for (const AppIconEntry& entry : entries)
        result.append(entry.name());
    return result;
}

} // namespace

void TestAppIconDiscovery::listsBundlesOnceWithIdentifiers()
{
    TestRoot root;
    // A QString as second argument picks the IconFixtures overload; the global makeBundle takes
    // the whole Info.plist map instead.
    makeBundle(QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari"));
    makeBundle(QStringLiteral("/System/Library/CoreServices/Finder.app"), QStringLiteral("com.apple.finder"));
    makeBundle(QStringLiteral("/Applications/Utilities/Console.app"), QStringLiteral("com.apple.Console"));
    makeBundle(QStringLiteral("/System/Applications/Mail.app"), QStringLiteral("com.apple.mail"));
    // Has an Info.plist but no CFBundleIdentifier, which is enough to keep it off the list.
    makeBundle(QStringLiteral("/Applications/Broken.app"), QString());
    // A bare folder with the .app suffix and no Info.plist is left out too.
    makeFolder(QStringLiteral("/Applications/Empty.app"));
    // The user's alias of an app in /Applications: the same bundle, listed once under its first name.
    QVERIFY(makeLink(MacPath::homePath() + QStringLiteral("/Applications/My Safari.app"),
                     QStringLiteral("/Applications/Safari.app")));
    makeBundle(MacPath::homePath() + QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));

    const QList<AppIconEntry> apps = AppIconEntry::discover();
    // The order follows the names across all scanned folders, not the folders themselves: Console
    // from Utilities comes first, and Safari from /Applications comes fourth.
    QCOMPARE(paths(apps),
             (QStringList{QStringLiteral("/Applications/Utilities/Console.app"),
                          QStringLiteral("/System/Library/CoreServices/Finder.app"),
                          QStringLiteral("/System/Applications/Mail.app"), QStringLiteral("/Applications/Safari.app"),
                          MacPath::homePath() + QStringLiteral("/Applications/Tool.app")}));
    QCOMPARE(names(apps), (QStringList{QStringLiteral("Console"), QStringLiteral("Finder"), QStringLiteral("Mail"),
                                       QStringLiteral("Safari"), QStringLiteral("Tool")}));
    for (const AppIconEntry& app : apps)
        QVERIFY(!app.isFolder());
}

void TestAppIconDiscovery::sharedNamesFallBackToFileNames()
{
    TestRoot root;
    // Display names that differ only in case take their bundles' file names; a unique one keeps its own.
    makeBundle(QStringLiteral("/Applications/Notes.app"), QStringLiteral("local.notes"));
    // Lies outside the scanned folders and is found only through the link made next. The entry
    // then carries the resolved path, while the link supplies the display name "notes", which
    // clashes with "Notes".
    makeBundle(QStringLiteral("/Volumes/Disk/Notes Old.app"), QStringLiteral("local.notes.old"));
    QVERIFY(makeLink(QStringLiteral("/Applications/Old/notes.app"), QStringLiteral("/Volumes/Disk/Notes Old.app")));
    makeBundle(QStringLiteral("/Applications/Preview.app"), QStringLiteral("local.preview"));
    // The link gives this bundle the display name "Shown". Nothing else uses that name yet, so it
    // stays, although the bundle's file is called "Real Name".
    makeBundle(QStringLiteral("/Volumes/Disk/Real Name.app"), QStringLiteral("local.real"));
    QVERIFY(makeLink(QStringLiteral("/Applications/Shown.app"), QStringLiteral("/Volumes/Disk/Real Name.app")));

    QList<AppIconEntry> apps = AppIconEntry::discover();
    QCOMPARE(names(apps), (QStringList{QStringLiteral("Notes"), QStringLiteral("Notes Old"), QStringLiteral("Preview"),
                                       QStringLiteral("Shown")}));
    QCOMPARE(paths(apps),
             (QStringList{QStringLiteral("/Applications/Notes.app"), QStringLiteral("/Volumes/Disk/Notes Old.app"),
                          QStringLiteral("/Applications/Preview.app"), QStringLiteral("/Volumes/Disk/Real Name.app")}));

    // A second link, "shown", now clashes with "Shown", so both entries lose their link names and
    // become "Other" and "Real Name". Sorting uses the final names: "Other" lands before
    // "Preview", where "shown" would have come after it.
    makeBundle(QStringLiteral("/Volumes/Disk/Other.app"), QStringLiteral("local.other"));
    QVERIFY(makeLink(MacPath::homePath() + QStringLiteral("/Applications/shown.app"),
                     QStringLiteral("/Volumes/Disk/Other.app")));
    QCOMPARE(names(AppIconEntry::discover()),
             (QStringList{QStringLiteral("Notes"), QStringLiteral("Notes Old"), QStringLiteral("Other"),
                          QStringLiteral("Preview"), QStringLiteral("Real Name")}));
}

void TestAppIconDiscovery::sortsTheFinderWay()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool 10.app"), QStringLiteral("local.t10"));
    makeBundle(QStringLiteral("/Applications/Tool 2.app"), QStringLiteral("local.t2"));
    makeBundle(QStringLiteral("/Applications/alpha.app"), QStringLiteral("local.alpha"));
    makeBundle(QStringLiteral("/Applications/Beta.app"), QStringLiteral("local.beta"));
    // The same name twice: both keep "Same" as file name, and the paths decide, against the scan order.
    makeBundle(MacPath::homePath() + QStringLiteral("/Applications/Same.app"), QStringLiteral("local.same.user"));
    makeBundle(QStringLiteral("/System/Applications/Same.app"), QStringLiteral("local.same.system"));

    const QList<AppIconEntry> apps = AppIconEntry::discover();
    // Case is ignored, so "alpha" precedes "Beta" although a capital B has the lower character
    // code. Digits compare as numbers, so 2 precedes 10, where a plain text comparison would put
    // "Tool 10" first.
    QCOMPARE(names(apps), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Same"),
                                       QStringLiteral("Same"), QStringLiteral("Tool 2"), QStringLiteral("Tool 10")}));
    // The names at 2 and 3 are equal, so only the paths can show which entry came first.
    QCOMPARE(apps.at(2).path(), QStringLiteral("/System/Applications/Same.app"));
    QCOMPARE(apps.at(3).path(), MacPath::homePath() + QStringLiteral("/Applications/Same.app"));
}

void TestAppIconDiscovery::skipsHiddenItemsAndPackageContents()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Visible.app"), QStringLiteral("local.visible"));
    makeBundle(QStringLiteral("/Applications/.Hidden.app"), QStringLiteral("local.hidden"));
    // Inner.app has an ordinary name; the dot on its parent folder is what hides it.
    makeBundle(QStringLiteral("/Applications/.secret/Inner.app"), QStringLiteral("local.inner"));
    makeBundle(QStringLiteral("/Applications/Flagged.app"), QStringLiteral("local.flagged"));
    // Bundles inside bundles and packages are never reached.
    makeBundle(QStringLiteral("/Applications/Visible.app/Contents/Helpers/Helper.app"), QStringLiteral("local.h"));
    makeBundle(QStringLiteral("/Applications/Kit.framework/Versions/Embedded.app"), QStringLiteral("local.e"));
    // The counterpart: plain folders are searched, here two levels down, so this one must be
    // listed.
    makeBundle(QStringLiteral("/Applications/Suite/Deep/Deeper.app"), QStringLiteral("local.deeper"));
    // The name has no leading dot, so the flag alone must keep this bundle out. If setting it
    // failed, the comparison below would fail for the wrong reason, hence the check.
    QVERIFY(FileFlags::setFlags(QStringLiteral("/Applications/Flagged.app"), 0x8000));

    QCOMPARE(paths(AppIconEntry::discover()), (QStringList{QStringLiteral("/Applications/Suite/Deep/Deeper.app"),
                                                           QStringLiteral("/Applications/Visible.app")}));
}

void TestAppIconDiscovery::foldersInCandidateOrder()
{
    TestRoot root;
    const QString home = MacPath::homePath();
    // Made in a different order from the one expected below, so the result cannot simply echo
    // creation order.
    for (const QString& name : {QStringLiteral("Public"), QStringLiteral("Desktop"), QStringLiteral("Music")})
        makeFolder(home + QLatin1Char('/') + name);
    // /private exists but must not appear, so being a folder at the top level is not enough.
    // /System is created along the way, as the parent of /System/Library.
    for (const QString& path : {QStringLiteral("/Applications"), QStringLiteral("/System/Library"),
                                QStringLiteral("/Users"), QStringLiteral("/private")})
        makeFolder(path);

    const QList<AppIconEntry> folders = AppIconEntry::folders({});
    QCOMPARE(paths(folders),
             (QStringList{home, home + QStringLiteral("/Desktop"), home + QStringLiteral("/Music"),
                          home + QStringLiteral("/Public"), QStringLiteral("/"), QStringLiteral("/Applications"),
                          QStringLiteral("/System"), QStringLiteral("/System/Library"), QStringLiteral("/Users")}));
    // Index 4 is "/", which has no last path component to serve as a name.
    QCOMPARE(folders.at(4).name(), QStringLiteral("Macintosh HD"));
    QCOMPARE(folders.first().name(), MacRoot::loginName());
    for (const AppIconEntry& folder : folders)
        QVERIFY(folder.isFolder());
}

void TestAppIconDiscovery::extraFolders_data()
{
    // An empty "listed" means that the extra path must leave the list unchanged.
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("listed");
    QTest::addRow("a plain folder is added at the end") << "/Volumes/Work/Projects"
                                                        << "/Volumes/Work/Projects";
    QTest::addRow("a system candidate is listed once") << "/Users"
                                                       << "";
    QTest::addRow("a file is dropped") << "/Volumes/Work/notes.txt"
                                       << "";
    QTest::addRow("a package is dropped") << "/Volumes/Work/Plugin.bundle"
                                          << "";
    QTest::addRow("a missing folder is dropped") << "/Volumes/Gone"
                                                 << "";
    // Links are resolved before duplicates are looked for: this one leads to the home's Desktop,
    // which is already a candidate.
    QTest::addRow("a link to the Desktop is a duplicate") << "/Volumes/Work/Desk"
                                                          << "";
    QTest::addRow("a link to another folder is listed resolved") << "/Volumes/Work/ToProjects"
                                                                 << "/Volumes/Work/Projects";
    QTest::addRow("a trailing slash and dot steps are standardized") << "/Volumes/Work/./Projects/"
                                                                     << "/Volumes/Work/Projects";
}

void TestAppIconDiscovery::extraFolders()
{
    QFETCH(QString, extra);
    QFETCH(QString, listed);
    // Built anew for each row. /Volumes/Gone is deliberately not created below, as its row needs a
    // missing folder.
    TestRoot root;
    const QString home = MacPath::homePath();
    makeFolder(home + QStringLiteral("/Desktop"));
    makeFolder(QStringLiteral("/Users"));
    makeFolder(QStringLiteral("/Volumes/Work/Projects"));
    makeFolder(QStringLiteral("/Volumes/Work/Plugin.bundle"));
    writeBytes(QStringLiteral("/Volumes/Work/notes.txt"), "text");
    QVERIFY(makeLink(QStringLiteral("/Volumes/Work/Desk"), home + QStringLiteral("/Desktop")));
    QVERIFY(makeLink(QStringLiteral("/Volumes/Work/ToProjects"), QStringLiteral("/Volumes/Work/Projects")));

    // The list without extras, taken from the same tree, is the baseline, so this test need not
    // repeat the built-in candidates.
    const QStringList without = paths(AppIconEntry::folders({}));
    const QStringList with = paths(AppIconEntry::folders({extra}));
    // Comparing whole lists also proves that an accepted extra goes last and disturbs nothing
    // before it. For ToProjects the result is the baseline followed by /Volumes/Work/Projects.
    QCOMPARE(with, listed.isEmpty() ? without : without + QStringList{listed});
}

void TestAppIconDiscovery::folderRefusesPackagesAndFiles()
{
    TestRoot root;
    makeFolder(QStringLiteral("/Volumes/Work/Plain"));
    // A directory on disk like Plain, so it must be refused for being a package.
    makeBundle(QStringLiteral("/Volumes/Work/Tool.app"), QStringLiteral("local.tool"));
    writeBytes(QStringLiteral("/Volumes/Work/file"), "x");
    QVERIFY(AppIconEntry::folder(QUrl::fromLocalFile(QStringLiteral("/Volumes/Work/Plain"))).has_value());
    QVERIFY(!AppIconEntry::folder(QUrl::fromLocalFile(QStringLiteral("/Volumes/Work/Tool.app"))));
    QVERIFY(!AppIconEntry::folder(QUrl::fromLocalFile(QStringLiteral("/Volumes/Work/file"))));
    QVERIFY(!AppIconEntry::folder(QUrl::fromLocalFile(QStringLiteral("/Volumes/Work/none"))));
}

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestAppIconDiscovery)
#include "tst_AppIconDiscovery.moc"
