/*
 * Tests how an app's earlier custom icon is kept when the program replaces it. The tests build app
 * bundles under a TestRoot, change icons through setIcon, then inspect three places: the icon file
 * in the bundle, the record in the settings and the folder of TIFF files. Many of them finish with
 * AppIconEntry::restoreManagedIcons and check that the first icon is back and that the record and
 * folder are empty. The remaining tests damage one of those places, or stop a change halfway, and
 * check what is kept. The program also has a second mode, in which it sets one icon and exits, so
 * that a test can kill it mid-change.
 */
#include "icons/AppIconEntry.h"
#include "icons/IconFixtures.h"
#include "platform/AdministratorApproval.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/Sha256.h"
#include "platform/TiffImage.h"
#include "platform/UserDefaults.h"
#include "support/EnvironmentVariable.h"
#include "support/Images.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <cstring>

using namespace IconFixtures;

// The "previous" icons of the managed-icon record are files in Application Support, not data in the application's
// own defaults.
class TestPreviousIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
    // runs before its namesake and supplies the rows that the namesake reads with QFETCH.
    void manyLargeIconsKeepTheSettingsSmall();
    void previousIconIsAPrivateFileNamedByDigests();
    void unusablePreviousIconsFolderFailsTheChange_data();
    void unusablePreviousIconsFolderFailsTheChange();
    void unwritableRecordPutsTheIconBack_data();
    void unwritableRecordPutsTheIconBack();
    void inlinePreviousIconStillRestores_data();
    void inlinePreviousIconStillRestores();
    void damagedPreviousFileKeepsTheEntry();
    void iconWithANegativeResolutionIsKept_data();
    void iconWithANegativeResolutionIsKept();
    void stoppedChangeLeavesNoFileAfterTheNext_data();
    void stoppedChangeLeavesNoFileAfterTheNext();
    void recordOfTheWrongFormSweepsNothing_data();
    void recordOfTheWrongFormSweepsNothing();
};

