/*
 * Follows custom icons as they are set, removed and restored, together with the record that
 * ManagedAppIcons keeps in the user defaults. An icon is written directly where the app is
 * writable; an unwritable app in /Applications goes through an approval launcher that starts a
 * separate writer program. The record holds a digest of what was written and any icon found there
 * before, and restoreManagedIcons uses both to decide what to put back. The approval tests point
 * environment variables at a shell script in the test root, which notes its arguments for the
 * checks afterwards.
 */
#include "icons/AdministratorIconWriter.h"
#include "icons/AppIconEntry.h"
#include "icons/IconFixtures.h"
#include "icons/ManagedAppIcons.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/PropertyList.h"
#include "platform/TiffImage.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTest>

using namespace IconFixtures;

class TestAppIconWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstSetRecordsDigestOnly();
    void foreignIconIsKeptAsPreviousAndRestored();
    void iconChangedByOthersIsNotRestored();
    void removingForgetsTheRecord();
    void refusedWriteLeavesTheRecord();
    void damagedEntryCostsOnlyItself();
    void damagedRecordRestoresNothing();
    void approvalRoadRunsTheWriter();
    void refusedApprovalWritesNothing();
    void writerMustLeaveTheIconFile();
    void emptyImageNeverAsks();
    void preparedImageIsCentred();
};

