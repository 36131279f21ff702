/*
 * Tests how ProfileLibrary saves and loads the list of dock profiles, and what happens to a file
 * it cannot read. Each test builds its own TestRoot, puts a library file or preferences in place
 * where needed, calls save() or load(), and then looks at the bytes, the permissions and the
 * neighbouring files on disk. Three rules run through the tests: a list loads completely or not at
 * all, a file that does not decode is set aside before it is replaced, and a save that fails
 * leaves the folder as it was.
 */
#include "../support/TestRoot.h"
#include "model/ProfileLibrary.h"
#include "platform/MacRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Worked out on each call because the directory belongs to the TestRoot of the running test. It
// has to be called while that root is alive.
QString libraryFile()
{
    return MacRoot::applicationSupportDirectory() + QStringLiteral("/Varnokit/Dock Themes.json");
}

QString libraryFolder()
{
    return MacRoot::applicationSupportDirectory() + QStringLiteral("/Varnokit");
}

// Gives empty bytes both for an empty file and for one that cannot be opened, so a check for the
// exact content says more than a check for emptiness.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The copies that save kept of files it could not read as a list, oldest name first.
QStringList keptCopies()
{
    return QDir(libraryFolder())
        .entryList({QStringLiteral("Dock Themes (unreadable *).json")}, QDir::Files, QDir::Name);
}

// Each call makes a new random id. Two profiles with the same name are therefore different, and a
// test has to hold on to its list to compare it with what is loaded.
DockProfile profile(const QString& name, Glass glass = Glass::system)
{
    DockStyle style;
    style.glass = glass;
    return DockProfile{QUuid::createUuid(), name, style};
}

// Ends in }}], and other tests rely on that: cutting off one byte leaves a list open for more
// entries, while cutting off three or five leaves broken JSON.
const QByteArray validList =
    R"([{"id":"0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Work","style":{"glass":"clear"}}])";

// Drops the effective user to nobody while it lives, so that folder permissions hold for a test run as root.
class WithoutPrivileges
{
public:
    // Started by an ordinary user, this changes nothing and ok() is true. Started as root, it
    // tries to switch, and ok() tells whether that worked.
    WithoutPrivileges()
    {
        if (::geteuid() == 0)
            m_dropped = ::seteuid(65534) == 0;
        // Asks the system again instead of trusting the call above, which covers both ways of not
        // being root.
        m_ok = ::geteuid() != 0;
    }
    // Going back works because seteuid changes only the effective user and leaves the saved one as
    // root. If it fails the run stops, since later tests would otherwise go on as the wrong user.
    ~WithoutPrivileges()
    {
        if (m_dropped && ::seteuid(0) != 0)
            qFatal("could not return to the original user");
    }
    // A copy would switch back to root when it is destroyed, while the first object still counts
    // on the lower rights.
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;
    bool ok() const { return m_ok; }

private:
    // True only if this object made the switch, so that the destructor never tries to become root
    // in a run that did not start as root.
    bool m_dropped = false;
    bool m_ok = false;
};

} // namespace

Q_DECLARE_METATYPE(DockStyle)

class TestProfileLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void libraryLocation();
    void saveCreatesTheFolder();
    void fileIsTheOwnersAlone_data();
    void fileIsTheOwnersAlone();
    void emptyList();
    void sameNamesKeptInOrder();
    void optionalPartsSurvive();
    void unreadableLists_data();
    void unreadableLists();
    void numbersBeyondTheIntegersKeepTheList_data();
    void numbersBeyondTheIntegersKeepTheList();
    void settingsFallback();
    void unreadableFileIsKeptBeforeSaving();
    void keptCopiesAreNeverReplaced();
    void readableFilesAreNotKept();
    void nonFiniteLookIsNotSaved();
    void unwritableFolder_data();
    void unwritableFolder();
};

