/*
 * Starts the icon writer as a child process and judges it from outside: by the line it prints, its
 * exit status and the files it leaves. The tests build bundles in a TestRoot, then pass a mode,
 * the absolute root and an app path as arguments, with the image on standard input. The tables
 * vary one of these inputs at a time, because the writer has to check each for itself and not rely
 * on its caller. Refusals are checked on disk as well as in the answer.
 */
#include "icons/IconFixtures.h"
#include "platform/FileIcons.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace IconFixtures;

// The privileged writer as its own program, run directly with the arguments the approval would pass on.
class TestIconWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathChecks_data();
    void pathChecks();
    void iconBytes_data();
    void iconBytes();
    void linksInPlaceOfTheIconAreReplaced();
    void removal();
    void commandLine_data();
    void commandLine();
    void rootChecks_data();
    void rootChecks();
    void stoppedWritersLeftoversAreRemoved_data();
    void stoppedWritersLeftoversAreRemoved();
};

namespace {

// The defaults stand for a program that did not start: empty output and -1 match neither of the
// answers the tests expect, so such a run fails the comparison.
struct Answer
{
    QByteArray output;
    int status = -1;
};

// The path goes straight to QProcess, so the ".." in it can stay.
QString writerPath()
{
    QString bin = qEnvironmentVariable("DOCK_VANTREL_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return bin + QStringLiteral("/dock-vantrel-icon-writer");
}

// Runs the writer once and waits for it. Unless a test passes its own environment, the child
// inherits that of the test program.
Answer runWriter(const QStringList& arguments, const QByteArray& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(writerPath(), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the channel, which takes effect once the pending data is written, gives the writer
    // its end of input. Without it a program that reads to the end would keep waiting.
    process.closeWriteChannel();
    process.waitForFinished();
    return {process.readAllStandardOutput(), process.exitCode()};
}

// Made absolute because the writer refuses a relative root, as one of the command line rows shows.
QString rootPath()
{
    return QFileInfo(MacRoot::root()).absoluteFilePath();
}

// Encoded anew on each call. The tests compare written files with a fresh call, so they rely on
// the same picture giving the same bytes.
QByteArray iconPng()
{
    return png(solidImage(256, 256, Qt::red));
}

// Takes a real path on disk, so callers translate Mac paths with MacRoot::path first. A file that
// cannot be opened yields an empty array.
QByteArray fileBytes(const QString& realPath)
{
    QFile file(realPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestIconWriter::pathChecks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("an app directly in /Applications") << "/Applications/Tool.app" << true;
    QTest::addRow("an app in a subfolder such as Utilities") << "/Applications/Utilities/Tool.app" << true;
    QTest::addRow("an extension in capitals") << "/Applications/Caps.APP" << true;
    // Leads to a genuine app, so the link itself is the reason for the refusal.
    QTest::addRow("a symlink in place of the bundle") << "/Applications/Link.app" << false;
    QTest::addRow("a symlinked folder on the way") << "/Applications/LinkedDir/Tool.app" << false;
    QTest::addRow("a path outside /Applications") << "/Volumes/Disk/Tool.app" << false;
    QTest::addRow("a path that climbs out with ..") << "/Applications/../Volumes/Disk/Tool.app" << false;
    // Would resolve to an accepted bundle, but the writer refuses such components and does not
    // tidy the path first. The rows with a single dot, an empty component and a trailing slash
    // follow the same rule.
    QTest::addRow("a .. component inside /Applications") << "/Applications/Utilities/../Tool.app" << false;
    QTest::addRow("a . component") << "/Applications/./Tool.app" << false;
    QTest::addRow("an empty component") << "/Applications//Tool.app" << false;
    QTest::addRow("a trailing slash") << "/Applications/Tool.app/" << false;
    QTest::addRow("an app inside another app") << "/Applications/Tool.app/Contents/Inner.app" << false;
    QTest::addRow("a bundle that is not an app") << "/Applications/Kit.bundle" << false;
    // The folder exists and ends in .app, but nothing is left of its name before the extension.
    QTest::addRow("a name that is only the extension") << "/Applications/.app" << false;
    QTest::addRow("a missing bundle") << "/Applications/Missing.app" << false;
    QTest::addRow("a file in place of the bundle") << "/Applications/File.app" << false;
    QTest::addRow("a relative path") << "Applications/Tool.app" << false;
    QTest::addRow("lower-case applications") << "/applications/Tool.app" << false;
}

void TestIconWriter::pathChecks()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    TestRoot root;
    // Targets are built even for paths that must be refused, so those rows fail on the writer's
    // own rules and not for want of a bundle.
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    makeBundle(QStringLiteral("/Applications/Utilities/Tool.app"), QStringLiteral("local.tool.u"));
    makeBundle(QStringLiteral("/Applications/Caps.APP"), QStringLiteral("local.caps"));
    makeBundle(QStringLiteral("/Applications/Tool.app/Contents/Inner.app"), QStringLiteral("local.inner"));
    makeBundle(QStringLiteral("/Applications/Kit.bundle"), QStringLiteral("local.kit"));
    makeBundle(QStringLiteral("/Applications/.app"), QStringLiteral("local.dot"));
    makeBundle(QStringLiteral("/Volumes/Disk/Tool.app"), QStringLiteral("local.disk"));
    makeBundle(QStringLiteral("/applications/Tool.app"), QStringLiteral("local.lower"));
    // Reached as /Applications/LinkedDir/Tool.app through the link made below.
    makeFolder(QStringLiteral("/Volumes/Disk/Dir/Tool.app"));
    writeBytes(QStringLiteral("/Applications/File.app"), "plain file");
    QVERIFY(makeLink(QStringLiteral("/Applications/Link.app"), QStringLiteral("/Volumes/Disk/Tool.app")));
    QVERIFY(makeLink(QStringLiteral("/Applications/LinkedDir"), QStringLiteral("/Volumes/Disk/Dir")));

    const Answer answer = runWriter({QStringLiteral("set"), rootPath(), path}, iconPng());
    QCOMPARE(answer.output, accepted ? QByteArray("ok\n") : QByteArray("failed\n"));
    QCOMPARE(answer.status, accepted ? 0 : 1);
    // For rows with ".." or a link this path still leads to the real bundle, so an icon written at
    // the resolved place would be noticed too.
    const QString real = MacRoot::path(path) + QStringLiteral("/Icon\r");
    QCOMPARE(QFile::exists(real), accepted);
    if (accepted)
        QCOMPARE(fileBytes(real), iconPng());
    // Nothing was written through the links either.
    QVERIFY(!QFile::exists(MacRoot::path(QStringLiteral("/Volumes/Disk/Tool.app/Icon\r"))));
    QVERIFY(!QFile::exists(MacRoot::path(QStringLiteral("/Volumes/Disk/Dir/Tool.app/Icon\r"))));
}

void TestIconWriter::iconBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    const QByteArray good = iconPng();
    QByteArray badCrc = good;
    // A PNG starts with an 8 byte signature, a 4 byte length, a 4 byte type and 13 bytes of header
    // data, so the checksum begins at 8 + 4 + 4 + 13 = 29. The exclusive or with a non-zero value
    // is certain to change the byte.
    badCrc[29] = static_cast<char>(badCrc[29] ^ 0x55);
    QByteArray zeroWidth = good;
    // The width fills bytes 16 to 19, the first field of the header data.
    zeroWidth.replace(16, 4, QByteArray(4, '\0'));
    QByteArray notIhdr = good;
    // The type of the first chunk is at bytes 12 to 15 and has to be IHDR.
    notIhdr.replace(12, 4, "IDAT");
    QTest::addRow("a PNG") << good << true;
    QTest::addRow("text") << QByteArray("not an image at all, just text") << false;
    QTest::addRow("nothing") << QByteArray() << false;
    // The length is given because the data contains NUL bytes, at which the constructor would
    // otherwise stop.
    QTest::addRow("a JPEG") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)
                            << false;
    QTest::addRow("a PNG signature alone") << good.left(8) << false;
    QTest::addRow("a header whose checksum is wrong") << badCrc << false;
    QTest::addRow("a header of width zero") << zeroWidth << false;
    QTest::addRow("a first chunk that is not the header") << notIhdr << false;
    // Begins as a valid PNG and is padded with 5 MiB of zeros, so a check of the header alone
    // would let it through.
    QTest::addRow("more than the size limit") << good + QByteArray(5 * 1024 * 1024, '\0') << false;
}

// Feeds each byte sequence to a valid app path, so the image data alone decides. The count at the
// end includes hidden files because the writer's temporary names begin with a dot. The fixture
// puts no file at the bundle's top level, which leaves one file after success, the icon, and none
// after a refusal.
void TestIconWriter::iconBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    const Answer answer =
        runWriter({QStringLiteral("set"), rootPath(), QStringLiteral("/Applications/Tool.app")}, bytes);
    QCOMPARE(answer.output, accepted ? QByteArray("ok\n") : QByteArray("failed\n"));
    QCOMPARE(FileIcons::hasCustomIconFile(QStringLiteral("/Applications/Tool.app")), accepted);
    // No temporary file is left behind.
    QCOMPARE(QDir(MacRoot::path(QStringLiteral("/Applications/Tool.app"))).entryList(QDir::Files | QDir::Hidden).size(),
             accepted ? 1 : 0);
}