namespace {

// These are Mac paths, the form in which items are named in the record and in file name digests.
// Opening the files directly needs the path mapped by realPath first.
const QString owned = QStringLiteral("/Applications/Owned.app");
const QString installed = QStringLiteral("/Applications/Installed.app");

// Run as "<test> --set-icon <Mac path>", the test program sets a red icon on the app as an ordinary user would.
const char setIconArgument[] = "--set-icon";
// Exit code of the --set-icon mode, distinct from 0 (icon set) and 1 (setIcon failed), so that the
// parent test can skip instead of failing.
constexpr int cannotLowerPermissions = 2;

// The OrdinaryUser object lives until the function returns, so setIcon runs entirely with the
// lowered permissions. If they cannot be lowered, the icon is not touched.
int setRedIcon(const QString& macPath)
{
    const IconFixtures::OrdinaryUser user;
    if (!user.ok())
        return cannotLowerPermissions;
    return IconFixtures::app(macPath).setIcon(IconFixtures::solidImage(64, 64, Qt::red)) ? 0 : 1;
}
// The settings key of the record: a map from an item's Mac path to a map with that item's digests.
const QString managedKey = QStringLiteral("managedAppIcons");

QString realPath(const QString& macPath)
{
    return MacRoot::path(macPath);
}

// Returns nullopt for a file that cannot be opened, which keeps a missing file distinct from an
// empty one. Two nullopt results compare equal, so a test can also check that a file is still
// absent.
std::optional<QByteArray> fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString varnokitFolder()
{
    return MacRoot::applicationSupportDirectory() + QStringLiteral("/Varnokit");
}

QString previousFolder()
{
    return varnokitFolder() + QStringLiteral("/Previous App Icons");
}

// The name joins the hex SHA-256 of the item's Mac path and that of the TIFF bytes. Two apps with
// the same earlier icon therefore get separate files, and a changed icon gets a new name.
QString previousFile(const QString& item, const QByteArray& tiff)
{
    return previousFolder() + QLatin1Char('/') + Sha256::hex(item.toUtf8()) + QLatin1Char('-') + Sha256::hex(tiff) +
           QStringLiteral(".tiff");
}

// The Hidden filter matters: unfinished writes have names that start with a dot, and without it a
// leftover would go unnoticed. A folder that does not exist gives an empty list, the same as an
// empty folder.
QStringList previousFiles()
{
    return QDir(previousFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString domainFile()
{
    return MacRoot::preferencesDirectory() + QLatin1Char('/') + UserDefaults::applicationDomain() +
           QStringLiteral(".plist");
}

// A missing record, a missing entry and a value that is not a map all come back as an empty map,
// so isEmpty() means that there is no usable entry.
QVariantMap recordEntry(const QString& item)
{
    return UserDefaults::standard().object(managedKey).toMap().value(item).toMap();
}

// Opaque noise: it compresses badly, so its TIFF is as large as the icon's pixels.
QImage noise(int side, quint32 seed)
{
    // A fixed seed gives the same pixels on each call, and different seeds give the apps icons
    // that can be told apart.
    QRandomGenerator random(seed);
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// A missing or undecodable icon gives a null image, which fails the comparison with an expected
// icon. The conversion is needed because QImage treats images of different formats as unequal even
// when their pixels match.
QImage customIcon(const QString& item)
{
    return ImageFile::decode(fileBytes(realPath(FileIcons::customIconPath(item))).value_or(QByteArray()))
        .value_or(QImage())
        .convertToFormat(QImage::Format_ARGB32);
}

// lstat reports on a link itself, so a link in place of a folder is not mistaken for its target.
// If the call fails, the zeroed struct gives mode 0, which matches none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits, so an unexpected special bit fails the comparison too.
    return status.st_mode & 07777;
}

// PNG stores its integers with the high byte first. For example, 2835 is 0x00000b13 and becomes
// the bytes 00 00 0b 13.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The PNG with a pHYs chunk of the given pixels a metre (unit: metre) after its IHDR chunk.
QByteArray withResolution(const QByteArray& png, quint32 perMetreX, quint32 perMetreY)
{
    const QByteArray chunk = pngChunk("pHYs", bigEndian(perMetreX) + bigEndian(perMetreY) + QByteArray(1, '\x01'));
    // The signature (8 bytes), then IHDR: length, type, 13 bytes of data and the CRC.
    constexpr qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
    // The sum is 33, so the chunk goes in between bytes 32 and 33 of the file. The PNG format
    // requires pHYs to come before the image data.
    return png.left(afterHeader) + chunk + png.mid(afterHeader);
}

} // namespace

void TestPreviousIcons::manyLargeIconsKeepTheSettingsSmall()
{
    TestRoot root;
    // An unrelated setting in the same domain, checked again after the icon changes to show that
    // the growing record did not cost the application its other settings.
    const QString host = QStringLiteral("dockVantrelReleaseListHost");
    QVERIFY(UserDefaults::standard().set(host, QStringLiteral("http://127.0.0.1:9")));

    constexpr int count = 20;
    QList<QImage> originals;
    for (int i = 0; i < count; ++i) {
        const QString item = QStringLiteral("/Applications/App %1.app").arg(i);
        makeBundle(item, QStringLiteral("local.app%1").arg(i));
        originals.append(noise(FileIcons::maximumStoredSide, static_cast<quint32>(i + 1)));
        writeBytes(FileIcons::customIconPath(item), png(originals.last()));
        QVERIFY2(app(item).setIcon(solidImage(64, 64, Qt::red)), qPrintable(item));
    }

    // The limit is 1 MiB for all 20 entries together. Noise icons of the largest stored side would
    // go far past it if their TIFF data were put in the record.
    QVERIFY(QFileInfo(domainFile()).size() < 1024 * 1024);
    QCOMPARE(UserDefaults::standard().string(host), QStringLiteral("http://127.0.0.1:9"));
    QCOMPARE(UserDefaults::standard().object(managedKey).toMap().size(), count);
    QCOMPARE(previousFiles().size(), count);
    for (int i = 0; i < count; ++i) {
        const QString item = QStringLiteral("/Applications/App %1.app").arg(i);
        // The expected bytes are encoded from the image in memory, while setIcon started from the
        // PNG on disk. The comparison therefore also relies on the PNG round trip giving an
        // identical TIFF.
        const QByteArray tiff = TiffImage::encode(originals.at(i)).value();
        QCOMPARE(fileBytes(previousFile(item, tiff)), std::optional<QByteArray>(tiff));
    }

    // The result is 0 when no entry had to be left behind; damagedPreviousFileKeepsTheEntry shows
    // the result 1 for one entry that stays.
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    for (int i = 0; i < count; ++i) {
        const QString item = QStringLiteral("/Applications/App %1.app").arg(i);
        QVERIFY2(customIcon(item) == originals.at(i), qPrintable(item));
    }
    QVERIFY(UserDefaults::standard().object(managedKey).toMap().isEmpty());
    QCOMPARE(previousFiles(), QStringList());
}

void TestPreviousIcons::previousIconIsAPrivateFileNamedByDigests()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QImage blue = solidImage(48, 48, Qt::blue);
    writeBytes(FileIcons::customIconPath(owned), png(blue));
    const QByteArray tiff = TiffImage::encode(ImageFile::decode(png(blue)).value()).value();

    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    QCOMPARE(modeOf(varnokitFolder()), mode_t(0700));
    QCOMPARE(modeOf(previousFolder()), mode_t(0700));
    QCOMPARE(previousFiles(), QStringList{QFileInfo(previousFile(owned, tiff)).fileName()});
    QCOMPARE(modeOf(previousFile(owned, tiff)), mode_t(0600));
    QCOMPARE(fileBytes(previousFile(owned, tiff)), std::optional<QByteArray>(tiff));
    // A QVariantMap sorts its keys, so this exact list also proves that no "previous" key with
    // inline image data was written.
    QCOMPARE(recordEntry(owned).keys(), (QStringList{QStringLiteral("digest"), QStringLiteral("previousDigest")}));
    // The record holds the digest as raw bytes, while the file name spells the same digest in hex.
    QCOMPARE(recordEntry(owned).value(QStringLiteral("previousDigest")).toByteArray(), sha256(tiff));

    // Another icon of the application's keeps the same previous icon.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
    QCOMPARE(previousFiles(), QStringList{QFileInfo(previousFile(owned, tiff)).fileName()});

    // An icon from elsewhere becomes the new previous icon, and the old file goes.
    const QByteArray yellow = png(solidImage(40, 40, Qt::yellow));
    // Writing the file directly, without setIcon, leaves the recorded digest out of step with the
    // icon on disk. That is how the next setIcon can tell that this icon came from elsewhere.
    writeBytes(FileIcons::customIconPath(owned), yellow);
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    const QByteArray yellowTiff = TiffImage::encode(ImageFile::decode(yellow).value()).value();
    QCOMPARE(previousFiles(), QStringList{QFileInfo(previousFile(owned, yellowTiff)).fileName()});

    // Removing the icon forgets the entry and its file.
    QVERIFY(app(owned).setIcon(std::nullopt));
    QVERIFY(recordEntry(owned).isEmpty());
    QCOMPARE(previousFiles(), QStringList());
}

void TestPreviousIcons::unusablePreviousIconsFolderFailsTheChange_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("A file stands where the Varnokit folder should be") << QStringLiteral("file");
    QTest::newRow("A link stands where the previous icons folder should be") << QStringLiteral("link");
    QTest::newRow("The user cannot write the Application Support folder") << QStringLiteral("unwritable");
}

