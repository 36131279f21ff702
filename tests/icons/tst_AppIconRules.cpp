/*
 * Checks which ways of changing an icon an AppIconEntry allows: writing it directly, going through
 * the administrator, or neither. Each test body sets up a TestRoot, builds bundles, folders and
 * links with the IconFixtures helpers, and then asks entries about them. Tests that depend on
 * write permission set mode 0555 first, query inside a block where OrdinaryUser is alive, and set
 * mode 0755 again after it. The last test turns from permissions to where the displayed image
 * comes from.
 */
#include "icons/AppIconEntry.h"
#include "icons/IconFixtures.h"
#include "platform/FileFlags.h"
#include "platform/FileIcons.h"
#include "platform/MacPath.h"
#include "support/TestRoot.h"

#include <QTest>

using namespace IconFixtures;

class TestAppIconRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemProtection_data();
    void systemProtection();
    void ownedAppTakesTheOrdinaryRoad();
    void unwritableAppInApplicationsNeedsTheAdministrator();
    void administratorRoadIsNarrow_data();
    void administratorRoadIsNarrow();
    void folderRules();
    void customIconAndImage();
};

void TestAppIconRules::systemProtection_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isFolder");
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<bool>("isProtected");
    QTest::addRow("/System itself") << "/System" << true << false << true;
    QTest::addRow("an app under /System") << "/System/Applications/Mail.app" << false << false << true;
    // Shares its first seven characters with /System, so a plain prefix comparison would wrongly
    // protect it.
    QTest::addRow("/Systemic is not /System") << "/Systemic" << true << false << false;
    QTest::addRow("the folder /Users") << "/Users" << true << false << true;
    QTest::addRow("the folder /private, never offered") << "/private" << true << false << true;
    // The fixed list of system folders counts for folder entries only, while the /System rule also
    // covers the app entry in the second row.
    QTest::addRow("an app entry at a system folder path") << "/Applications" << false << false << false;
    QTest::addRow("the Documents folder") << "~/Documents" << true << false << false;
    // Same path as the row above; the flag alone turns the verdict.
    QTest::addRow("a restricted Documents folder") << "~/Documents" << true << true << true;
    QTest::addRow("a restricted app") << "/Applications/Locked.app" << false << true << true;
}

void TestAppIconRules::systemProtection()
{
    QFETCH(QString, path);
    QFETCH(bool, isFolder);
    QFETCH(bool, restricted);
    QFETCH(bool, isProtected);
    TestRoot root;
    // Expands the home shorthand by hand: mid(1) of "~/Documents" leaves "/Documents", which is
    // joined to the home path.
    if (path.startsWith(QLatin1Char('~')))
        path = MacPath::homePath() + path.mid(1);
    // App rows get a bare folder too, so protection has to follow from path, entry kind and flags,
    // not from bundle contents.
    makeFolder(path);
    // The flags carry 0x1 beside restricted, so the entry has to test for the bit and not compare
    // the whole value.
    if (restricted)
        QVERIFY(FileFlags::setFlags(path, FileFlags::restricted | 0x1));
    const AppIconEntry entry(QUrl::fromLocalFile(path), MacPath::lastComponent(path), isFolder);
    QCOMPARE(entry.isSystemProtected(), isProtected);
    // A system app is a protected entry that is not a folder: "/System" is protected but no system
    // app, while Mail.app is both.
    QCOMPARE(entry.isSystemApp(), isProtected && !isFolder);
    // Checked in one direction only, because an unprotected entry can still be refused for other
    // reasons, such as a missing bundle identifier.
    if (isProtected)
        QVERIFY(!entry.canCustomize());
}

