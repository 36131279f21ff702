/*
 * Checks reading, writing and naming of single-profile JSON files. Tests put bytes or special
 * files into a temporary folder and look at the result of ProfileFile::read, which holds either a
 * profile or an error with a code. Bad content, excess size and unreadable files are covered
 * separately, because the first two must yield particular codes and the last need only fail.
 */
#include "editor/state/ProfileFile.h"
#include "support/Looks.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(FileError::Code)

namespace {

// Shared by several tests: the blanks around the name serve the trimming test, and its first half
// or a padded copy serves others.
const QByteArray validProfile =
    R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":"  Evening  ","style":{"radius":24,"glass":"clear"}})";

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // A short write counts as failure. The file closes when the function returns, so the bytes are
    // flushed before a test reads them.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenProfileReadsBack();
    void readTrimsTheName();
    void refusedContent_data();
    void refusedContent();
    void sizeLimit_data();
    void sizeLimit();
    void filesThatCannotBeRead_data();
    void filesThatCannotBeRead();
    void writeToAMissingFolderFails();
    void suggestedFileName_data();
    void suggestedFileName();
};

void TestProfileFile::writtenProfileReadsBack()
{
    // The folder and its content are removed when this object goes out of scope.
    QTemporaryDir dir;
    // Radius, glass, tint, layout and indicators are set, so the final comparison notices if one
    // of them is lost on the way through JSON.
    DockProfile profile{QUuid::createUuid(), u"Work"_qs,
                        Looks::style(30, Glass::opaque, Looks::tint(u"336699"_qs, 40))};
    profile.style.layout = DockLayout::defaults();
    profile.style.runningIndicators = false;
    const QString path = dir.filePath(u"Work.json"_qs);
    QVERIFY(ProfileFile::write(path, profile));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Compact: one line, no indentation.
    QVERIFY(!bytes.contains('\n'));
    QVERIFY(QJsonDocument::fromJson(bytes).isObject());
    const Result<DockProfile> read = ProfileFile::read(path);
    // The result converts to false on failure, so it is checked before it is dereferenced.
    QVERIFY(read);
    QCOMPARE(*read, profile);
}

void TestProfileFile::readTrimsTheName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Evening.json"_qs);
    QVERIFY(writeBytes(path, validProfile));
    const Result<DockProfile> read = ProfileFile::read(path);
    QVERIFY(read);
    // Reading turns "  Evening  " into "Evening"; the file itself still holds the blanks.
    QCOMPARE(read->name, u"Evening"_qs);
    QCOMPARE(read->style.radius, 24);
    QCOMPARE(read->style.glass, Glass::clear);
}

void TestProfileFile::refusedContent_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::addRow("not JSON") << QByteArray("Dock Vantrel theme");
    // The first half of a valid profile ends before its closing braces and so is not valid JSON.
    QTest::addRow("cut off") << validProfile.left(validProfile.size() / 2);
    QTest::addRow("an empty file") << QByteArray();
    // The profile inside is valid, so it is the surrounding array that must be refused.
    QTest::addRow("a list of profiles, not one") << QByteArray("[") + validProfile + QByteArray("]");
    QTest::addRow("no id") << QByteArray(R"({"name":"Evening","style":{"glass":"clear"}})");
    QTest::addRow("no name") << QByteArray(
        R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","style":{"glass":"clear"}})");
    QTest::addRow("no style") << QByteArray(R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":"Evening"})");
    // Only the first two groups of the UUID are present.
    QTest::addRow("a malformed id") << QByteArray(
        R"({"id":"5C1E3F7A-2B4D","name":"Evening","style":{"glass":"clear"}})");
    // In a raw literal \n stays a backslash and an n, which JSON then decodes to a line break.
    // Trimming leaves nothing, and an empty name is refused.
    QTest::addRow("a name of blanks") << QByteArray(
        R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":" \n ","style":{"glass":"clear"}})");
    QTest::addRow("a radius of 49 points") << QByteArray(
        R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":"Round","style":{"radius":49,"glass":"clear"}})");
    QTest::addRow("an unknown glass") << QByteArray(
        R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":"Evening","style":{"glass":"frosted"}})");
    // Two adjacent raw literals join into one JSON text; the size of 4000 is what makes the
    // profile invalid.
    QTest::addRow("a tile size outside its range")
        << QByteArray(R"({"id":"5C1E3F7A-2B4D-4E6F-8A9B-0C1D2E3F4A5B","name":"Big","style":{"glass":"system",)"
                      R"("layout":{"size":4000,"edge":"bottom","autoHide":false,"magnify":false}}})");
}