// Whichever way the folder is unusable, setIcon must fail before the icon is lost: the bundle
// keeps its exact bytes and no entry appears in the record.
void TestPreviousIcons::unusablePreviousIconsFolderFailsTheChange()
{
    QFETCH(QString, damage);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray blue = png(solidImage(48, 48, Qt::blue));
    writeBytes(FileIcons::customIconPath(owned), blue);
    // A real, empty directory, so the link in the "link" row has a valid target. A write that
    // followed the link would succeed and show up in the last check.
    const QString elsewhere = root.path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(MacRoot::applicationSupportDirectory()));
    if (damage == QStringLiteral("file")) {
        root.writeFile(varnokitFolder(), "not a folder");
    } else if (damage == QStringLiteral("link")) {
        QVERIFY(QDir().mkpath(varnokitFolder()));
        QVERIFY(QFile::link(elsewhere, previousFolder()));
    } else {
        // Read and search permission stay, so the folder can be entered but nothing can be created
        // in it. Root ignores these bits, which is why this row also needs an OrdinaryUser.
        QVERIFY(QFile::setPermissions(MacRoot::applicationSupportDirectory(), QFile::ReadOwner | QFile::ExeOwner));
    }

    // Optional because one row alone lowers the permissions, and because reset() can then end the
    // lowering before the cleanup and the checks.
    std::optional<OrdinaryUser> user;
    if (damage == QStringLiteral("unwritable"))
        user.emplace();
    const bool lowered = !user || user->ok();
    const bool changed = lowered && app(owned).setIcon(solidImage(64, 64, Qt::red));
    user.reset();
    // This comes before the first check because a failing QVERIFY or a QSKIP returns at once and
    // would leave the folder unwritable.
    QFile::setPermissions(MacRoot::applicationSupportDirectory(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!lowered)
        QSKIP("Running as root without the right to lower its own permission checks");
    QVERIFY(!changed);
    QCOMPARE(fileBytes(realPath(FileIcons::customIconPath(owned))), std::optional<QByteArray>(blue));
    QVERIFY(recordEntry(owned).isEmpty());
    QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestPreviousIcons::unwritableRecordPutsTheIconBack_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("removing");
    QTest::newRow("Setting an icon over one from elsewhere") << true << false;
    QTest::newRow("Setting an icon where there was none") << false << false;
    QTest::newRow("Removing the application's icon") << false << true;
}