void TestAppIconRules::ownedAppTakesTheOrdinaryRoad()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Mine.app"), QStringLiteral("local.mine"));
    const AppIconEntry mine = app(QStringLiteral("/Applications/Mine.app"));
    QCOMPARE(mine.bundleIdentifier(), QStringLiteral("local.mine"));
    QVERIFY(mine.canCustomize());
    QVERIFY(!mine.needsAdministrator());
    QVERIFY(mine.canChooseArtwork());

    // Without an identifier the icon cannot be customized even though the bundle is writable. The
    // administrator is not offered either, since permission is not what stands in the way, yet
    // artwork can still be chosen.
    makeBundle(QStringLiteral("/Applications/Nameless.app"), QString());
    const AppIconEntry nameless = app(QStringLiteral("/Applications/Nameless.app"));
    QVERIFY(!nameless.bundleIdentifier());
    QVERIFY(!nameless.canCustomize());
    QVERIFY(!nameless.needsAdministrator());
    QVERIFY(nameless.canChooseArtwork());
}

void TestAppIconRules::unwritableAppInApplicationsNeedsTheAdministrator()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Installed.app"), QStringLiteral("local.installed"));
    QVERIFY(makeLink(QStringLiteral("/Volumes/Alias.app"), QStringLiteral("/Applications/Installed.app")));
    makeFolder(QStringLiteral("/Applications/Linked"));
    QVERIFY(
        makeLink(QStringLiteral("/Applications/Linked/Through.app"), QStringLiteral("/Applications/Installed.app")));
    // Taking write permission away comes last, once the bundle has its contents, because 0555
    // denies new entries to its owner as well.
    setMode(QStringLiteral("/Applications/Installed.app"), 0555);
    makeBundle(MacPath::homePath() + QStringLiteral("/Other/Elsewhere.app"), QStringLiteral("local.elsewhere"));
    setMode(MacPath::homePath() + QStringLiteral("/Other/Elsewhere.app"), 0555);

    {
        // Root passes permission checks whatever the mode says, so the entries are queried while
        // the process has lowered rights. They return when user goes out of scope, before the
        // modes are reset.
        const OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        const AppIconEntry installed = app(QStringLiteral("/Applications/Installed.app"));
        QVERIFY(!installed.canCustomize());
        QVERIFY(installed.needsAdministrator());
        // The same app reached through a link takes neither road.
        const AppIconEntry linked = app(QStringLiteral("/Applications/Linked/Through.app"));
        QVERIFY(!linked.canCustomize());
        QVERIFY(!linked.needsAdministrator());
        // Outside /Applications an app the user cannot write takes neither road.
        const AppIconEntry elsewhere = app(MacPath::homePath() + QStringLiteral("/Other/Elsewhere.app"));
        QVERIFY(!elsewhere.canCustomize());
        QVERIFY(!elsewhere.needsAdministrator());
    }
    // Giving write permission back also provides the counter-check: the same app becomes
    // customizable, so the mode alone had blocked it.
    setMode(QStringLiteral("/Applications/Installed.app"), 0755);
    setMode(MacPath::homePath() + QStringLiteral("/Other/Elsewhere.app"), 0755);
    QVERIFY(app(QStringLiteral("/Applications/Installed.app")).canCustomize());
}

void TestAppIconRules::administratorRoadIsNarrow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("needsAdministrator");
    QTest::addRow("an app directly in /Applications") << "/Applications/Tool.app" << true;
    QTest::addRow("an app in a subfolder such as Utilities") << "/Applications/Utilities/Tool.app" << true;
    // A parent folder that is itself an app closes the road, and the next row shows that its
    // extension is matched without regard to case.
    QTest::addRow("an app inside another app's bundle") << "/Applications/Host.app/Contents/Tool.app" << false;
    QTest::addRow("an app inside a bundle named in capitals") << "/Applications/HOST.APP/Tool.app" << false;
    // Unlike the extension, the name of the applications folder has to match in case.
    QTest::addRow("lower-case applications folder") << "/applications/Tool.app" << false;
    QTest::addRow("an extension in capitals") << "/Applications/Tool.APP" << true;
    QTest::addRow("not an app extension") << "/Applications/Tool.bundle" << false;
}

