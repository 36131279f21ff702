/*
 * Checks the startup record's JSON form, the decision whether a Dock needs its appearance
 * reapplied, the reading and writing of the store's files, and the lock that guards them. Every
 * test gets a new root folder, and store() builds a new store object on each call, so the tests
 * rely on what is on disk. Writing fails while the store's folder is missing, whereas taking the
 * lock creates it, so tests that write first make the folder themselves. The lock tests use
 * flock(1) and /proc/locks to see waiting from outside the store.
 */
#include "engine/DockStartupStore.h"
#include "platform/MacRoot.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// QTest data columns and QFETCH carry values in a QVariant, which needs these types declared. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DockStartupRecord)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Fills in a native appearance with a radius of 20, so shouldApply() has something to apply. Rows
// that need a record without an appearance build it with braces instead.
DockStartupRecord record(std::optional<QString> boot, std::optional<qint32> pid, std::optional<QString> failure)
{
    return {Looks::native(20), std::move(boot), pid, std::move(failure)};
}

// Whether /proc/locks shows the process waiting for a flock lock.
bool waitsForLock(qint64 pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "->" marks a request that is still blocked, so the holder's own line does not match. The
    // closing space ends the pid: 41 does not match 412.
    const QByteArray needle = "-> FLOCK  ADVISORY  WRITE " + QByteArray::number(pid) + ' ';
    return locks.readAll().contains(needle);
}

} // namespace

class TestDockStartupStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_root = std::make_unique<TestRoot>(); }
    void cleanup() { m_root.reset(); }

    void recordJson_data();
    void recordJson();
    void shouldApply_data();
    void shouldApply();
    void readAndWrite();
    void writerStopsWhereTheReaderDoes();
    void appliedAppearanceFallsBackToTheRecord();
    void lockMakesPrivateFolders();
    void lockWaitsForAnotherProcess();
    void anotherProcessWaitsForTheLock();
    void lockExcludesThreads();
    void symbolicLinkInPlaceOfTheLock();

private:
    DockStartupStore store() const { return DockStartupStore::standard(); }
    // Puts bytes in place without the store's encoding or size check, which lets a test plant
    // content that the store would not write itself.
    void writeStoreFile(const QString& name, const QByteArray& bytes) const
    {
        m_root->writeFile(store().directory() + QLatin1Char('/') + name, bytes);
    }

    std::unique_ptr<TestRoot> m_root;
};

// Missing fields and unknown keys are accepted, so "{}" decodes to an empty record. One known
// field of the wrong type rejects the whole record rather than being dropped.
void TestDockStartupStore::recordJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<DockStartupRecord>("expected");
    QTest::addRow("failure alone") << QByteArray(R"({"failure":"It broke."})") << true
                                   << DockStartupRecord{std::nullopt, std::nullopt, std::nullopt,
                                                        QStringLiteral("It broke.")};
    QTest::addRow("every field and an unknown key")
        << QByteArray(R"({"appearance":{"radius":20,"glass":"clear"},"lastBoot":"B1","lastDockPID":412,"extra":1})")
        << true << record(QStringLiteral("B1"), 412, std::nullopt);
    QTest::addRow("empty object") << QByteArray("{}") << true << DockStartupRecord();
    QTest::addRow("pid as a string") << QByteArray(R"({"lastDockPID":"412"})") << false << DockStartupRecord();
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, so the range has
    // to be checked before the value is narrowed.
    QTest::addRow("pid beyond 32 bits") << QByteArray(R"({"lastDockPID":4294967296})") << false << DockStartupRecord();
    QTest::addRow("boot as a number") << QByteArray(R"({"lastBoot":7})") << false << DockStartupRecord();
    QTest::addRow("appearance without glass")
        << QByteArray(R"({"appearance":{"radius":3}})") << false << DockStartupRecord();
    QTest::addRow("an array") << QByteArray("[]") << false << DockStartupRecord();
}

void TestDockStartupStore::recordJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QFETCH(DockStartupRecord, expected);
    const std::optional<DockStartupRecord> decoded = DockStartupRecord::decode(json);
    QCOMPARE(decoded.has_value(), decodes);
    // A rejected row ends here, because the lines below dereference the decoded value.
    if (!decodes)
        return;
    QCOMPARE(*decoded, expected);
    // Encoding and decoding again has to give an equal record. An appearance that is not set is
    // left out of the JSON altogether, not written as null.
    QCOMPARE(DockStartupRecord::decode(decoded->encoded().value()), decoded);
    if (!expected.appearance)
        QVERIFY(!decoded->encoded()->contains("appearance"));
}

