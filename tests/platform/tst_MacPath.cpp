/*
 * Checks the handling of Mac paths laid over a real directory: tidying their text, following links
 * inside the root, mapping real paths back, and recognising packages and applications. Tests that
 * need files create a TestRoot and build the tree through MacRoot::path; the purely textual ones
 * use none. MacPath calls take and return Mac paths, fromRealPath being the one that is given a
 * real path. The last test covers file flags, which are also looked up by Mac path.
 */
#include "platform/FileFlags.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestMacPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardized_data();
    void standardized();
    void resolvesLinksInsideTheRoot_data();
    void resolvesLinksInsideTheRoot();
    void linkLoopEnds();
    void realPathsMapBack();
    void namesAndPackages();
    void applicationExtension_data();
    void applicationExtension();
    void fileFlagsAreKeptWithTheFile();
};

void TestMacPath::standardized_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("standard");
    QTest::addRow("plain") << "/Applications/Safari.app"
                           << "/Applications/Safari.app";
    QTest::addRow("trailing slash") << "/Applications/"
                                    << "/Applications";
    QTest::addRow("dot and repeated slashes") << "/Users//me/./Desktop"
                                              << "/Users/me/Desktop";
    QTest::addRow("dot-dot") << "/Users/me/../you"
                             << "/Users/you";
    // A dot-dot at the top has nothing left to remove and is dropped.
    QTest::addRow("dot-dot never climbs above the top") << "/../../etc"
                                                        << "/etc";
    QTest::addRow("the top") << "/"
                             << "/";
}

// No tree exists here, so the results follow from the text of the path alone, with no regard to
// links.
void TestMacPath::standardized()
{
    QFETCH(QString, path);
    QFETCH(QString, standard);
    QCOMPARE(MacPath::standardized(path), standard);
}

void TestMacPath::resolvesLinksInsideTheRoot_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolved");
    QTest::addRow("no link") << "/Volumes/Disk/Real.app"
                             << "/Volumes/Disk/Real.app";
    QTest::addRow("a relative link") << "/Applications/Relative.app"
                                     << "/Volumes/Disk/Real.app";
    QTest::addRow("an absolute link into the root") << "/Applications/Absolute.app"
                                                    << "/Volumes/Disk/Real.app";
    QTest::addRow("an absolute Mac path as target") << "/Applications/MacStyle.app"
                                                    << "/Volumes/Disk/Real.app";
    QTest::addRow("a linked folder on the way") << "/Applications/Disk/Real.app/Contents"
                                                << "/Volumes/Disk/Real.app/Contents";
    // Only the part that exists can be followed; the rest is appended as it stands, so a path to a
    // file not yet created can be resolved too.
    QTest::addRow("a missing tail is kept") << "/Applications/Disk/Missing/x"
                                            << "/Volumes/Disk/Missing/x";
    // Tidying the text first would give /Applications. The link has to be followed before dot-dot
    // is applied: /Volumes/Disk, then its parent.
    QTest::addRow("dot-dot after a link goes from the target") << "/Applications/Disk/.."
                                                               << "/Volumes";
}

void TestMacPath::resolvesLinksInsideTheRoot()
{
    QFETCH(QString, path);
    QFETCH(QString, resolved);
    TestRoot root;
    QDir().mkpath(MacRoot::path(QStringLiteral("/Volumes/Disk/Real.app/Contents")));
    QDir().mkpath(MacRoot::path(QStringLiteral("/Applications")));
    // QFile::link takes the target first. This one is relative to the folder that holds the link,
    // /Applications, and stays as written.
    QVERIFY(QFile::link(QStringLiteral("../Volumes/Disk/Real.app"),
                        MacRoot::path(QStringLiteral("/Applications/Relative.app"))));
    // Here the target is the real path, root included, so it has to be mapped back to a Mac path.
    QVERIFY(QFile::link(MacRoot::path(QStringLiteral("/Volumes/Disk/Real.app")),
                        MacRoot::path(QStringLiteral("/Applications/Absolute.app"))));
    // This target is a Mac path as it would be on a Mac. For the host system it points outside the
    // root, so it must be read as starting at the root.
    QVERIFY(QFile::link(QStringLiteral("/Volumes/Disk/Real.app"),
                        MacRoot::path(QStringLiteral("/Applications/MacStyle.app"))));
    QVERIFY(QFile::link(MacRoot::path(QStringLiteral("/Volumes/Disk")),
                        MacRoot::path(QStringLiteral("/Applications/Disk"))));
    QCOMPARE(MacPath::resolvingSymlinks(path), resolved);
}

// The two links point at each other, so following them without a bound would never return. Which
// of the two names comes back is left open; it only has to stay within /Loop.
void TestMacPath::linkLoopEnds()
{
    TestRoot root;
    QDir().mkpath(MacRoot::path(QStringLiteral("/Loop")));
    QVERIFY(QFile::link(QStringLiteral("b"), MacRoot::path(QStringLiteral("/Loop/a"))));
    QVERIFY(QFile::link(QStringLiteral("a"), MacRoot::path(QStringLiteral("/Loop/b"))));
    QVERIFY(MacPath::resolvingSymlinks(QStringLiteral("/Loop/a")).startsWith(QStringLiteral("/Loop/")));
}

