/*
 * Tests how PreferenceDomain reads, changes and saves property list files, and how UserDefaults
 * and MacRoot work on top of the same folder. Changes wait in memory until synchronize() merges
 * them into the file, so many tests compare the value an object reports with the bytes on disk.
 * Damaged files, a second writing process and a link at the lock file's name are the cases where
 * data could be lost. The program has its own main() because it also starts itself as that second
 * process.
 */
#include "platform/MacRoot.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <functional>

namespace {

// Run as "<test> --write-keys <prefix> <count>", the test program is a second writer of the application's domain:
// it sets <prefix>0, <prefix>1… one at a time, with a synchronize after each.
const char writeKeysArgument[] = "--write-keys";

// A new domain object is made for every key, so each round goes through reading, changing and
// saving again. The first failed save ends the loop with 1, which the parent sees as the exit
// code.
int writeKeys(const QString& prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        PreferenceDomain domain(UserDefaults::applicationDomain());
        domain.setValue(prefix + QString::number(i), i);
        if (!domain.synchronize())
            return 1;
    }
    return 0;
}

// Reads the file directly, since a PreferenceDomain would also report changes that are not saved
// yet. A file that cannot be opened or parsed gives an empty map.
QVariantMap fileValues(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the copies set aside for the application's own domain. The star covers the part of the
// name that varies from copy to copy.
QStringList keptCopies()
{
    return QDir(MacRoot::preferencesDirectory())
        .entryList({QStringLiteral("local.varnokit (unreadable *).plist")}, QDir::Files, QDir::Name);
}

} // namespace

class TestPreferenceDomain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileIsEmptyDomain();
    void writesAreSeenAtOnceAndPersistOnSynchronize();
    void synchronizeSeesAnotherWriter();
    void unreadableFileIsNeverOverwritten_data();
    void unreadableFileIsNeverOverwritten();
    void discardedChangesNeverReachTheFile();
    void twoProcessesLoseNoKey();
    void linkInPlaceOfTheLockFileFailsTheSynchronize();
    void unreadableApplicationSettingsAreKeptAside_data();
    void unreadableApplicationSettingsAreKeptAside();
    void userDefaultsWriteThroughWithTypes();
    void rootResolvesPathsInside_data();
    void rootResolvesPathsInside();
};

void TestPreferenceDomain::missingFileIsEmptyDomain()
{
    TestRoot root;
    PreferenceDomain dock(QStringLiteral("com.apple.dock"));
    QVERIFY(dock.readable());
    QVERIFY(!dock.value(QStringLiteral("tilesize")).isValid());
    QVERIFY(dock.values().isEmpty());
    // Saving with no pending change succeeds and does not create the file.
    QVERIFY(dock.synchronize());
    QVERIFY(!QFile::exists(dock.filePath()));
}