void TestIconWriter::linksInPlaceOfTheIconAreReplaced()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    writeBytes(QStringLiteral("/Volumes/secret"), "secret");
    writeBytes(QStringLiteral("/Volumes/shared"), "shared");
    const QString icon = MacRoot::path(QStringLiteral("/Applications/Tool.app/Icon\r"));

    // Opening the icon's name for writing would follow this link and overwrite the file outside
    // the bundle. The writer has to put a new file in its place, which is why the link must be
    // gone afterwards.
    QVERIFY(QFile::link(MacRoot::path(QStringLiteral("/Volumes/secret")), icon));
    QCOMPARE(runWriter({QStringLiteral("set"), rootPath(), QStringLiteral("/Applications/Tool.app")}, iconPng()).output,
             QByteArray("ok\n"));
    QCOMPARE(fileBytes(MacRoot::path(QStringLiteral("/Volumes/secret"))), QByteArray("secret"));
    QVERIFY(!QFileInfo(icon).isSymLink());
    QCOMPARE(fileBytes(icon), iconPng());

    // link() fails if the new name already exists, so the icon from the first half goes first.
    QFile::remove(icon);
    // A hard link is a second name for the same file and cannot be recognized as a link. Writing
    // in place would change both names, so the unchanged content of the shared file is the proof
    // that the icon was replaced.
    QVERIFY(::link(QFile::encodeName(MacRoot::path(QStringLiteral("/Volumes/shared"))).constData(),
                   QFile::encodeName(icon).constData()) == 0);
    QCOMPARE(runWriter({QStringLiteral("set"), rootPath(), QStringLiteral("/Applications/Tool.app")}, iconPng()).output,
             QByteArray("ok\n"));
    QCOMPARE(fileBytes(MacRoot::path(QStringLiteral("/Volumes/shared"))), QByteArray("shared"));
    QCOMPARE(fileBytes(icon), iconPng());
}