// The icon and the record must change together. When the record cannot be saved, setIcon has to
// undo what it did to the icon and leave no previous file behind.
void TestPreviousIcons::unwritableRecordPutsTheIconBack()
{
    QFETCH(bool, foreign);
    QFETCH(bool, removing);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    if (foreign)
        writeBytes(FileIcons::customIconPath(owned), png(solidImage(48, 48, Qt::blue)));
    // This first change must succeed, so it runs before the lock file is replaced. It gives the
    // "removing" row an icon of the application's own to remove.
    if (removing)
        QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    // In the row that starts without an icon this is nullopt, and the later comparison then
    // requires that the new icon was taken away again.
    const std::optional<QByteArray> iconBefore = fileBytes(realPath(FileIcons::customIconPath(owned)));
    // A link in place of the settings' lock file fails every synchronize, so the record cannot be written.
    const std::optional<QByteArray> settingsBefore = fileBytes(domainFile());
    // QFile::link does not overwrite an existing file, so a lock file left by earlier settings
    // calls has to go first.
    QFile::remove(domainFile() + QStringLiteral(".lock"));
    QVERIFY(QFile::link(root.path(QStringLiteral("elsewhere.lock")), domainFile() + QStringLiteral(".lock")));

    QVERIFY(!app(owned).setIcon(removing ? std::nullopt : std::optional<QImage>(solidImage(64, 64, Qt::green))));
    QCOMPARE(fileBytes(realPath(FileIcons::customIconPath(owned))), iconBefore);
    QCOMPARE(fileBytes(domainFile()), settingsBefore);
    QCOMPARE(previousFiles(), QStringList());
}