void TestPreferenceDomain::writesAreSeenAtOnceAndPersistOnSynchronize()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("com.apple.dock"),
                          {{QStringLiteral("tilesize"), 48.0}, {QStringLiteral("autohide"), true}});
    PreferenceDomain dock(QStringLiteral("com.apple.dock"));
    dock.setValue(QStringLiteral("orientation"), QStringLiteral("left"));
    dock.remove(QStringLiteral("autohide"));
    // This is a second object for the same domain, and it sees the change before any save. Pending
    // changes are therefore shared within the process, not held by one object.
    QCOMPARE(PreferenceDomain(QStringLiteral("com.apple.dock")).value(QStringLiteral("orientation")).toString(),
             QStringLiteral("left"));

    QFile file(dock.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The same change must not be in the file yet; only synchronize() writes it.
    QVERIFY(!file.readAll().contains("orientation"));
    file.close();

    QVERIFY(dock.synchronize());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QVariantMap onDisk = PropertyList::fromXml(file.readAll())->toMap();
    QCOMPARE(onDisk.value(QStringLiteral("orientation")).toString(), QStringLiteral("left"));
    // tilesize was never touched through this object, so the save has to carry it over from the
    // existing file.
    QCOMPARE(onDisk.value(QStringLiteral("tilesize")).toDouble(), 48.0);
    QVERIFY(!onDisk.contains(QStringLiteral("autohide")));
    // Masking with the two read flags and expecting nothing left means that neither the group nor
    // other users may read the file.
    QCOMPARE(QFile::permissions(dock.filePath()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

void TestPreferenceDomain::synchronizeSeesAnotherWriter()
{
    TestRoot root;
    PreferenceDomain finder(QStringLiteral("com.apple.finder"));
    // Reading first makes the object meet the missing file, so the later result can only come from
    // synchronize() looking at the disk again.
    QVERIFY(!finder.value(QStringLiteral("ShowPathbar")).isValid());
    // Another process writes the file, as the Dock or a second copy of the app would.
    const QByteArray xml = PropertyList::toXml(QVariantMap{{QStringLiteral("ShowPathbar"), true}}).value();
    QProcess writer;
    // With "sh -c", the word after the command becomes $0. The path thus reaches the script as
    // data and needs no quoting.
    writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat > \"$0\""), finder.filePath()});
    QVERIFY(writer.waitForStarted());
    writer.write(xml);
    // cat runs until its input ends, so without closing the channel the wait below would time out.
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished());
    QVERIFY(finder.synchronize());
    QCOMPARE(finder.value(QStringLiteral("ShowPathbar")), QVariant(true));
}

void TestPreferenceDomain::unreadableFileIsNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("corrupt");
    QTest::addRow("a file cut short") << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>tilesize</key><real>4");
    // The bar is swapped for a NUL afterwards, because an array built from a literal stops at the
    // first NUL. The value becomes "le", NUL, "ft".
    QTest::addRow("a NUL byte inside a string")
        << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>orientation</key><string>le|ft</string>"
                      "</dict></plist>")
               .replace('|', '\0');
}

void TestPreferenceDomain::unreadableFileIsNeverOverwritten()
{
    QFETCH(QByteArray, corrupt);
    TestRoot root;
    PreferenceDomain dock(QStringLiteral("com.apple.dock"));
    root.writeFile(dock.filePath(), corrupt);
    QVERIFY(!dock.readable());
    QVERIFY(!dock.value(QStringLiteral("orientation")).isValid());
    // setValue() has no way to report the problem; the refusal appears only when synchronize() is
    // called.
    dock.setValue(QStringLiteral("tilesize"), 32.0);
    const Result<void> result = dock.synchronize();
    QVERIFY(!result);
    QVERIFY(result.error().localizedDescription().contains(QStringLiteral("com.apple.dock")));
    QFile file(dock.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must stay byte for byte as it was, so that its contents can still be recovered.
    QCOMPARE(file.readAll(), corrupt);
}

void TestPreferenceDomain::discardedChangesNeverReachTheFile()
{
    TestRoot root;
    PreferenceDomain finder(QStringLiteral("com.apple.finder"));
    root.writeFile(finder.filePath(), "broken");
    finder.setValue(QStringLiteral("ShowPathbar"), true);
    QVERIFY(!finder.synchronize());
    // The failed save keeps the change pending, so it has to be dropped explicitly; otherwise the
    // next successful save would write it.
    finder.discardChanges();
    QVERIFY(!finder.value(QStringLiteral("ShowPathbar")).isValid());

    // Once the file is readable again, a later write carries none of the dropped change.
    root.writePreferences(QStringLiteral("com.apple.finder"), {{QStringLiteral("ShowPathbar"), false}});
    finder.setValue(QStringLiteral("ShowStatusBar"), true);
    QVERIFY(finder.synchronize());
    // The file says false and the dropped change said true, so the value shows which of the two
    // survived.
    QCOMPARE(finder.value(QStringLiteral("ShowPathbar")), QVariant(false));
    QCOMPARE(finder.value(QStringLiteral("ShowStatusBar")), QVariant(true));
}

// Both processes rewrite the same file while the other is doing so. Each save must add its own key
// to what is in the file at that moment; saving an older copy would erase keys the other process
// had just written.
void TestPreferenceDomain::twoProcessesLoseNoKey()
{
    TestRoot root;
    constexpr int count = 200;
    QProcess first;
    QProcess second;
    first.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(writeKeysArgument), QStringLiteral("first"), QString::number(count)});
    second.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(writeKeysArgument), QStringLiteral("second"), QString::number(count)});
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    // An exit code means something only after a normal exit, so the exit status is checked first.
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    const QVariantMap values = fileValues(PreferenceDomain(UserDefaults::applicationDomain()).filePath());
    QStringList missing;
    for (const QString& prefix : {QStringLiteral("first"), QStringLiteral("second")}) {
        for (int i = 0; i < count; ++i) {
            // A lost key gives an invalid QVariant, which differs from every number, 0 included.
            // Lost keys are gathered over both prefixes and compared once at the end.
            if (values.value(prefix + QString::number(i)) != QVariant(qlonglong(i)))
                missing.append(prefix + QString::number(i));
        }
    }
    QCOMPARE(missing, QStringList());
}