void TestAppIconRules::administratorRoadIsNarrow()
{
    QFETCH(QString, path);
    QFETCH(bool, needsAdministrator);
    TestRoot root;
    makeBundle(path, QStringLiteral("local.tool"));
    setMode(path, 0555);
    {
        const OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        QCOMPARE(app(path).needsAdministrator(), needsAdministrator);
        // Holds for each row, so a row that expects no administrator leaves the app with no road
        // at all.
        QVERIFY(!app(path).canCustomize());
    }
    setMode(path, 0755);
}

void TestAppIconRules::folderRules()
{
    TestRoot root;
    const QString documents = MacPath::homePath() + QStringLiteral("/Documents");
    // The extension makes this ordinary directory a package, which is refused both as a target and
    // for choosing artwork.
    const QString package = MacPath::homePath() + QStringLiteral("/Project.bundle");
    const QString locked = MacPath::homePath() + QStringLiteral("/Locked");
    makeFolder(documents);
    makeFolder(package);
    makeFolder(locked);
    QVERIFY(makeLink(MacPath::homePath() + QStringLiteral("/Docs"), documents));

    QVERIFY(folder(documents).canCustomize());
    QVERIFY(folder(documents).canChooseArtwork());
    QVERIFY(!folder(documents).needsAdministrator());
    QVERIFY(!folder(documents).bundleIdentifier());
    QVERIFY(!folder(package).canCustomize());
    QVERIFY(!folder(package).canChooseArtwork());
    // The link is refused although the folder it leads to was accepted above.
    QVERIFY(!folder(MacPath::homePath() + QStringLiteral("/Docs")).canCustomize());
    QVERIFY(!folder(MacPath::homePath() + QStringLiteral("/Missing")).canCustomize());

    // An unwritable folder in the home is simply refused; it does not get the administrator road
    // that an unwritable app in /Applications has.
    setMode(locked, 0555);
    {
        const OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        QVERIFY(!folder(locked).canCustomize());
        QVERIFY(!folder(locked).needsAdministrator());
    }
    setMode(locked, 0755);
}

void TestAppIconRules::customIconAndImage()
{
    TestRoot root;
    // The icon is named without an extension, and the image still has to be found as AppIcon.png
    // in Contents/Resources.
    const QVariantMap info{{QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon")}};
    makeBundle(QStringLiteral("/Applications/Painted.app"), QStringLiteral("local.painted"), info);
    writeBytes(QStringLiteral("/Applications/Painted.app/Contents/Resources/AppIcon.png"),
               png(solidImage(64, 64, Qt::red)));
    const AppIconEntry painted = app(QStringLiteral("/Applications/Painted.app"));
    QVERIFY(!painted.hasCustomIcon());
    QCOMPARE(painted.image().pixelColor(10, 10), QColor(Qt::red));

    // The entry made before this write is asked again below, so it has to look at the disk anew
    // and not keep its first answer. Size and colour both differ from the bundle's own icon, which
    // tells the two sources apart.
    writeBytes(QStringLiteral("/Applications/Painted.app/Icon\r"), png(solidImage(32, 32, Qt::blue)));
    QVERIFY(painted.hasCustomIcon());
    QCOMPARE(painted.image().size(), QSize(32, 32));
    QCOMPARE(painted.image().pixelColor(10, 10), QColor(Qt::blue));
    // "Icon" without the carriage return is an ordinary file.
    makeBundle(QStringLiteral("/Applications/Plain.app"), QStringLiteral("local.plain"));
    writeBytes(QStringLiteral("/Applications/Plain.app/Icon"), "x");
    QVERIFY(!app(QStringLiteral("/Applications/Plain.app")).hasCustomIcon());
}

// A guiless main is enough, since QImage needs no GUI application. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppIconRules)
#include "tst_AppIconRules.moc"