void TestProfileLibrary::libraryLocation()
{
    TestRoot root;
    const Result<QString> url = ProfileLibrary::libraryURL();
    QVERIFY(url);
    QCOMPARE(*url, root.root() + QStringLiteral("/Users/") + MacRoot::loginName() +
                       QStringLiteral("/Library/Application Support/Varnokit/Dock Themes.json"));
    // Asking for the location must not create the folder; that is left to save().
    QVERIFY(!QFileInfo::exists(QFileInfo(*url).absolutePath()));
}

void TestProfileLibrary::saveCreatesTheFolder()
{
    TestRoot root;
    // Makes sure that the parent directory is missing as well, so save() has to create more than
    // one level.
    QVERIFY(!QFileInfo::exists(MacRoot::applicationSupportDirectory()));
    const QList<DockProfile> list = {profile(QStringLiteral("Work"), Glass::clear)};

    const Result<void> saved = ProfileLibrary::save(list);
    // The message can be built even when the save succeeded, so error() is asked only after a
    // failure.
    QVERIFY2(saved, qPrintable(saved.ok() ? QString() : saved.error().localizedDescription()));
    QVERIFY(QFileInfo(libraryFolder()).isDir());
    const QByteArray bytes = fileBytes(libraryFile());
    QVERIFY(!bytes.contains('\n'));
    const QByteArray expected =
        "[{\"id\":\"" + DockProfile::idText(list[0].id).toLatin1() + R"(","name":"Work","style":{"glass":"clear"}}])";
    // Compares parsed documents, so the order of the keys in the file does not matter.
    QCOMPARE(QJsonDocument::fromJson(bytes), QJsonDocument::fromJson(expected));
    QVERIFY(ProfileLibrary::load() == list);
}

void TestProfileLibrary::fileIsTheOwnersAlone_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<unsigned>("beforeMode");
    // Empty bytes mean that no file is put in place, and the mode beside them is not used.
    QTest::addRow("a new file") << QByteArray() << 0u;
    QTest::addRow("a list that others could read") << validList << 0644u;
    QTest::addRow("a file that does not decode") << QByteArray("{corrupt") << 0644u;
}

void TestProfileLibrary::fileIsTheOwnersAlone()
{
    QFETCH(QByteArray, before);
    QFETCH(unsigned, beforeMode);
    TestRoot root;
    if (!before.isEmpty()) {
        root.writeFile(libraryFile(), before);
        // Sets the mode explicitly, since the one a new file gets depends on the umask of the
        // process.
        QVERIFY(::chmod(QFile::encodeName(libraryFile()).constData(), beforeMode) == 0);
    }
    QVERIFY(ProfileLibrary::save({profile(QStringLiteral("Work"))}));
    struct stat status = {};
    QVERIFY(::stat(QFile::encodeName(libraryFile()).constData(), &status) == 0);
    // The mask drops the file type and keeps the permission and special bits. A file that was 0644
    // before must come out as 0600 too, so the old mode is not carried over.
    QCOMPARE(status.st_mode & 07777, 0600u);
}

void TestProfileLibrary::emptyList()
{
    TestRoot root;
    QVERIFY(ProfileLibrary::save({}));
    // An empty list is written as a file of its own. Without one, load() would fall back to the
    // list in the preferences, as settingsFallback() shows.
    QCOMPARE(fileBytes(libraryFile()), QByteArray("[]"));
    QVERIFY(ProfileLibrary::load().isEmpty());
    QVERIFY(keptCopies().isEmpty());
}

void TestProfileLibrary::sameNamesKeptInOrder()
{
    TestRoot root;
    const QList<DockProfile> list = {profile(QStringLiteral("Work")), profile(QStringLiteral("Home"), Glass::opaque),
                                     profile(QStringLiteral("Work"), Glass::clear)};
    QVERIFY(ProfileLibrary::save(list));
    const QList<DockProfile> loaded = ProfileLibrary::load();
    QCOMPARE(loaded.size(), 3);
    QVERIFY(loaded == list);
    // The id tells profiles apart, not the name, so neither of the two called Work may be merged
    // or dropped.
    QVERIFY(loaded[0].id != loaded[2].id);

    // A second save replaces the whole list.
    QVERIFY(ProfileLibrary::save({list[2]}));
    QVERIFY(ProfileLibrary::load() == QList<DockProfile>{list[2]});
}