void TestProfileFile::refusedContent()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"theme.json"_qs);
    QVERIFY(writeBytes(path, bytes));
    const Result<DockProfile> read = ProfileFile::read(path);
    QVERIFY(!read);
    // Broken syntax, missing fields and values out of range share one code, so a caller cannot
    // tell them apart by it.
    QCOMPARE(read.error().code, FileError::Code::ReadCorruptFile);
}

void TestProfileFile::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");

    // The limit is inclusive: 34,000,000 bytes still load and 34,000,001 do not.
    QTest::addRow("exactly 34,000,000 bytes") << qint64(34'000'000) << true;
    QTest::addRow("one byte more") << qint64(34'000'001) << false;
}

void TestProfileFile::sizeLimit()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"large.json"_qs);
    // A valid profile padded with white space after it, which JSON allows.
    QVERIFY(writeBytes(path, validProfile + QByteArray(size - validProfile.size(), ' ')));
    // The padding is size minus the length of the profile, so the file must come out at exactly
    // the size under test.
    QCOMPARE(QFileInfo(path).size(), size);
    const Result<DockProfile> read = ProfileFile::read(path);
    QFETCH(bool, accepted);
    QCOMPARE(read.ok(), accepted);
    // An error code is looked at only when the read was refused; it must name the size, not
    // corrupt content.
    if (!accepted)
        QCOMPARE(read.error().code, FileError::Code::ReadTooLarge);
}

void TestProfileFile::filesThatCannotBeRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("a missing file") << u"missing"_qs;
    QTest::addRow("a folder") << u"folder"_qs;
    QTest::addRow("a FIFO, which must not block") << u"fifo"_qs;
    QTest::addRow("a file whose reads fail") << u"failing"_qs;
    QTest::addRow("a file without read permission") << u"private"_qs;
}

void TestProfileFile::filesThatCannotBeRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(u"theme.json"_qs);
    // The missing kind has no branch, so its path is simply never created.
    if (kind == u"folder"_qs) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"fifo"_qs) {
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
        // plain blocking open would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"failing"_qs) {
        // A regular file of this process whose reads fail with an input/output error.
        path = u"/proc/self/mem"_qs;
    } else if (kind == u"private"_qs) {
        // Root bypasses permission bits, so the read would succeed and the row would prove
        // nothing.
        if (::geteuid() == 0)
            QSKIP("Permissions do not keep the superuser from reading.");
        // The content is valid, which leaves the permission as the only reason to fail.
        QVERIFY(writeBytes(path, validProfile));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    // Only failure is required, since the kinds fail for different reasons.
    QVERIFY(!ProfileFile::read(path));
}

void TestProfileFile::writeToAMissingFolderFails()
{
    QTemporaryDir dir;
    // The folder "gone" is never made, and write must neither create it nor leave a file behind.
    const QString path = dir.filePath(u"gone/Work.json"_qs);
    QVERIFY(!ProfileFile::write(path, {QUuid::createUuid(), u"Work"_qs, DockStyle()}));
    QVERIFY(!QFileInfo::exists(path));
}

void TestProfileFile::suggestedFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addRow("a plain name") << u"Dock Theme"_qs << u"Dock Theme.json"_qs;
    // Each slash becomes a hyphen while dots are kept: "../../etc/x" turns into
    // "..-..-etc-x.json". Without a separator the result is a single file name and cannot point to
    // another folder.
    QTest::addRow("a slash is no folder") << u"Day/Night"_qs << u"Day-Night.json"_qs;
    QTest::addRow("dots lead nowhere") << u"../../etc/x"_qs << u"..-..-etc-x.json"_qs;
}

void TestProfileFile::suggestedFileName()
{
    QFETCH(QString, name);
    QTEST(ProfileFile::suggestedFileName(name), "expected");
}

// No windows or images are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_ProfileFile.moc"