void TestMacPath::realPathsMapBack()
{
    TestRoot root;
    QCOMPARE(MacPath::fromRealPath(MacRoot::path(QStringLiteral("/Applications/Safari.app"))),
             QStringLiteral("/Applications/Safari.app"));
    // The root itself becomes a slash and not an empty path.
    QCOMPARE(MacPath::fromRealPath(MacRoot::root()), QStringLiteral("/"));
    // This sibling directory begins with the same text as the root. Comparing prefixes alone would
    // accept it; the match has to end at a path separator.
    QVERIFY(!MacPath::fromRealPath(MacRoot::root() + QStringLiteral("-other/x")));
    QVERIFY(!MacPath::fromRealPath(QStringLiteral("/etc/passwd")));
    QCOMPARE(MacPath::homePath(), QStringLiteral("/Users/") + MacRoot::loginName());
    QCOMPARE(MacRoot::path(MacPath::homePath()), MacRoot::home());
}

void TestMacPath::namesAndPackages()
{
    TestRoot root;
    QCOMPARE(MacPath::displayName(QStringLiteral("/")), QStringLiteral("Macintosh HD"));
    QCOMPARE(MacPath::displayName(QStringLiteral("/Applications/Safari.app")), QStringLiteral("Safari.app"));
    // The extension keeps its case, so callers that compare it must allow for that. A leading dot
    // belongs to the name, which leaves .hidden without an extension.
    QCOMPARE(MacPath::extension(QStringLiteral("/A/Tool.App")), QStringLiteral("App"));
    QCOMPARE(MacPath::extension(QStringLiteral("/A/.hidden")), QString());
    QCOMPARE(MacPath::extension(QStringLiteral("/A/plain")), QString());

    QDir().mkpath(MacRoot::path(QStringLiteral("/Work/Kit.Framework")));
    QDir().mkpath(MacRoot::path(QStringLiteral("/Work/Notes.d")));
    // A regular file, unlike the two directories above: a package has to be a directory, whatever
    // its name ends in.
    QFile file(MacRoot::path(QStringLiteral("/Work/File.bundle")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The capital F shows that a package's extension is matched without regard to case.
    QVERIFY(MacPath::isPackage(QStringLiteral("/Work/Kit.Framework")));
    QVERIFY(!MacPath::isPackage(QStringLiteral("/Work/Notes.d")));
    QVERIFY(!MacPath::isPackage(QStringLiteral("/Work/File.bundle")));
}

void TestMacPath::applicationExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("application");
    QTest::addRow("a bundle's path") << "/Applications/Notes.app" << true;
    QTest::addRow("a folder URL's path, which ends in a slash") << "/Applications/Notes.app/" << true;
    QTest::addRow("repeated trailing slashes") << "/Applications/Notes.app//" << true;
    QTest::addRow("the extension in capitals") << "/Applications/Notes.APP/" << true;
    // The check goes by the path's text, so it also works for real paths that have no Mac
    // equivalent. The last component, Clock.app, decides.
    QTest::addRow("a real path outside the root")
        << "/opt/Dock Vantrel.app/Contents/Library/LoginItems/Clock.app/" << true;
    // The last component is Contents; an .app further up doesn't count.
    QTest::addRow("a folder inside a bundle") << "/Applications/Notes.app/Contents/" << false;
    QTest::addRow("a name that only ends in app") << "/Applications/Snapp/" << false;
    // With nothing before the dot, .app is a hidden name and not an extension.
    QTest::addRow("a hidden name") << "/Applications/.app/" << false;
    QTest::addRow("another extension") << "/Applications/Notes.appex/" << false;
    QTest::addRow("the top") << "/" << false;
}

void TestMacPath::applicationExtension()
{
    QFETCH(QString, path);
    QFETCH(bool, application);
    QCOMPARE(MacPath::hasApplicationExtension(path), application);
}

void TestMacPath::fileFlagsAreKeptWithTheFile()
{
    TestRoot root;
    QDir().mkpath(MacRoot::path(QStringLiteral("/Work/Locked")));
    // Existing without flags gives 0, while a missing path gives no value at all. Code that treats
    // the two alike would take a missing file for an unlocked one.
    QCOMPARE(FileFlags::flags(QStringLiteral("/Work/Locked")), 0u);
    QVERIFY(!FileFlags::flags(QStringLiteral("/Work/Missing")));
    QVERIFY(FileFlags::setFlags(QStringLiteral("/Work/Locked"), FileFlags::restricted));
    QCOMPARE(FileFlags::flags(QStringLiteral("/Work/Locked")), FileFlags::restricted);
    // lstat semantics: a link does not carry its target's flags.
    QVERIFY(QFile::link(MacRoot::path(QStringLiteral("/Work/Locked")), MacRoot::path(QStringLiteral("/Work/Link"))));
    QCOMPARE(FileFlags::flags(QStringLiteral("/Work/Link")), 0u);
}

QTEST_GUILESS_MAIN(TestMacPath)
#include "tst_MacPath.moc"