namespace {

const QString owned = QStringLiteral("/Applications/Owned.app");
const QString installed = QStringLiteral("/Applications/Installed.app");

// Takes a path as the Mac sees it and maps it into the test root. A file that cannot be opened
// yields an empty array, the same as an empty file, so comparisons need non-empty expected bytes
// to mean anything.
QByteArray fileBytes(const QString& macPath)
{
    QFile file(MacRoot::path(macPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Samples the middle, for instance pixel 24, 24 of a 48 by 48 image, well away from edges that
// scaling or padding could affect.
QColor centreOf(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Environment variables set for the scope of one test.
class Environment
{
public:
    void set(const QByteArray& name, const QString& value)
    {
        // Remembers the name so that the destructor can clear it.
        m_names.append(name);
        qputenv(name.constData(), QFile::encodeName(value));
    }
    // Unsets the variables and does not bring back earlier values. Declared after TestRoot in the
    // tests, this object is destroyed first, so the variables are gone before the root they point
    // into.
    ~Environment()
    {
        for (const QByteArray& name : m_names)
            qunsetenv(name.constData());
    }

private:
    QList<QByteArray> m_names;
};

// A stand-in approval: records its argument vector (NUL-separated) and standard input, then does what body says.
QString approvalScript(const TestRoot& root, const QString& body)
{
    const QString script = root.path(QStringLiteral("approve.sh"));
    // The shell's printf repeats its format for each argument, so each one ends in a NUL and
    // spaces survive. The redirection truncates the file, which means argv describes the latest
    // launch only. The body is appended after arg() has run, so percent signs in it are left
    // alone.
    writeScript(script,
                QStringLiteral("printf '%s\\0' \"$@\" > \"%1\"\n").arg(root.path(QStringLiteral("argv"))) + body);
    return script;
}

// Runs the writer as the administrator would: the bundle writable for the duration, the input passed on.
QString approvingScript(const TestRoot& root)
{
    // The launcher receives the writer as $1, the mode as $2, the root as $3 and the app as $4, so
    // $3$4 is the real bundle: /tmp/r and /Applications/Installed.app give
    // /tmp/r/Applications/Installed.app. tee keeps a copy of the image while passing it on. The
    // status of a pipeline is that of its last command, here the writer, and it is saved at once
    // because the second chmod would overwrite it.
    return approvalScript(root, QStringLiteral("chmod u+w \"$3$4\"\n"
                                               "tee \"%1\" | \"$@\"\n"
                                               "status=$?\n"
                                               "chmod u-w \"$3$4\"\n"
                                               "exit $status\n")
                                    .arg(root.path(QStringLiteral("input"))));
}

QStringList recordedArguments(const TestRoot& root)
{
    // Each argument ends in a NUL, so "set\0x\0" splits into "set", "x" and an empty string, which
    // is dropped. An empty text splits into one empty string and therefore ends as an empty list.
    QStringList arguments = readText(root.path(QStringLiteral("argv"))).split(QLatin1Char('\0'));
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

QString writerPath()
{
    // The environment variable wins; otherwise the writer is looked for in the bin folder beside
    // the one that holds the test program.
    QString bin = qEnvironmentVariable("DOCK_VANTREL_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    // Folds the ".." away, so /build/tests/../bin becomes /build/bin before the path is handed
    // over and compared.
    return QDir::cleanPath(bin + QStringLiteral("/dock-vantrel-icon-writer"));
}

} // namespace

void TestAppIconWrites::firstSetRecordsDigestOnly()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));

    const QByteArray written = fileBytes(FileIcons::customIconPath(owned));
    QCOMPARE(centreOf(ImageFile::decode(written).value()), QColor(Qt::red));
    const std::optional<ManagedAppIcons::Item> item = ManagedAppIcons::read().item(owned);
    QVERIFY(item);
    // A SHA-256 digest is 32 bytes long.
    QCOMPARE(item->digest->size(), 32);
    // The digest covers the encoded bytes in the file, not the pixels, so re-encoding the same
    // picture would count as a change.
    QCOMPARE(*item->digest, sha256(written));
    // There was no custom icon before this set, so there is nothing to keep for a restore.
    QVERIFY(!item->previous);
    QVERIFY(!item->previousDigest);
}

void TestAppIconWrites::foreignIconIsKeptAsPreviousAndRestored()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    // Written past setIcon, so no record exists and the icon counts as someone else's.
    writeBytes(FileIcons::customIconPath(owned), png(solidImage(48, 48, Qt::blue)));

    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    // The file now matches the recorded digest, so this second set recognizes its own red icon. It
    // has to keep blue as the previous icon and not replace it with red.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
    const ManagedAppIcons::Item item = ManagedAppIcons::read().item(owned).value();
    const QImage previous = TiffImage::decode(ManagedAppIcons::previousIcon(owned, item).value().value()).value();
    QCOMPARE(previous.size(), QSize(48, 48));
    QCOMPARE(centreOf(previous), QColor(Qt::blue));

    // The result counts the items that could not be restored, so 0 means that all went well.
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    QCOMPARE(centreOf(app(owned).image()), QColor(Qt::blue));
    QCOMPARE(ManagedAppIcons::read().count(), 0);
    QVERIFY(UserDefaults::standard().object(ManagedAppIcons::key()).toMap().isEmpty());
}

void TestAppIconWrites::iconChangedByOthersIsNotRestored()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    const QByteArray finders = png(solidImage(40, 40, Qt::yellow));
    // Replacing the file behind the record's back makes its digest differ from the one stored for
    // red.
    writeBytes(FileIcons::customIconPath(owned), finders);

    // The next set takes the Finder's icon as what was there before.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
    const ManagedAppIcons::Item item = ManagedAppIcons::read().item(owned).value();
    QCOMPARE(centreOf(TiffImage::decode(ManagedAppIcons::previousIcon(owned, item).value().value()).value()),
             QColor(Qt::yellow));

    // Breaks the digest again, this time the one stored for green. Restoring then has to leave the
    // file alone, report no failure and drop the item.
    writeBytes(FileIcons::customIconPath(owned), finders);
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    // The previous icon is yellow too, so a colour check could not tell an untouched file from a
    // restored one; the exact bytes can.
    QCOMPARE(fileBytes(FileIcons::customIconPath(owned)), finders);
    QVERIFY(!ManagedAppIcons::read().item(owned));
}

void TestAppIconWrites::removingForgetsTheRecord()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    // No image means removal, which deletes the icon file and the record item together.
    QVERIFY(app(owned).setIcon(std::nullopt));
    QVERIFY(!app(owned).hasCustomIcon());
    QVERIFY(!ManagedAppIcons::read().item(owned));
    // Removing where there is nothing to remove succeeds too.
    QVERIFY(app(owned).setIcon(std::nullopt));
}

void TestAppIconWrites::refusedWriteLeavesTheRecord()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    // Serializes the whole record, so a change to any item would show in the comparison at the
    // end.
    const QByteArray before = PropertyList::toXml(UserDefaults::standard().object(ManagedAppIcons::key())).value();

    const QString package = MacPath::homePath() + QStringLiteral("/Work.bundle");
    makeFolder(package);
    // The .bundle extension makes this folder a package, which may not be customized.
    const AppIconEntry packageEntry(QUrl::fromLocalFile(package), QStringLiteral("Work.bundle"), true);
    QVERIFY(!packageEntry.setIcon(solidImage(64, 64, Qt::red)));
    QVERIFY(!packageEntry.hasCustomIcon());
    const AppIconEntry system(QUrl::fromLocalFile(QStringLiteral("/System/Applications/Mail.app")),
                              QStringLiteral("Mail"), false);
    // The app is really built and has an identifier, so the refusal comes from the /System rule
    // and not from a missing or nameless bundle.
    makeBundle(system.path(), QStringLiteral("com.apple.mail"));
    QVERIFY(!system.setIcon(solidImage(64, 64, Qt::red)));
    QCOMPARE(PropertyList::toXml(UserDefaults::standard().object(ManagedAppIcons::key())).value(), before);
}