void TestIconWriter::removal()
{
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    const QStringList remove{QStringLiteral("remove"), rootPath(), QStringLiteral("/Applications/Tool.app")};
    writeBytes(QStringLiteral("/Applications/Tool.app/Icon\r"), iconPng());
    QCOMPARE(runWriter(remove).output, QByteArray("ok\n"));
    QVERIFY(!FileIcons::hasCustomIconFile(QStringLiteral("/Applications/Tool.app")));
    // The icon is already gone, and removing nothing still counts as success.
    QCOMPARE(runWriter(remove).output, QByteArray("ok\n"));

    // A folder under the icon's name is not an icon file, so the writer reports failure. The
    // bundle is of no further use here, hence another app below.
    makeFolder(QStringLiteral("/Applications/Tool.app/Icon\r"));
    QCOMPARE(runWriter(remove).output, QByteArray("failed\n"));

    makeBundle(QStringLiteral("/Volumes/Disk/Other.app"), QStringLiteral("local.other"));
    writeBytes(QStringLiteral("/Volumes/Disk/Other.app/Icon\r"), iconPng());
    // Removal follows the same path rules as setting: a linked bundle is refused, and the icon
    // behind the link has to survive.
    QVERIFY(makeLink(QStringLiteral("/Applications/Other.app"), QStringLiteral("/Volumes/Disk/Other.app")));
    QCOMPARE(runWriter({QStringLiteral("remove"), rootPath(), QStringLiteral("/Applications/Other.app")}).output,
             QByteArray("failed\n"));
    QVERIFY(FileIcons::hasCustomIconFile(QStringLiteral("/Volumes/Disk/Other.app")));
}