void TestPreviousIcons::inlinePreviousIconStillRestores_data()
{
    QTest::addColumn<bool>("setAgain");
    QTest::newRow("Restored as it is") << false;
    QTest::newRow("Moved into a file by the next icon set, then restored") << true;
}

// Covers a record whose entry carries the TIFF itself under "previous" instead of a
// "previousDigest" that names a file. Such an entry must restore directly, and must also survive
// another icon being set first.
void TestPreviousIcons::inlinePreviousIconStillRestores()
{
    QFETCH(bool, setAgain);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray ours = png(solidImage(64, 64, Qt::red));
    writeBytes(FileIcons::customIconPath(owned), ours);
    const QImage blue = solidImage(48, 48, Qt::blue);
    const QByteArray tiff = TiffImage::encode(blue).value();
    // The digest is taken from the same PNG bytes that were written to the bundle, so the icon on
    // disk counts as the application's own. With another digest, setIcon would treat the red icon
    // as one from elsewhere and keep that instead of the blue one.
    root.writePreferences(UserDefaults::applicationDomain(),
                          {{managedKey, QVariantMap{{owned, QVariantMap{{QStringLiteral("digest"), sha256(ours)},
                                                                        {QStringLiteral("previous"), tiff}}}}}});

    if (setAgain) {
        QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
        // The entry must switch form completely: the inline data goes, and the digest and the file
        // take its place with the same TIFF bytes.
        QVERIFY(!recordEntry(owned).contains(QStringLiteral("previous")));
        QCOMPARE(recordEntry(owned).value(QStringLiteral("previousDigest")).toByteArray(), sha256(tiff));
        QCOMPARE(fileBytes(previousFile(owned, tiff)), std::optional<QByteArray>(tiff));
    }
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    QCOMPARE(customIcon(owned), blue.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(recordEntry(owned).isEmpty());
    QCOMPARE(previousFiles(), QStringList());
}

void TestPreviousIcons::damagedPreviousFileKeepsTheEntry()
{
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray blue = png(solidImage(48, 48, Qt::blue));
    writeBytes(FileIcons::customIconPath(owned), blue);
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    const std::optional<QByteArray> ours = fileBytes(realPath(FileIcons::customIconPath(owned)));
    const QStringList files = previousFiles();
    QCOMPARE(files.size(), 1);
    const QString file = previousFolder() + QLatin1Char('/') + files.first();
    // A valid TIFF of the same size, so decoding works and the mismatch with the recorded digest
    // is what has to stop the restore.
    const QByteArray other = TiffImage::encode(solidImage(48, 48, Qt::yellow)).value();
    root.writeFile(file, other);

    // Bytes other than the ones written are never put on the item; the entry waits for a later try.
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 1);
    QCOMPARE(fileBytes(realPath(FileIcons::customIconPath(owned))), ours);
    QVERIFY(!recordEntry(owned).isEmpty());
    // The mismatched file stays as well, since its entry is still in the record.
    QCOMPARE(fileBytes(file), std::optional<QByteArray>(other));
}

void TestPreviousIcons::iconWithANegativeResolutionIsKept_data()
{
    QTest::addColumn<quint32>("perMetreX");
    QTest::addColumn<quint32>("perMetreY");
    // PNG resolutions are unsigned, but QImage holds them as signed 32-bit integers. 0x80000000
    // turns into -2147483648, 0xffffffff into -1, and 3000000000 into 3000000000 - 4294967296 =
    // -1294967296. The value 2835 is an ordinary one, so two of the rows have a single bad axis.
    QTest::newRow("2^31 pixels a metre across") << 0x80000000u << 2835u;
    QTest::newRow("2^32 - 1 pixels a metre each way") << 0xffffffffu << 0xffffffffu;
    QTest::newRow("3,000,000,000 pixels a metre down") << 2835u << 3000000000u;
}