void TestAppIconWrites::damagedEntryCostsOnlyItself()
{
    TestRoot root;
    const QByteArray digestA(32, 'a');
    const QByteArray digestB(32, 'b');
    // The previous icon here is not decodable image data. It has to pass through the rewrite
    // untouched, as the comparison with good shows later.
    const QVariantMap good{{QStringLiteral("digest"), digestA}, {QStringLiteral("previous"), QByteArray("tiff")}};
    // Seeds two well-formed items with two broken ones between them: a text where a map belongs,
    // and a digest that is a number and not bytes.
    root.writePreferences(
        UserDefaults::applicationDomain(),
        {{ManagedAppIcons::key(),
          QVariantMap{{QStringLiteral("/Applications/A.app"), good},
                      {QStringLiteral("/Applications/Bad.app"), QStringLiteral("a text")},
                      {QStringLiteral("/Applications/Worse.app"), QVariantMap{{QStringLiteral("digest"), 12}}},
                      {QStringLiteral("/Applications/B.app"), QVariantMap{{QStringLiteral("digest"), digestB}}}}}});

    makeBundle(owned, QStringLiteral("local.owned"));
    // Setting an icon for another app rewrites the whole record, and that is when the broken items
    // fall out.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));

    const QVariantMap stored = UserDefaults::standard().object(ManagedAppIcons::key()).toMap();
    // QVariantMap sorts its keys, so A, B and Owned come in this order whatever the order of
    // writing.
    QCOMPARE(stored.keys(),
             (QStringList{QStringLiteral("/Applications/A.app"), QStringLiteral("/Applications/B.app"), owned}));
    QCOMPARE(stored.value(QStringLiteral("/Applications/A.app")).toMap(), good);
    QCOMPARE(stored.value(QStringLiteral("/Applications/B.app")).toMap().value(QStringLiteral("digest")).toByteArray(),
             digestB);
}

void TestAppIconWrites::damagedRecordRestoresNothing()
{
    TestRoot root;
    root.writePreferences(
        UserDefaults::applicationDomain(),
        {{ManagedAppIcons::key(), QVariantMap{{QStringLiteral("/Applications/Bad.app"), QStringLiteral("a text")}}}});
    // A broken item is not counted as a failed restore.
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    const QVariant stored = UserDefaults::standard().object(ManagedAppIcons::key());
    // toMap() gives an empty map for a missing value as well, so the type is checked to prove that
    // an empty record was really stored.
    QCOMPARE(stored.typeId(), QMetaType::QVariantMap);
    QVERIFY(stored.toMap().isEmpty());
}

void TestAppIconWrites::approvalRoadRunsTheWriter()
{
    TestRoot root;
    Environment environment;
    environment.set(AdministratorApproval::launcherVariable(), approvingScript(root));
    environment.set(AdministratorIconWriter::writerVariable(), writerPath());
    makeBundle(installed, QStringLiteral("local.installed"));
    setMode(installed, 0555);
    {
        const OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        QVERIFY(app(installed).needsAdministrator());
        QVERIFY(app(installed).setIcon(solidImage(512, 256, Qt::red)));
    }
    // The launcher gets the writer, the mode, the absolute real root and the app's Mac path, in
    // the order that approvingScript relies on.
    QCOMPARE(recordedArguments(root),
             (QStringList{writerPath(), QStringLiteral("set"), QFileInfo(root.root()).absoluteFilePath(), installed}));
    QFile input(root.path(QStringLiteral("input")));
    QVERIFY(input.open(QIODevice::ReadOnly));
    // Within this function the name hides the png() fixture.
    const QByteArray png = input.readAll();
    const QImage image = ImageFile::decode(png).value();
    // The 512 by 256 image was fitted into a 256 square before it was sent. The same bytes then
    // have to appear in the icon file and in the recorded digest.
    QCOMPARE(image.size(), QSize(256, 256));
    QCOMPARE(fileBytes(FileIcons::customIconPath(installed)), png);
    QCOMPARE(*ManagedAppIcons::read().item(installed)->digest, sha256(png));

    {
        const OrdinaryUser user;
        // No previous icon was recorded for this app, so restoring it means a second launch with
        // the mode "remove", which overwrites the noted arguments.
        QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    }
    QCOMPARE(recordedArguments(root), (QStringList{writerPath(), QStringLiteral("remove"),
                                                   QFileInfo(root.root()).absoluteFilePath(), installed}));
    QVERIFY(!app(installed).hasCustomIcon());
    setMode(installed, 0755);
}