void TestIconWriter::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("no arguments") << QStringList();
    // The data function runs before the test body creates its root, so the rows carry the marker
    // <root>, which commandLine() replaces with the real path.
    QTest::addRow("an unknown mode") << QStringList{QStringLiteral("write"), QStringLiteral("<root>"),
                                                    QStringLiteral("/Applications/Tool.app")};
    QTest::addRow("a relative root") << QStringList{QStringLiteral("set"), QStringLiteral("relative/root"),
                                                    QStringLiteral("/Applications/Tool.app")};
    // The first three arguments are valid, so only their number is wrong.
    QTest::addRow("an extra argument") << QStringList{QStringLiteral("set"), QStringLiteral("<root>"),
                                                      QStringLiteral("/Applications/Tool.app"), QStringLiteral("x")};
}

void TestIconWriter::commandLine()
{
    QFETCH(QStringList, arguments);
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    arguments.replaceInStrings(QStringLiteral("<root>"), rootPath());
    // The image sent along is valid, so the arguments are the sole reason for the refusal.
    QCOMPARE(runWriter(arguments, iconPng()).output, QByteArray("failed\n"));
    QVERIFY(!FileIcons::hasCustomIconFile(QStringLiteral("/Applications/Tool.app")));
}

void TestIconWriter::rootChecks_data()
{
    // Names the setup that rootChecks() builds; "own" matches no branch there and runs with the
    // unchanged defaults.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("the root of the user who runs the writer") << "own" << true;
    QTest::addRow("the root of the user who asked for the approval") << "pkexec owner" << true;
    QTest::addRow("a root that is a symlink to the root") << "root link" << false;
    QTest::addRow("a root reached through a symlinked folder") << "folder link" << false;
    QTest::addRow("a root with a .. component") << "dot-dot" << false;
    QTest::addRow("an approval asked by another user than the root's owner") << "pkexec other" << false;
    QTest::addRow("an approval whose user is not a number") << "pkexec malformed" << false;
    QTest::addRow("a root owned by another user") << "chown" << false;
}