void TestPreviousIcons::iconWithANegativeResolutionIsKept()
{
    QFETCH(quint32, perMetreX);
    QFETCH(quint32, perMetreY);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QImage blue = solidImage(48, 48, Qt::blue);
    const QByteArray source = withResolution(png(blue), perMetreX, perMetreY);
    writeBytes(FileIcons::customIconPath(owned), source);
    const std::optional<QImage> decoded = ImageFile::decode(source);
    QVERIFY(decoded);
    // Confirms the premise of the test: if the decoder did not pass on a negative resolution, the
    // steps below would prove nothing about one.
    QVERIFY(decoded->dotsPerMeterX() < 0 || decoded->dotsPerMeterY() < 0);

    // The icon it had is kept at 72 dpi, so the change goes ahead and can be undone.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    QCOMPARE(previousFiles().size(), 1);
    const std::optional<QImage> kept =
        TiffImage::decode(fileBytes(previousFolder() + QLatin1Char('/') + previousFiles().first()).value());
    QVERIFY(kept);
    // 72 dots an inch is 72 / 0.0254 = 2834.6 dots a metre, rounded to 2835.
    QCOMPARE(kept->dotsPerMeterX(), 2835);
    QCOMPARE(kept->dotsPerMeterY(), 2835);
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
    // QImage's equality compares the pixels and not the resolution, so the corrected resolution
    // does not matter here.
    QCOMPARE(customIcon(owned), blue);
    QCOMPARE(previousFiles(), QStringList());
}

void TestPreviousIcons::stoppedChangeLeavesNoFileAfterTheNext_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("the next change sets an icon") << false;
    QTest::newRow("the next change restores the icons") << true;
}

// Kills a change between writing the previous icon's file and writing the record, which leaves a
// file that no entry names. The next change, of whichever kind, must remove it.
void TestPreviousIcons::stoppedChangeLeavesNoFileAfterTheNext()
{
    QFETCH(bool, restore);
    TestRoot root;
    makeBundle(installed, QStringLiteral("local.installed"));
    writeBytes(FileIcons::customIconPath(installed), png(solidImage(48, 48, Qt::blue)));
    // Without write permission on the bundle, an ordinary user's change has to go through the
    // approval launcher, which gives the test a point at which to stop it.
    setMode(installed, 0555);
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray yellow = png(solidImage(40, 40, Qt::yellow));
    writeBytes(FileIcons::customIconPath(owned), yellow);
    // The approval prompt stands open: the previous icon's file is written, the record not yet.
    const QString prompt = root.path(QStringLiteral("prompt.pid"));
    // The script writes its process ID to a temporary name and renames it, so the test never reads
    // a half-written number. exec keeps that ID for the sleep, so killing it ends the fake prompt,
    // and the sleep ends by itself after 60 seconds in any case.
    writeScript(root.path(QStringLiteral("approve.sh")),
                QStringLiteral("echo $$ > \"%1.new\"\nmv \"%1.new\" \"%1\"\nexec sleep 60\n").arg(prompt));
    const EnvironmentVariable approval(AdministratorApproval::launcherVariable().constData(),
                                       root.path(QStringLiteral("approve.sh")));

    // The change runs in a second process because it must be cut off abruptly, with none of its
    // cleanup code run. It inherits the launcher variable set above, so that has to be in place
    // before the start.
    QProcess change;
    change.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(setIconArgument), installed});
    QVERIFY(change.waitForStarted());
    // Also stops waiting when the child has exited, so an early failure does not use up the 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(prompt) || change.state() == QProcess::NotRunning, 30000);
    // An early exit with another code is not skipped; it fails at the next check because the
    // prompt file is missing.
    if (change.state() == QProcess::NotRunning && change.exitCode() == cannotLowerPermissions)
        QSKIP("Running as root without the right to lower its own permission checks");
    QVERIFY(QFile::exists(prompt));
    // This check and the next establish the state under test: one file on disk and no entry for
    // it.
    QCOMPARE(previousFiles().size(), 1);
    QVERIFY(recordEntry(installed).isEmpty());
    // On Unix this sends SIGKILL, which the child cannot catch. Waiting for it to finish ensures
    // that it is gone before the next change starts.
    change.kill();
    QVERIFY(change.waitForFinished());
    ::kill(pid_t(readText(prompt).trimmed().toInt()), SIGKILL);
    // A write stopped before its rename leaves its new file too.
    const QString leftover = QStringLiteral(".%1.%2").arg(previousFiles().first(), QStringLiteral("5eed"));
    // The name is a dot, the finished file's name and a suffix, so the sweep has to recognise
    // unfinished files too.
    root.writeFile(previousFolder() + QLatin1Char('/') + leftover, QByteArray("part of a TIFF"));

    if (restore) {
        QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
        QCOMPARE(previousFiles(), QStringList());
    } else {
        // The change is made to a different app than the stopped one, so the sweep must cover the
        // whole folder and not just the files of the item being changed.
        QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
        const QByteArray yellowTiff = TiffImage::encode(ImageFile::decode(yellow).value()).value();
        QCOMPARE(previousFiles(), QStringList{QFileInfo(previousFile(owned, yellowTiff)).fileName()});
        QCOMPARE(AppIconEntry::restoreManagedIcons(), 0);
        QCOMPARE(customIcon(owned), solidImage(40, 40, Qt::yellow));
    }
    // The stopped change never reached the bundle, so the icon there must still be the blue one in
    // both rows.
    QCOMPARE(customIcon(installed), solidImage(48, 48, Qt::blue));
    setMode(installed, 0755);
}