void TestProfileLibrary::optionalPartsSurvive()
{
    TestRoot root;
    DockStyle full;
    // The zeros here and the false for the running indicators are values that have been set. Code
    // that took them for "not set" would lose them on the way through the file.
    full.radius = 0;
    full.glass = Glass::clear;
    DockBehavior behavior;
    behavior.revealDelay = 0;
    behavior.minimizeEffect = DockBehavior::MinimizeEffect::scale;
    full.layout = DockLayout{40, DockEdge::left, true, false, behavior};
    DockThemeDetails details;
    details.useTint = true;
    details.tint = QStringLiteral("ff0000");
    details.artworkName = QStringLiteral("Sunset");
    full.details = details;
    full.runningIndicators = false;

    DockStyle layoutOnly;
    layoutOnly.layout = DockLayout{64, DockEdge::bottom, false, true, std::nullopt};

    const QList<DockProfile> list = {DockProfile{QUuid::createUuid(), QStringLiteral("Full"), full},
                                     DockProfile{QUuid::createUuid(), QStringLiteral("Plain"), DockStyle{}},
                                     DockProfile{QUuid::createUuid(), QStringLiteral("Layout"), layoutOnly}};
    QVERIFY(ProfileLibrary::save(list));
    const QList<DockProfile> loaded = ProfileLibrary::load();
    QVERIFY(loaded == list);
    QVERIFY(loaded[0].style.layout && loaded[0].style.layout->behavior && loaded[0].style.details);
    QCOMPARE(loaded[0].style.runningIndicators, std::optional<bool>(false));
    // The reverse case: parts that were never set must come back as absent and not as defaults.
    QVERIFY(!loaded[1].style.radius && !loaded[1].style.layout && !loaded[1].style.details);
    QVERIFY(!loaded[1].style.runningIndicators);
    QVERIFY(loaded[2].style.layout && !loaded[2].style.layout->behavior);

    // Absent parts are left out of the file, not written as null.
    const QJsonArray array = QJsonDocument::fromJson(fileBytes(libraryFile())).array();
    // The plain profile has nothing set beyond its glass, so that is the single key its style may
    // contain.
    QCOMPARE(array.at(1).toObject().value(QStringLiteral("style")).toObject().keys(),
             QStringList{QStringLiteral("glass")});
    const QJsonObject layout =
        array.at(2).toObject().value(QStringLiteral("style")).toObject().value(QStringLiteral("layout")).toObject();
    QVERIFY(!layout.contains(QStringLiteral("behavior")));
    QVERIFY(!fileBytes(libraryFile()).contains("null"));
}

void TestProfileLibrary::unreadableLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    const QByteArray second =
        R"({"id":"1F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Home","style":{"glass":"system"}})";
    const QByteArray nameless = R"({"id":"1F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","style":{"glass":"system"}})";
    // The id has the right 32 digits but lacks the hyphens, which is enough to refuse it.
    const QByteArray badId = R"({"id":"1F8E2C4A9B1D4E7FA3C56D2B8E1F0A97","name":"Home","style":{"glass":"system"}})";
    const QByteArray badStyle = R"({"id":"1F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Home","style":{}})";
    // The valid list without its closing bracket, followed by a comma. A row adds a second entry
    // and the bracket, so its first profile is always a good one.
    const QByteArray listStart = validList.chopped(1) + ',';

    QTest::addRow("two profiles") << listStart + second + ']' << 2;
    QTest::addRow("pretty-printed with spaces") << QByteArray("[\n  ") + second + "\n]\n" << 1;
    // The expected count is 0 and not 1: one bad entry costs the whole list, even though the
    // profile before it is fine.
    QTest::addRow("one profile lacks its name") << listStart + nameless + ']' << 0;
    QTest::addRow("one profile has a malformed id") << listStart + badId + ']' << 0;
    QTest::addRow("one profile has an unreadable look") << listStart + badStyle + ']' << 0;
    QTest::addRow("a null in the list") << listStart + "null]" << 0;
    QTest::addRow("a single profile object, not a list") << second << 0;
    QTest::addRow("truncated") << validList.chopped(5) << 0;
    QTest::addRow("empty file") << QByteArray() << 0;
    QTest::addRow("not JSON") << QByteArray("bplist00\x01\x02", 10) << 0;
}

