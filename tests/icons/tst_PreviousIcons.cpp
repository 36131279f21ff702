#include "icons/AppIconEntry.h"
#include "icons/IconFixtures.h"
#include "platform/FileIcons.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/Sha256.h"
#include "platform/TiffImage.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTest>

using namespace IconFixtures;

// The "previous" icons of the managed-icon record are files in Application Support, not data in the application's
// own defaults.
class TestPreviousIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manyLargeIconsKeepTheSettingsSmall();
    void previousIconIsAPrivateFileNamedByDigests();
    void unusablePreviousIconsFolderFailsTheChange_data();
    void unusablePreviousIconsFolderFailsTheChange();
    void unwritableRecordPutsTheIconBack_data();
    void unwritableRecordPutsTheIconBack();
    void inlinePreviousIconStillRestores_data();
    void inlinePreviousIconStillRestores();
    void damagedPreviousFileKeepsTheEntry();
};

namespace {

const QString owned = QStringLiteral("/Applications/Owned.app");
const QString managedKey = QStringLiteral("managedAppIcons");

QString realPath(const QString& macPath)
{
    return MacRoot::path(macPath);
}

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

QString previousFile(const QString& item, const QByteArray& tiff)
{
    return previousFolder() + QLatin1Char('/') + Sha256::hex(item.toUtf8()) + QLatin1Char('-') + Sha256::hex(tiff) +
           QStringLiteral(".tiff");
}

QStringList previousFiles()
{
    return QDir(previousFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString domainFile()
{
    return MacRoot::preferencesDirectory() + QLatin1Char('/') + UserDefaults::applicationDomain() +
           QStringLiteral(".plist");
}

QVariantMap recordEntry(const QString& item)
{
    return UserDefaults::standard().object(managedKey).toMap().value(item).toMap();
}

// Opaque noise: it compresses badly, so its TIFF is as large as the icon's pixels.
QImage noise(int side, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

QImage customIcon(const QString& item)
{
    return ImageFile::decode(fileBytes(realPath(FileIcons::customIconPath(item))).value_or(QByteArray()))
        .value_or(QImage())
        .convertToFormat(QImage::Format_ARGB32);
}

mode_t modeOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

} // namespace

void TestPreviousIcons::manyLargeIconsKeepTheSettingsSmall()
{
    TestRoot root;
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

    QVERIFY(QFileInfo(domainFile()).size() < 1024 * 1024);
    QCOMPARE(UserDefaults::standard().string(host), QStringLiteral("http://127.0.0.1:9"));
    QCOMPARE(UserDefaults::standard().object(managedKey).toMap().size(), count);
    QCOMPARE(previousFiles().size(), count);
    for (int i = 0; i < count; ++i) {
        const QString item = QStringLiteral("/Applications/App %1.app").arg(i);
        const QByteArray tiff = TiffImage::encode(originals.at(i)).value();
        QCOMPARE(fileBytes(previousFile(item, tiff)), std::optional<QByteArray>(tiff));
    }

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
    QCOMPARE(recordEntry(owned).keys(), (QStringList{QStringLiteral("digest"), QStringLiteral("previousDigest")}));
    QCOMPARE(recordEntry(owned).value(QStringLiteral("previousDigest")).toByteArray(), sha256(tiff));

    // Another icon of the application's keeps the same previous icon.
    QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
    QCOMPARE(previousFiles(), QStringList{QFileInfo(previousFile(owned, tiff)).fileName()});

    // An icon from elsewhere becomes the new previous icon, and the old file goes.
    const QByteArray yellow = png(solidImage(40, 40, Qt::yellow));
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

void TestPreviousIcons::unusablePreviousIconsFolderFailsTheChange()
{
    QFETCH(QString, damage);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray blue = png(solidImage(48, 48, Qt::blue));
    writeBytes(FileIcons::customIconPath(owned), blue);
    const QString elsewhere = root.path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(MacRoot::applicationSupportDirectory()));
    if (damage == QStringLiteral("file")) {
        root.writeFile(varnokitFolder(), "not a folder");
    } else if (damage == QStringLiteral("link")) {
        QVERIFY(QDir().mkpath(varnokitFolder()));
        QVERIFY(QFile::link(elsewhere, previousFolder()));
    } else {
        QVERIFY(QFile::setPermissions(MacRoot::applicationSupportDirectory(), QFile::ReadOwner | QFile::ExeOwner));
    }

    std::optional<OrdinaryUser> user;
    if (damage == QStringLiteral("unwritable"))
        user.emplace();
    const bool lowered = !user || user->ok();
    const bool changed = lowered && app(owned).setIcon(solidImage(64, 64, Qt::red));
    user.reset();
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

void TestPreviousIcons::unwritableRecordPutsTheIconBack()
{
    QFETCH(bool, foreign);
    QFETCH(bool, removing);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    if (foreign)
        writeBytes(FileIcons::customIconPath(owned), png(solidImage(48, 48, Qt::blue)));
    if (removing)
        QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::red)));
    const std::optional<QByteArray> iconBefore = fileBytes(realPath(FileIcons::customIconPath(owned)));
    // A link in place of the settings' lock file fails every synchronize, so the record cannot be written.
    const std::optional<QByteArray> settingsBefore = fileBytes(domainFile());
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

void TestPreviousIcons::inlinePreviousIconStillRestores()
{
    QFETCH(bool, setAgain);
    TestRoot root;
    makeBundle(owned, QStringLiteral("local.owned"));
    const QByteArray ours = png(solidImage(64, 64, Qt::red));
    writeBytes(FileIcons::customIconPath(owned), ours);
    const QImage blue = solidImage(48, 48, Qt::blue);
    const QByteArray tiff = TiffImage::encode(blue).value();
    root.writePreferences(UserDefaults::applicationDomain(),
                          {{managedKey, QVariantMap{{owned, QVariantMap{{QStringLiteral("digest"), sha256(ours)},
                                                                        {QStringLiteral("previous"), tiff}}}}}});

    if (setAgain) {
        QVERIFY(app(owned).setIcon(solidImage(64, 64, Qt::green)));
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
    const QByteArray other = TiffImage::encode(solidImage(48, 48, Qt::yellow)).value();
    root.writeFile(file, other);

    // Bytes other than the ones written are never put on the item; the entry waits for a later try.
    QCOMPARE(AppIconEntry::restoreManagedIcons(), 1);
    QCOMPARE(fileBytes(realPath(FileIcons::customIconPath(owned))), ours);
    QVERIFY(!recordEntry(owned).isEmpty());
    QCOMPARE(fileBytes(file), std::optional<QByteArray>(other));
}

QTEST_GUILESS_MAIN(TestPreviousIcons)
#include "tst_PreviousIcons.moc"