void TestIconWriter::rootChecks()
{
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    QTemporaryDir elsewhere;
    QString rootArgument = rootPath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value inherited from the surrounding session would affect the rows that are meant to run
    // without one.
    environment.remove(QStringLiteral("PKEXEC_UID"));
    const QString owner = QString::number(QFileInfo(rootPath()).ownerId());
    if (how == QStringLiteral("pkexec owner")) {
        environment.insert(QStringLiteral("PKEXEC_UID"), owner);
    } else if (how == QStringLiteral("root link")) {
        rootArgument = elsewhere.filePath(QStringLiteral("root"));
        QVERIFY(QFile::link(rootPath(), rootArgument));
    } else if (how == QStringLiteral("folder link")) {
        // The link stands for the parent folder of the root. With a root of /tmp/r, "up" leads to
        // /tmp and the argument ends in up/r, which names the right folder through a link in the
        // middle of the path.
        QVERIFY(QFile::link(QFileInfo(rootPath()).absolutePath(), elsewhere.filePath(QStringLiteral("up"))));
        rootArgument = elsewhere.filePath(QStringLiteral("up/")) + QFileInfo(rootPath()).fileName();
    } else if (how == QStringLiteral("dot-dot")) {
        // Names the root itself by a detour; /Applications exists because the bundle was built
        // above.
        rootArgument = rootPath() + QStringLiteral("/Applications/..");
    } else if (how == QStringLiteral("pkexec other")) {
        // One more than the owner's number is certain to be another user.
        environment.insert(QStringLiteral("PKEXEC_UID"), QString::number(QFileInfo(rootPath()).ownerId() + 1));
    } else if (how == QStringLiteral("pkexec malformed")) {
        // A lenient parser would stop at the letter, read "1000x" as 1000 and so accept the owner.
        // The whole text has to be a number.
        environment.insert(QStringLiteral("PKEXEC_UID"), owner + QStringLiteral("x"));
    } else if (how == QStringLiteral("chown")) {
        // Only a privileged process may give a folder away, so this row is skipped for others.
        if (::geteuid() != 0)
            QSKIP("Giving the root to another user needs the administrator's rights.");
        // Passing -1 as the group leaves it unchanged; only the owner moves away from the user who
        // runs the writer.
        QVERIFY(::chown(QFile::encodeName(rootPath()).constData(), ::getuid() + 4242, static_cast<gid_t>(-1)) == 0);
    }
    const Answer answer = runWriter({QStringLiteral("set"), rootArgument, QStringLiteral("/Applications/Tool.app")},
                                    iconPng(), environment);
    QCOMPARE(answer.output, accepted ? QByteArray("ok\n") : QByteArray("failed\n"));
    // Looks in the real root whatever rootArgument said, so a write by way of a link or a detour
    // would be found.
    QCOMPARE(FileIcons::hasCustomIconFile(QStringLiteral("/Applications/Tool.app")), accepted);
}

void TestIconWriter::stoppedWritersLeftoversAreRemoved_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addRow("setting an icon") << "set";
    QTest::addRow("removing the icon") << "remove";
}

void TestIconWriter::stoppedWritersLeftoversAreRemoved()
{
    QFETCH(QString, mode);
    TestRoot root;
    makeBundle(QStringLiteral("/Applications/Tool.app"), QStringLiteral("local.tool"));
    const QString bundle = QStringLiteral("/Applications/Tool.app/");
    // A leftover's name is ".Icon." followed by twelve characters. The first three fit, the fourth
    // has only five characters after the prefix, and the last lacks the leading dot.
    const QStringList names{QStringLiteral(".Icon.abcdefghijk1"), QStringLiteral(".Icon.0123456789ab"),
                            QStringLiteral(".Icon.fresh0000000"), QStringLiteral(".Icon.short"),
                            QStringLiteral("Icon.abcdefghijk2")};
    for (const QString& name : names)
        writeBytes(bundle + name, iconPng());
    // The first two and the ones the writer does not name were left an hour ago.
    const utimbuf hourAgo{::time(nullptr) - 3600, ::time(nullptr) - 3600};
    // The times are set after writing, because writing would renew them. The third name is left
    // out and stays fresh, as a recent file could belong to a writer that is still at work.
    for (const QString& name : {names[0], names[1], names[3], names[4]})
        QVERIFY(::utime(QFile::encodeName(MacRoot::path(bundle + name)).constData(), &hourAgo) == 0);
    // An old folder of that name is no file of the writer.
    makeFolder(bundle + QStringLiteral(".Icon.folder000000"));

    // Both modes get an image on standard input, and both have to clear the leftovers on the way
    // to a successful answer.
    QCOMPARE(runWriter({mode, rootPath(), QStringLiteral("/Applications/Tool.app")}, iconPng()).output,
             QByteArray("ok\n"));
    QVERIFY(!QFile::exists(MacRoot::path(bundle + names[0])));
    QVERIFY(!QFile::exists(MacRoot::path(bundle + names[1])));
    // What stays is the fresh file, the two files with other names and the folder. The message
    // names the one that went missing.
    for (const QString& kept : {names[2], names[3], names[4], QStringLiteral(".Icon.folder000000")})
        QVERIFY2(QFile::exists(MacRoot::path(bundle + kept)), qPrintable(kept));
}

// The tests need an application object for its folder and for running child processes, but no GUI.
QTEST_GUILESS_MAIN(TestIconWriter)
#include "tst_IconWriter.moc"