void TestProfileLibrary::unreadableLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    TestRoot root;
    root.writeFile(libraryFile(), bytes);
    QCOMPARE(ProfileLibrary::load().size(), count);
}

void TestProfileLibrary::numbersBeyondTheIntegersKeepTheList_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<DockStyle>("expected");

    const auto withRadius = [](int radius) {
        DockStyle style;
        style.radius = radius;
        return style;
    };
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // 3000000000 lies above 2147483647, the largest 32-bit int. Converting such a double to int
    // directly is undefined in C++, so the number has to be limited first.
    QTest::addRow("a radius of 3000000000 is held at the largest integer")
        << QByteArray(R"({"glass":"system","radius":3000000000})") << withRadius(most);
    QTest::addRow("a radius of -3000000000 is held at the smallest integer")
        << QByteArray(R"({"glass":"system","radius":-3000000000})") << withRadius(least);
    QTest::addRow("a radius of 1e300 is held at the largest integer")
        << QByteArray(R"({"glass":"system","radius":1e300})") << withRadius(most);
    DockStyle hugeTiles;
    hugeTiles.layout = DockLayout{most, DockEdge::bottom, false, false, std::nullopt};
    QTest::addRow("a tile size of 1e12 is held at the largest integer")
        << QByteArray(R"({"glass":"system","layout":{"size":1e12,"edge":"bottom","autoHide":false,"magnify":false}})")
        << hugeTiles;
}

void TestProfileLibrary::numbersBeyondTheIntegersKeepTheList()
{
    QFETCH(QByteArray, style);
    QFETCH(DockStyle, expected);
    TestRoot root;
    // The odd style sits in the middle, between two ordinary profiles, which shows that neither
    // the entry before it nor the one after it is lost.
    const QByteArray file = R"([{"id":"0F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Work","style":{"glass":"clear"}},)"
                            R"({"id":"1F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Huge","style":)" +
                            style +
                            R"(},{"id":"2F8E2C4A-9B1D-4E7F-A3C5-6D2B8E1F0A97","name":"Home","style":{"glass":"opaque",)"
                            R"("radius":26}}])";
    root.writeFile(libraryFile(), file);

    const QList<DockProfile> loaded = ProfileLibrary::load();
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(loaded[0].name, QStringLiteral("Work"));
    QCOMPARE(loaded[0].style.glass, Glass::clear);
    QCOMPARE(loaded[2].name, QStringLiteral("Home"));
    QCOMPARE(loaded[2].style.radius, std::optional<int>(26));
    QVERIFY(loaded[2].style.valid());
    QCOMPARE(loaded[1].name, QStringLiteral("Huge"));
    QCOMPARE(loaded[1].style, expected);
    // Loading and judging are separate steps: the number is read and limited, and it is then up to
    // valid() to refuse the look.
    QVERIFY2(!loaded[1].style.valid(), "the look's own range test refuses the number");

    // The file reads as a list, so saving over it keeps no copy of it.
    QVERIFY(ProfileLibrary::save(loaded));
    QVERIFY(keptCopies().isEmpty());
    // The limited number is what gets saved, and it reads back the same, so a second round changes
    // nothing.
    QVERIFY(ProfileLibrary::load() == loaded);
}