void TestPreferenceDomain::linkInPlaceOfTheLockFileFailsTheSynchronize()
{
    TestRoot root;
    root.writePreferences(QStringLiteral("com.apple.dock"), {{QStringLiteral("tilesize"), 48.0}});
    PreferenceDomain dock(QStringLiteral("com.apple.dock"));
    const QString target = root.path(QStringLiteral("elsewhere"));
    // The link sits where the lock file belongs and points to a file that does not exist. Opening
    // it for writing in the usual way would follow the link and create that file.
    QVERIFY(QFile::link(target, dock.filePath() + QStringLiteral(".lock")));
    dock.setValue(QStringLiteral("tilesize"), 32.0);
    QVERIFY(!dock.synchronize());
    QVERIFY(!QFileInfo::exists(target));
    // The file still holds 48, not 32: without the lock nothing is written.
    QCOMPARE(fileValues(dock.filePath()).value(QStringLiteral("tilesize")), QVariant(48.0));
}

void TestPreferenceDomain::unreadableApplicationSettingsAreKeptAside_data()
{
    using Write = std::function<bool(const QString&, const QVariant&)>;
    QTest::addColumn<Write>("write");
    QTest::addRow("through the application's defaults") << Write(
        [](const QString& key, const QVariant& value) { return UserDefaults::standard().set(key, value).ok(); });
    QTest::addRow("through the domain itself") << Write([](const QString& key, const QVariant& value) {
        PreferenceDomain domain(UserDefaults::applicationDomain());
        domain.setValue(key, value);
        return domain.synchronize().ok();
    });
}

// The application's own domain behaves differently from com.apple.dock above: an unreadable file
// is moved aside under another name and the write goes through, instead of being refused.
void TestPreferenceDomain::unreadableApplicationSettingsAreKeptAside()
{
    // The type is spelled out because the alias is local to the data function. Its comma lies
    // inside parentheses, so the macro still sees two arguments.
    QFETCH(std::function<bool(const QString&, const QVariant&)>, write);
    TestRoot root;
    const QString path = PreferenceDomain(UserDefaults::applicationDomain()).filePath();
    const QByteArray corrupt = "<?xml version=\"1.0\"?><plist><dict><key>showDockVantrelMenuBarIcon</key><fa";
    root.writeFile(path, corrupt);
    QVERIFY(!UserDefaults::standard().domain().readable());

    // This accepts one matching warning and fails the test if it never comes.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^The settings file “local\\.varnokit\\.plist” could not be "
                                                        "read\\. It was kept as “local\\.varnokit \\(unreadable .*")));
    // Any further warning fails the test. The first write sets the damaged file aside, and the
    // second must find a readable file and stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(write(QStringLiteral("hasSeenDockVantrelSetup"), true));
    QVERIFY(write(QStringLiteral("dockVantrelHoverPreviews"), false));

    const QVariantMap values = fileValues(path);
    QCOMPARE(values.value(QStringLiteral("hasSeenDockVantrelSetup")), QVariant(true));
    QCOMPARE(values.value(QStringLiteral("dockVantrelHoverPreviews")), QVariant(false));
    const QStringList kept = keptCopies();
    // The count is checked first, so first() is never called on an empty list. Two writes must
    // still leave a single copy.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readBytes(MacRoot::preferencesDirectory() + QLatin1Char('/') + kept.first()), corrupt);
}