// Without a native part in the appearance nothing is applied. Otherwise a different session
// applies whatever the pid or failure, and within one session a Dock with a different pid applies
// only if no failure is recorded. For example, B1 with pid 412 against B1 with 530 gives true, and
// the same pair with a failure gives false.
void TestDockStartupStore::shouldApply_data()
{
    QTest::addColumn<DockStartupRecord>("stored");
    QTest::addColumn<qint32>("pid");
    QTest::addColumn<std::optional<QString>>("boot");
    QTest::addColumn<bool>("apply");
    const std::optional<QString> b1 = QStringLiteral("B1");
    const std::optional<QString> none;
    const QString failed = QStringLiteral("Failed.");
    QTest::addRow("same session, same Dock") << record(b1, 412, none) << 412 << b1 << false;
    QTest::addRow("same session, new Dock") << record(b1, 412, none) << 530 << b1 << true;
    QTest::addRow("same session, new Dock, failure recorded") << record(b1, 412, failed) << 530 << b1 << false;
    QTest::addRow("new session with a failure and the same pid")
        << record(b1, 412, failed) << 412 << std::optional<QString>(QStringLiteral("B2")) << true;
    QTest::addRow("no recorded session, one now") << record(none, 412, none) << 412 << b1 << true;
    // The sessions are compared as optionals: one absent and one present count as different, while
    // two absent ones count as equal.
    QTest::addRow("a recorded session, none now") << record(b1, 412, none) << 412 << none << true;
    QTest::addRow("both sessions absent count as one") << record(none, 412, none) << 412 << none << false;
    QTest::addRow("no recorded pid") << record(b1, std::nullopt, none) << 412 << b1 << true;
    // Both the session and the pid have changed here, so the missing appearance alone keeps the
    // answer false.
    QTest::addRow("failure alone has no appearance") << DockStartupRecord{std::nullopt, b1, 412, failed} << 530
                                                     << std::optional<QString>(QStringLiteral("B2")) << false;
    // Neither a session nor a pid is recorded, which would otherwise call for applying. Replacing
    // the appearance with one that sets only the tint leaves nothing native to apply.
    DockStartupRecord tintOnly = record(none, std::nullopt, none);
    tintOnly.appearance = DockStyle();
    tintOnly.appearance->details = DockThemeDetails();
    tintOnly.appearance->details->useTint = true;
    QTest::addRow("tint is no native part") << tintOnly << 412 << b1 << false;
}

void TestDockStartupStore::shouldApply()
{
    QFETCH(DockStartupRecord, stored);
    QFETCH(qint32, pid);
    QFETCH(std::optional<QString>, boot);
    QFETCH(bool, apply);
    QCOMPARE(stored.shouldApply(pid, boot), apply);
}

void TestDockStartupStore::readAndWrite()
{
    const DockStartupStore files = store();
    QVERIFY(!files.configured());
    QVERIFY(files.read().ok());
    // A missing file is a successful read of an empty value. Callers can thus tell "no record"
    // from a corrupt one, which is an error.
    QVERIFY(!files.read()->has_value());
    // Deleting a record that is not there is no error, and write never makes the folder.
    QVERIFY(files.write(std::nullopt).ok());
    QVERIFY(!files.write(record(QStringLiteral("B1"), 1, std::nullopt)).ok());
    QVERIFY(!QFileInfo::exists(files.directory()));

    QVERIFY(QDir().mkpath(files.directory()));
    const DockStartupRecord stored = record(QStringLiteral("B1"), 412, QStringLiteral("Nope."));
    QVERIFY(files.write(stored).ok());
    QVERIFY(files.configured());
    QCOMPARE(files.read()->value(), stored);

    // This is valid JSON with a pid of the wrong type, and it is reported as a corrupt file just
    // as broken JSON would be. readAppliedAppearance() has no error to return and gives an empty
    // value instead.
    writeStoreFile(QStringLiteral("Dock Startup.json"), R"({"lastDockPID":"412"})");
    QVERIFY(!files.read().ok());
    QCOMPARE(files.read().error().code, FileError::Code::ReadCorruptFile);
    QVERIFY(!files.readAppliedAppearance().has_value());

    // Deleting does not depend on the content being readable, so a corrupt record can still be
    // cleared.
    QVERIFY(files.write(std::nullopt).ok());
    QVERIFY(!files.configured());
}