void TestProfileLibrary::settingsFallback()
{
    TestRoot root;
    const QString settings = QStringLiteral("local.varnokit");
    QVERIFY(ProfileLibrary::load().isEmpty());

    // With no library file in place, the list comes from the preferences, where it is stored as
    // data holding the same JSON.
    root.writePreferences(settings, {{QStringLiteral("dockProfiles"), validList}});
    QList<DockProfile> loaded = ProfileLibrary::load();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded[0].name, QStringLiteral("Work"));
    QCOMPARE(loaded[0].style.glass, Glass::clear);

    // A path that cannot be read as a file falls back too.
    QVERIFY(QDir().mkpath(libraryFile()));
    QCOMPARE(ProfileLibrary::load().size(), 1);
    // The folder has to go, or the file written next could not take its path.
    QVERIFY(QDir().rmdir(libraryFile()));

    // A readable file wins, even one that does not decode.
    root.writeFile(libraryFile(), "[]");
    // The preferences still hold the Work profile at this point, so an empty result proves that
    // they were not consulted.
    QVERIFY(ProfileLibrary::load().isEmpty());
    root.writeFile(libraryFile(), "{broken");
    QVERIFY(ProfileLibrary::load().isEmpty());
    // With the file gone, the preferences are used again, and the two checks below can test bad
    // values there.
    QVERIFY(QFile::remove(libraryFile()));

    root.writePreferences(settings, {{QStringLiteral("dockProfiles"), QString::fromLatin1(validList)}});
    QVERIFY2(ProfileLibrary::load().isEmpty(), "a string is not data");
    root.writePreferences(settings, {{QStringLiteral("dockProfiles"), QByteArray("not json")}});
    QVERIFY(ProfileLibrary::load().isEmpty());
}

void TestProfileLibrary::unreadableFileIsKeptBeforeSaving()
{
    TestRoot root;
    // Without its last three bytes, }}], the list is still recognisable to a person but is no
    // longer JSON.
    const QByteArray corrupt = validList.chopped(3);
    root.writeFile(libraryFile(), corrupt);
    QVERIFY(ProfileLibrary::load().isEmpty());

    const QList<DockProfile> list = {profile(QStringLiteral("New"))};
    QVERIFY(ProfileLibrary::save(list));
    QVERIFY(ProfileLibrary::load() == list);
    const QStringList kept = keptCopies();
    QCOMPARE(kept.size(), 1);
    // The copy has to match the old file byte for byte, so that nothing in it is lost.
    QCOMPARE(fileBytes(libraryFolder() + QLatin1Char('/') + kept[0]), corrupt);
    QVERIFY(kept[0].startsWith(QStringLiteral("Dock Themes (unreadable 2")));

    // The new file reads, so later saves replace it without keeping anything.
    QVERIFY(ProfileLibrary::save({}));
    // Compares the names as well as their number, so the earlier copy was neither renamed nor
    // replaced.
    QCOMPARE(keptCopies(), kept);
}

void TestProfileLibrary::keptCopiesAreNeverReplaced()
{
    TestRoot root;
    // Three different ways to be unreadable. The second is correct JSON and fails only because its
    // profile has no id.
    const QList<QByteArray> versions = {"{first", R"([{"name":"no id","style":{"glass":"clear"}}])", "third]"};
    for (const QByteArray& bytes : versions) {
        // From the second round on this overwrites the good file of the save before. The saves
        // follow each other closely, so the copies must get different names even then.
        root.writeFile(libraryFile(), bytes);
        QVERIFY(ProfileLibrary::save({profile(QStringLiteral("Saved"))}));
    }
    const QStringList kept = keptCopies();
    QCOMPARE(kept.size(), versions.size());
    QList<QByteArray> keptBytes;
    for (const QString& name : kept)
        keptBytes.append(fileBytes(libraryFolder() + QLatin1Char('/') + name));
    // Looks for each content anywhere among the copies, so the test does not depend on how their
    // names sort.
    for (const QByteArray& bytes : versions)
        QVERIFY2(keptBytes.contains(bytes), bytes.constData());
    QCOMPARE(ProfileLibrary::load().size(), 1);
}

