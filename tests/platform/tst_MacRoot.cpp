/*
 * Checks how MacRoot lays out a private copy of a Mac file tree and maps Mac paths into it. The
 * root and the template it is filled from are chosen through two environment variables, so the
 * tests set these before calling MacRoot and clear them at the end. One test fills a new root,
 * changes a preference and starts again; another points at a template that does not exist. The
 * table-driven test compares path strings alone and never calls prepare().
 */
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "support/StandInMac.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestMacRoot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartFillsTheRootAndTheHome();
    void missingTemplateIsReported();
    void pathsStayInsideTheRoot_data();
    void pathsStayInsideTheRoot();
};

void TestMacRoot::firstStartFillsTheRootAndTheHome()
{
    QTemporaryDir dir;
    // QTemporaryDir creates only the outer folder, so "mac" does not exist yet and prepare() has
    // to make it.
    const QString root = dir.filePath(QStringLiteral("mac"));
    qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(root));
    qputenv("DOCK_VANTREL_TEMPLATE", QFile::encodeName(binDirectory() + QStringLiteral("/mac-template")));
    QVERIFY(MacRoot::prepare());
    // Checking for an executable, not just a file, shows that the permission bits came along with
    // the contents.
    QVERIFY(QFileInfo(MacRoot::path(QStringLiteral("/bin/launchctl"))).isExecutable());
    QVERIFY(QFileInfo(MacRoot::path(QStringLiteral("/Applications/Safari.app/Contents/Info.plist"))).isFile());
    QVERIFY(QFileInfo(MacRoot::temporaryDirectory()).isDir());
    QVERIFY(QFileInfo(MacRoot::applicationSupportDirectory()).isDir());
    QVERIFY(QFileInfo(MacRoot::home() + QStringLiteral("/Downloads")).isDir());
    const QVariant pinned = PreferenceDomain(QStringLiteral("com.apple.dock")).value(QStringLiteral("persistent-apps"));
    // A missing file or key would give an invalid QVariant, whose list is empty, so this fails for
    // those cases too.
    QVERIFY(pinned.toList().size() > 3);

    // A second start keeps what the user changed.
    PreferenceDomain dock(QStringLiteral("com.apple.dock"));
    dock.setValue(QStringLiteral("tilesize"), 30.0);
    // The change must be on disk before the second prepare(), or there would be no changed file
    // for it to keep.
    QVERIFY(dock.synchronize());
    QVERIFY(MacRoot::prepare());
    QCOMPARE(PreferenceDomain(QStringLiteral("com.apple.dock")).value(QStringLiteral("tilesize")).toDouble(), 30.0);
    qunsetenv("DOCK_VANTREL_TEMPLATE");
    qunsetenv("DOCK_VANTREL_ROOT");
}

void TestMacRoot::missingTemplateIsReported()
{
    QTemporaryDir dir;
    qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(dir.filePath(QStringLiteral("mac"))));
    qputenv("DOCK_VANTREL_TEMPLATE", QFile::encodeName(dir.filePath(QStringLiteral("none"))));
    const Result<void> prepared = MacRoot::prepare();
    QVERIFY(!prepared);
    QVERIFY(prepared.error().localizedDescription().contains(QStringLiteral("template")));
    // A failed start must not leave a root folder behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("mac"))));
    qunsetenv("DOCK_VANTREL_TEMPLATE");
    qunsetenv("DOCK_VANTREL_ROOT");
}

void TestMacRoot::pathsStayInsideTheRoot_data()
{
    // "inside" is the expected path below the root. "<login>" stands for the login name, which is
    // known only at run time.
    QTest::addColumn<QString>("macPath");
    QTest::addColumn<QString>("inside");
    QTest::addRow("an absolute path") << QStringLiteral("/Applications/Safari.app")
                                      << QStringLiteral("/Applications/Safari.app");
    QTest::addRow("dot-dot steps stop at the root") << QStringLiteral("/../../etc") << QStringLiteral("/etc");
    QTest::addRow("the home folder") << QStringLiteral("~") << QStringLiteral("/Users/<login>");
    QTest::addRow("inside the home folder") << QStringLiteral("~/Library") << QStringLiteral("/Users/<login>/Library");
    QTest::addRow("one step up from the home folder") << QStringLiteral("~/../other") << QStringLiteral("/Users/other");
    // The home folder is two levels deep: the first step gives /Users, the second the root, and
    // the third has nowhere left to go.
    QTest::addRow("more steps up from the home folder than there are")
        << QStringLiteral("~/../../..") << QStringLiteral("/");
    QTest::addRow("steps up from the home folder, then down")
        << QStringLiteral("~/../../../../etc/passwd") << QStringLiteral("/etc/passwd");
}

void TestMacRoot::pathsStayInsideTheRoot()
{
    QFETCH(QString, macPath);
    QFETCH(QString, inside);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("mac"));
    qputenv("DOCK_VANTREL_ROOT", QFile::encodeName(root));
    // The root is expected without a trailing slash, so "/" is handled apart. The copy of "inside"
    // is needed because replace() changes the string it is called on.
    const QString expected = inside == QStringLiteral("/")
                                 ? root
                                 : root + QString(inside).replace(QStringLiteral("<login>"), MacRoot::loginName());
    QCOMPARE(MacRoot::path(macPath), expected);
    qunsetenv("DOCK_VANTREL_ROOT");
}

QTEST_GUILESS_MAIN(TestMacRoot)
#include "tst_MacRoot.moc"