void TestDockStartupStore::writerStopsWhereTheReaderDoes()
{
    const DockStartupStore files = store();
    QVERIFY(QDir().mkpath(files.directory()));
    // {"failure":"…"} takes 14 bytes around the text.
    DockStartupRecord largest;
    // The text is plain ASCII, one byte per character, so recordLimit - 14 characters plus the 14
    // bytes around them come to exactly recordLimit. The limit itself is still allowed.
    largest.failure = QString(DockStartupStore::recordLimit - 14, QLatin1Char('x'));
    QCOMPARE(largest.encoded().value().size(), DockStartupStore::recordLimit);
    QVERIFY(files.write(largest).ok());
    QCOMPARE(files.read()->value(), largest);

    DockStartupRecord tooLarge = largest;
    // One more character makes the encoded record recordLimit + 1 bytes. The write has to fail
    // before it touches the file, since the earlier record must still be readable afterwards.
    tooLarge.failure->append(QLatin1Char('x'));
    const Result<void> written = files.write(tooLarge);
    QVERIFY(!written.ok());
    QCOMPARE(written.error().localizedDescription(), QStringLiteral("The file couldn’t be saved."));
    QCOMPARE(files.read()->value(), largest);
}

void TestDockStartupStore::appliedAppearanceFallsBackToTheRecord()
{
    const DockStartupStore files = store();
    QVERIFY(QDir().mkpath(files.directory()));
    // The layout and the running indicators do not survive the round trip: what comes back equals
    // the plain native style with a radius of 12.
    DockStyle withLayout = Looks::native(12);
    withLayout.layout = DockLayout{40};
    withLayout.runningIndicators = true;
    QVERIFY(files.writeAppliedAppearance(withLayout).ok());
    QCOMPARE(files.readAppliedAppearance(), std::optional<DockStyle>(Looks::native(12)));

    // A radius of 60 is out of range: the record's appearance is used as stored, without a validity test.
    writeStoreFile(QStringLiteral("Last Applied Dock Appearance.json"), R"({"radius":60,"glass":"clear"})");
    QVERIFY(!files.readAppliedAppearance().has_value());
    // Until now there was no record to fall back to, so the result was empty. The radius of 99 is
    // beyond the range as well, yet it comes back unchanged because it comes from the record.
    DockStartupRecord stored;
    stored.appearance = Looks::native(99);
    QVERIFY(files.write(stored).ok());
    QCOMPARE(files.readAppliedAppearance(), std::optional<DockStyle>(Looks::native(99)));

    // A file that does not parse leads to the same fallback as one with a value out of range.
    writeStoreFile(QStringLiteral("Last Applied Dock Appearance.json"), "not json");
    QCOMPARE(files.readAppliedAppearance(), std::optional<DockStyle>(Looks::native(99)));
}

void TestDockStartupStore::lockMakesPrivateFolders()
{
    const QString support = MacRoot::applicationSupportDirectory();
    // Neither folder may exist yet, or the permissions checked below would not be those that
    // locked() sets.
    QVERIFY(!QFileInfo::exists(support));
    const Result<int> value = store().locked([]() -> Result<int> { return 7; });
    QVERIFY(value.ok());
    QCOMPARE(*value, 7);
    for (const QString& folder : {support, store().directory()}) {
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
        // The mask removes the file type bits from st_mode. 0700 leaves access to the owner alone,
        // for the parent folder as well as the store's own.
        QCOMPARE(status.st_mode & 0777, 0700u);
    }
    QFileInfo lock(store().lockPath());
    QVERIFY(lock.isFile());
    QCOMPARE(lock.size(), 0);

    // The body's own error comes back, and the lock is free again afterwards.
    const Result<int> failed = store().locked([]() -> Result<int> { return FileError::writeOutOfSpace(); });
    QCOMPARE(failed.error().code, FileError::Code::WriteOutOfSpace);
    QVERIFY(store().locked([]() -> Result<bool> { return true; }).ok());
}