void TestProfileLibrary::readableFilesAreNotKept()
{
    TestRoot root;
    for (const QByteArray& bytes : {QByteArray("[]"), validList}) {
        root.writeFile(libraryFile(), bytes);
        QVERIFY(ProfileLibrary::save({profile(QStringLiteral("Saved"))}));
    }
    QVERIFY(keptCopies().isEmpty());
    // Hidden files are listed too, so a temporary file left behind by a save would show up here.
    QCOMPARE(QDir(libraryFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Dock Themes.json")});
}

void TestProfileLibrary::nonFiniteLookIsNotSaved()
{
    TestRoot root;
    DockBehavior behavior;
    // JSON has no notation for infinity, so this list cannot be encoded.
    behavior.revealDuration = std::numeric_limits<double>::infinity();
    DockStyle style;
    style.layout = DockLayout{64, DockEdge::bottom, false, false, behavior};
    // The first profile is fine, but the save has to fail as a whole instead of writing the part
    // that works.
    const QList<DockProfile> list = {profile(QStringLiteral("Fine")),
                                     DockProfile{QUuid::createUuid(), QStringLiteral("Infinite"), style}};

    // The corrupt file is the telling case: no copy of it may appear, so the failure has to come
    // before save() sets anything aside.
    for (const QByteArray& before : {validList, QByteArray("{corrupt")}) {
        root.writeFile(libraryFile(), before);
        const Result<void> saved = ProfileLibrary::save(list);
        QVERIFY(!saved);
        QCOMPARE(saved.error().code, FileError::Code::WriteUnknown);
        QCOMPARE(fileBytes(libraryFile()), before);
        QVERIFY(keptCopies().isEmpty());
    }
}

void TestProfileLibrary::unwritableFolder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addRow("readable list") << validList;
    QTest::addRow("file that does not decode") << QByteArray("{corrupt");
}

void TestProfileLibrary::unwritableFolder()
{
    QFETCH(QByteArray, before);
    TestRoot root;
    root.writeFile(libraryFile(), before);
    // Everyone may look inside the test root; only the Varnokit folder is closed for writing.
    QVERIFY(::chmod(QFile::encodeName(root.root()).constData(), 0755) == 0);
    // Mode 0555 lets everyone list and enter the folder but not create, rename or remove files in
    // it.
    QVERIFY(::chmod(QFile::encodeName(libraryFolder()).constData(), 0555) == 0);

    // Declared outside the block so that the result outlives the lowered rights.
    Result<void> saved;
    {
        // Lives only for the save. Its destructor restores the user before the chmod below, which
        // needs the folder's owner or root.
        WithoutPrivileges user;
        if (!user.ok())
            QSKIP("cannot leave the superuser, so folder permissions are not enforced");
        saved = ProfileLibrary::save({profile(QStringLiteral("New"))});
    }
    QVERIFY(::chmod(QFile::encodeName(libraryFolder()).constData(), 0755) == 0);

    QVERIFY(!saved);
    QCOMPARE(saved.error().code, FileError::Code::NoPermission);
    QVERIFY(!saved.error().localizedDescription().isEmpty());
    // The old file has to survive a refused save unchanged, whether or not it could be read.
    QCOMPARE(fileBytes(libraryFile()), before);
    QVERIFY(keptCopies().isEmpty());
    QCOMPARE(QDir(libraryFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Dock Themes.json")});
}

QTEST_GUILESS_MAIN(TestProfileLibrary)
#include "tst_ProfileLibrary.moc"