void TestPreviousIcons::recordOfTheWrongFormSweepsNothing_data()
{
    QTest::addColumn<QVariant>("damaged");
    QTest::newRow("the record is a text") << QVariant(QStringLiteral("a text"));
    QTest::newRow("the item's entry is a text") << QVariant(QVariantMap{{owned, QStringLiteral("a text")}});
    // A SHA-256 digest has 32 bytes, so these 5 cannot be matched to a file name.
    QTest::newRow("the item's entry has a short digest")
        << QVariant(QVariantMap{{owned, QVariantMap{{QStringLiteral("previousDigest"), QByteArray(5, 'x')}}}});
}

void TestPreviousIcons::recordOfTheWrongFormSweepsNothing()
{
    QFETCH(QVariant, damaged);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    writeBytes(FileIcons::customIconPath(owned), png(solidImage(48, 48, Qt::blue)));
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    const QStringList files = previousFiles();
    QCOMPARE(files.size(), 1);
    // This replaces the good record while the previous icon's file stays on disk, so that file is
    // no longer named by a readable entry.
    root.writePreferences(UserDefaults::applicationDomain(), {{managedKey, damaged}});

    // What the damaged record named cannot be told, so the next change keeps every file.
    makeBundle(installed, QStringLiteral("local.installed"));
    // This app has no custom icon yet, so the change adds no previous file of its own and the list
    // must stay exactly as it was.
    QVERIFY(app(installed).setIcon(solidImage(64, 64, Qt::green)));
    QCOMPARE(previousFiles(), files);
}

// A hand-written main instead of QTEST_MAIN, because the program has to serve as the child process
// as well.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // This is checked before qExec, which would reject --set-icon as an unknown option. The test
    // on argc comes first, so argv[1] and argv[2] are read only when they exist.
    if (argc == 3 && std::strcmp(argv[1], setIconArgument) == 0)
        return setRedIcon(QString::fromLocal8Bit(argv[2]));
    TestPreviousIcons test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PreviousIcons.moc"
