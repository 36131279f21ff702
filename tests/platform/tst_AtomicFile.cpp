/*
 * Checks what an atomic write leaves in the target's folder, after success and after failure. The
 * first test puts one extra file beside the target, writes the target and looks at whether that
 * file was cleared away, which depends on its name and its age. The second makes the write fail
 * and expects the folder to look as it did before. Both count hidden entries too, because the
 * temporary names start with a dot.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <utime.h>

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leftoversOfStoppedWritersAreRemoved_data();
    void leftoversOfStoppedWritersAreRemoved();
    void aFailedWriteLeavesNothingBehind_data();
    void aFailedWriteLeavesNothingBehind();
};

namespace {

// Creates a file whose modification time lies ageSeconds in the past; 0 makes it look just
// written.
void writeFile(const QString& path, const QByteArray& bytes, qint64 ageSeconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing comes before utime(), since bytes flushed later would set the modification time back
    // to now.
    file.close();
    const std::time_t then = std::time(nullptr) - ageSeconds;
    const utimbuf times{then, then};
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

} // namespace

void TestAtomicFile::leftoversOfStoppedWritersAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("removed");
    QTest::addRow("one left an hour ago") << ".prefs.plist.a1B2c3" << qint64(3600) << true;
    // The 30 seconds put the file clearly past the limit; time spent running the test only makes
    // it older.
    QTest::addRow("one just past the age")
        << ".prefs.plist.ZZZZZZ" << qint64(AtomicFile::staleTemporaryAge + 30) << true;
    QTest::addRow("a running writer's") << ".prefs.plist.x9y8z7" << qint64(0) << false;
    QTest::addRow("another file's") << ".other.plist.a1B2c3" << qint64(3600) << false;
    // The suffix must have exactly six letters or digits: a1B2c has five, and a1-2c3 in the next
    // row has six characters but one is a dash.
    QTest::addRow("a name with too few letters") << ".prefs.plist.a1B2c" << qint64(3600) << false;
    QTest::addRow("a name with other characters") << ".prefs.plist.a1-2c3" << qint64(3600) << false;
    QTest::addRow("the file's own name with a suffix") << "prefs.plist.a1B2c3" << qint64(3600) << false;
}

void TestAtomicFile::leftoversOfStoppedWritersAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("prefs.plist"));
    writeFile(target, "old", 3600);
    writeFile(dir.filePath(name), QByteArray(4096, 'x'), ageSeconds);
    // A folder of the same naming is nobody's temporary file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".prefs.plist.FOLDER")));
    // The folder has a matching name and is made an hour old as well, so its being a folder is the
    // one thing that can spare it.
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    const utimbuf times{hourAgo, hourAgo};
    QVERIFY(::utime(QFile::encodeName(dir.filePath(QStringLiteral(".prefs.plist.FOLDER"))).constData(), &times) == 0);

    QVERIFY(AtomicFile::write(target, "new"));
    QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral(".prefs.plist.FOLDER"))).isDir());
    QCOMPARE(AtomicFile::read(target, 100).value(), QByteArray("new"));
    // Nothing of this write is left beside the target.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // With the extra file removed, prefs.plist is alone; otherwise there are two. The folder isn't
    // counted because QDir::Files leaves it out.
    QCOMPARE(left.size(), removed ? 1 : 2);
}

void TestAtomicFile::aFailedWriteLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addRow("the bytes pass the process's file size limit") << false;
    QTest::addRow("a folder stands where the file goes") << true;
}

void TestAtomicFile::aFailedWriteLeavesNothingBehind()
{
    QFETCH(bool, targetIsFolder);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("prefs.plist"));
    rlimit previous{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &previous) == 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the oversized write returns an
    // error that can be tested.
    void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    if (targetIsFolder) {
        // The inner folder makes the target a non-empty folder, which a file can't replace.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("prefs.plist/inside")));
    } else {
        writeFile(target, "old", 0);
        // A write past the limit fails with EFBIG once the new file exists.
        const rlimit small{1024, previous.rlim_max};
        // Just the soft limit drops, to 1024 bytes against the 65536 to be written. The hard limit
        // is kept so that the old value can be restored.
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    }

    const Result<void> written = AtomicFile::write(target, QByteArray(64 * 1024, 'x'));
    // The limit and then the handler are restored before the checks, because a failing QVERIFY
    // returns at once and would leave both changed for the rest of the process.
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &previous) == 0);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!written);
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{QStringLiteral("prefs.plist")});
    if (!targetIsFolder)
        QCOMPARE(AtomicFile::read(target, 100).value(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"