void TestDockStartupStore::lockWaitsForAnotherProcess()
{
    // Taking the lock once creates the folder and the lock file, so flock(1) has a path to open.
    QVERIFY(store().locked([]() -> Result<bool> { return true; }).ok());
    // flock(1) holds the lock until its standard input closes.
    QProcess holder;
    holder.start(QStringLiteral("flock"), {store().lockPath(), QStringLiteral("-c"), QStringLiteral("echo held; cat")});
    QVERIFY(holder.waitForStarted());
    // flock runs the command only after it has the lock, so the first output proves that the lock
    // is held. Starting the waiter earlier could let it get in first.
    QVERIFY(holder.waitForReadyRead(10000));

    std::atomic<bool> ran = false;
    // locked() blocks its caller, so it runs in a second thread while the test watches from the
    // first.
    std::thread waiter([&]() {
        const Result<bool> result = store().locked([&]() -> Result<bool> {
            ran = true;
            return true;
        });
        Q_UNUSED(result);
    });
    // Whatever fails below, the holder lets go and the waiter is joined.
    const std::unique_ptr<void, std::function<void(void*)>> release(&holder, [&](void*) {
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
        waiter.join();
    });
    // The waiter is a thread of this process, and the kernel lists its request under the process's
    // pid. Seeing it there means that the waiter is really blocked, which gives the check of "ran"
    // its meaning.
    QTRY_VERIFY(waitsForLock(QCoreApplication::applicationPid()));
    QVERIFY(!ran);
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QTRY_VERIFY(ran);
}

// The opposite direction: the store holds the lock and flock(1) has to wait. Failures inside the
// body are returned as false because QVERIFY cannot return from a lambda that has a result.
void TestDockStartupStore::anotherProcessWaitsForTheLock()
{
    QProcess other;
    const Result<bool> result = store().locked([&]() -> Result<bool> {
        other.start(QStringLiteral("flock"), {store().lockPath(), QStringLiteral("true")});
        if (!other.waitForStarted())
            return false;
        const qint64 pid = other.processId();
        if (!QTest::qWaitFor([pid]() { return waitsForLock(pid); }, 10000))
            return false;
        return other.state() != QProcess::NotRunning;
    });
    QVERIFY(result.ok());
    QVERIFY(*result);
    // The lock is free once locked() has returned, so flock can now run "true". Exit code 0 shows
    // that it obtained the lock in the end.
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitCode(), 0);
}

// Locks taken with flock belong to the open file, not to the thread, so threads sharing one
// descriptor would not keep each other out. This checks that two threads of one process do exclude
// each other.
void TestDockStartupStore::lockExcludesThreads()
{
    std::atomic<int> inside = 0;
    std::atomic<int> most = 0;
    std::atomic<int> done = 0;
    const auto work = [&]() {
        for (int i = 0; i < 20; ++i) {
            const Result<bool> result = store().locked([&]() -> Result<bool> {
                // Counts the bodies running at this moment. An overlap would raise the count to 2
                // and leave that in "most"; yielding before the decrement gives the other thread a
                // chance to show it.
                const int now = ++inside;
                most = std::max(most.load(), now);
                std::this_thread::yield();
                --inside;
                return true;
            });
            if (result.ok())
                ++done;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    // Two threads with 20 rounds each make 40, so no call may fail just because the lock was
    // taken.
    QCOMPARE(done.load(), 40);
    QCOMPARE(most.load(), 1);
}

// A link at the lock's path has to be refused, not followed. The body must not run without the
// lock, the error carries the system's text for ELOOP, and the link's target keeps its content.
void TestDockStartupStore::symbolicLinkInPlaceOfTheLock()
{
    const DockStartupStore files = store();
    QVERIFY(QDir().mkpath(files.directory()));
    const QString target = m_root->path(QStringLiteral("elsewhere"));
    m_root->writeFile(target, "keep");
    QVERIFY(QFile::link(target, files.lockPath()));
    bool ran = false;
    const Result<bool> result = files.locked([&]() -> Result<bool> {
        ran = true;
        return true;
    });
    QVERIFY(!result.ok());
    QVERIFY(!ran);
    QVERIFY2(result.error().localizedDescription().contains(QString::fromLocal8Bit(std::strerror(ELOOP))),
             qPrintable(result.error().localizedDescription()));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestDockStartupStore)
#include "tst_DockStartupStore.moc"