void TestPreferenceDomain::userDefaultsWriteThroughWithTypes()
{
    TestRoot root;
    UserDefaults defaults = UserDefaults::standard();
    QVERIFY(defaults.set(QStringLiteral("hasSeenDockVantrelSetup"), true));
    QVERIFY(defaults.set(QStringLiteral("dockVantrelStandaloneWidgets"),
                         QVariantList{QStringLiteral("clock"), 7, QStringLiteral("battery")}));
    QVERIFY(defaults.set(QStringLiteral("number"), 1));
    // The file is there although the test never calls synchronize(), so set() saves by itself.
    QVERIFY(QFile::exists(MacRoot::preferencesDirectory() + QStringLiteral("/local.varnokit.plist")));

    const UserDefaults fresh(QStringLiteral("local.varnokit"));
    QCOMPARE(fresh.boolean(QStringLiteral("hasSeenDockVantrelSetup")), std::optional<bool>(true));
    // Values are not converted between types: the number 1 is neither a Boolean nor, further down,
    // a string. A fallback is returned when the key is absent.
    QCOMPARE(fresh.boolean(QStringLiteral("number")), std::nullopt);
    QCOMPARE(fresh.boolean(QStringLiteral("absent"), true), true);
    // The 7 stored between the two strings is left out, and the strings keep their order.
    QCOMPARE(fresh.stringArray(QStringLiteral("dockVantrelStandaloneWidgets")),
             std::optional<QStringList>({QStringLiteral("clock"), QStringLiteral("battery")}));
    QCOMPARE(fresh.string(QStringLiteral("number")), std::nullopt);
}

void TestPreferenceDomain::rootResolvesPathsInside_data()
{
    QTest::addColumn<QString>("macPath");
    QTest::addColumn<QString>("inside");
    QTest::addRow("application") << QStringLiteral("/Applications/Safari.app")
                                 << QStringLiteral("/Applications/Safari.app");
    QTest::addRow("tool") << QStringLiteral("/usr/bin/csrutil") << QStringLiteral("/usr/bin/csrutil");
    QTest::addRow("parent steps stay inside") << QStringLiteral("/../../etc/passwd") << QStringLiteral("/etc/passwd");
    QTest::addRow("inner parent steps") << QStringLiteral("/usr/../bin/launchctl") << QStringLiteral("/bin/launchctl");
    // The root's own path has no trailing slash, so the expected part after it is empty.
    QTest::addRow("root itself") << QStringLiteral("/") << QString();
}

void TestPreferenceDomain::rootResolvesPathsInside()
{
    QFETCH(QString, macPath);
    QFETCH(QString, inside);
    TestRoot root;
    QCOMPARE(MacRoot::path(macPath), root.root() + inside);
    // A leading "~" means the home folder inside the root, not the home folder of the user running
    // the test.
    QCOMPARE(MacRoot::path(QStringLiteral("~/Library")), MacRoot::home() + QStringLiteral("/Library"));
    QCOMPARE(MacRoot::home(), root.root() + QStringLiteral("/Users/") + MacRoot::loginName());
    QCOMPARE(MacRoot::temporaryDirectory(), root.root() + QStringLiteral("/private/tmp"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Four arguments are the program, the flag, the prefix and the count. This is decided before
    // qExec(), which would reject the flag as an unknown option. A count that is not a number
    // becomes 0, so nothing is written and the result is success.
    if (argc == 4 && std::strcmp(argv[1], writeKeysArgument) == 0)
        return writeKeys(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestPreferenceDomain test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PreferenceDomain.moc"