void TestAppIconWrites::refusedApprovalWritesNothing()
{
    TestRoot root;
    Environment environment;
    // The script ends with a failure status without starting the writer, so nothing can reach the
    // bundle.
    environment.set(AdministratorApproval::launcherVariable(), approvalScript(root, QStringLiteral("exit 126\n")));
    environment.set(AdministratorIconWriter::writerVariable(), writerPath());
    makeBundle(installed, QStringLiteral("local.installed"));
    const QByteArray ours = png(solidImage(16, 16, Qt::red));
    writeBytes(FileIcons::customIconPath(installed), ours);
    // The stored digest has to match the file. With any other digest the restore would take the
    // icon for someone else's and drop the item without asking.
    root.writePreferences(
        UserDefaults::applicationDomain(),
        {{ManagedAppIcons::key(), QVariantMap{{installed, QVariantMap{{QStringLiteral("digest"), sha256(ours)}}}}}});
    setMode(installed, 0555);
    {
        const OrdinaryUser user;
        if (!user.ok())
            QSKIP("Running as root without the right to lower its own permission checks");
        QVERIFY(!app(installed).setIcon(solidImage(64, 64, Qt::green)));
        QCOMPARE(fileBytes(FileIcons::customIconPath(installed)), ours);
        // The declined restore keeps the item for a later try.
        QCOMPARE(AppIconEntry::restoreManagedIcons(), 1);
        // Shows that the restore did ask, and for a removal. value(1) returns an empty string and
        // does not assert if the list is too short.
        QCOMPARE(recordedArguments(root).value(1), QStringLiteral("remove"));
    }
    QCOMPARE(fileBytes(FileIcons::customIconPath(installed)), ours);
    QVERIFY(ManagedAppIcons::read().item(installed));
    setMode(installed, 0755);
}

void TestAppIconWrites::writerMustLeaveTheIconFile()
{
    TestRoot root;
    Environment environment;
    // Claims success without running the writer, as echo also leaves exit status 0.
    environment.set(AdministratorApproval::launcherVariable(), approvalScript(root, QStringLiteral("echo ok\n")));
    environment.set(AdministratorIconWriter::writerVariable(), writerPath());
    makeBundle(installed, QStringLiteral("local.installed"));
    // The launcher's word is not enough: after a set the icon file has to exist. For the removal
    // below its absence is the wanted state, which already holds.
    QVERIFY(!AdministratorIconWriter::write(installed, solidImage(64, 64, Qt::red)));
    QVERIFY(AdministratorIconWriter::write(installed, std::nullopt));
}

void TestAppIconWrites::emptyImageNeverAsks()
{
    TestRoot root;
    Environment environment;
    environment.set(AdministratorApproval::launcherVariable(), approvingScript(root));
    environment.set(AdministratorIconWriter::writerVariable(), writerPath());
    makeBundle(installed, QStringLiteral("local.installed"));
    QVERIFY(!AdministratorIconWriter::write(installed, QImage()));
    // Any launch would have created argv in the script's first line, so its absence proves that
    // the approval was never asked for.
    QVERIFY(!QFile::exists(root.path(QStringLiteral("argv"))));
}

void TestAppIconWrites::preparedImageIsCentred()
{
    // Halving 512 by 256 gives 256 by 128, which is centred with (256 - 128) / 2 = 64 transparent
    // rows above and below. Red therefore covers rows 64 to 191 and the full width, and the checks
    // sit on both sides of each border.
    const QImage prepared = AdministratorIconWriter::preparedImage(solidImage(512, 256, Qt::red)).value();
    QCOMPARE(prepared.size(), QSize(256, 256));
    QCOMPARE(prepared.pixelColor(128, 63).alpha(), 0);
    QCOMPARE(prepared.pixelColor(128, 64), QColor(Qt::red));
    QCOMPARE(prepared.pixelColor(128, 191), QColor(Qt::red));
    QCOMPARE(prepared.pixelColor(128, 192).alpha(), 0);
    QCOMPARE(prepared.pixelColor(0, 128), QColor(Qt::red));
    QCOMPARE(prepared.pixelColor(255, 128), QColor(Qt::red));

    QImage doubled = solidImage(200, 400, Qt::blue);
    // A painter honours the device pixel ratio and would draw this image at half size. The result
    // has to depend on real pixels: 200 by 400 becomes 128 by 256, starting at column 64.
    doubled.setDevicePixelRatio(2);
    const QImage tall = AdministratorIconWriter::preparedImage(doubled).value();
    QCOMPARE(tall.pixelColor(63, 128).alpha(), 0);
    QCOMPARE(tall.pixelColor(64, 128), QColor(Qt::blue));
    QVERIFY(!AdministratorIconWriter::preparedImage(QImage()));
}

QTEST_GUILESS_MAIN(TestAppIconWrites)
#include "tst_AppIconWrites.moc"
