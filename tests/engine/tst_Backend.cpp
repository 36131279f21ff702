/*
 * Runs real shell commands through Backend and ChildProcess and checks the status, the text and
 * how the processes end. The Backend calls give an ActionResult of success and message, while
 * ChildProcess::run shows the raw outcome with untrimmed output. Tests about leftover processes
 * have the script write a pid to a file, then probe that pid with signal 0 after the call returns.
 * For launchctl and python3, scripts placed under the test root record their arguments or fail on
 * purpose. The bundle is named by an environment variable, which is unset before any check can
 * leave the function early.
 */
#include "engine/Backend.h"
#include "platform/ChildProcess.h"
#include "platform/MacRoot.h"
#include "platform/UserDefaults.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <limits>
#include <thread>
#include <unistd.h>

// There is no shared fixture: each test that calls Backend makes its own TestRoot, and the two
// that only use ChildProcess::run go without.
class TestBackend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runProcessPairsStatusWithTrimmedOutput_data();
    void runProcessPairsStatusWithTrimmedOutput();
    void largeOutputDoesNotBlock();
    void launchErrors_data();
    void launchErrors();
    void timeLimitKillsTheWholeGroup_data();
    void timeLimitKillsTheWholeGroup();
    void uncollectedStderrCannotBlock();
    void limitsTooLargeToCountLetTheChildFinish_data();
    void limitsTooLargeToCountLetTheChildFinish();
    void floodedOutputStopsTheTool_data();
    void floodedOutputStopsTheTool();
    void floodingHelperIsStopped();
    void runEndsEveryDescendant_data();
    void runEndsEveryDescendant();
    void runsOnOtherThreadsDoNotHoldARunOpen();
    void restartRunsLaunchctlKickstart();
    void restartFailurePassesLaunchctlOutput();
    void runStartsTheHelperWithPython();
    void runWithoutHelperInTheBundle();
};

void TestBackend::runProcessPairsStatusWithTrimmedOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addRow("padded word, status 0") << QStringLiteral("printf '  done\\n'") << true << QStringLiteral("done");
    QTest::addRow("stderr only, status 1")
        << QStringLiteral("printf ' broken \\n' >&2; exit 1") << false << QStringLiteral("broken");
    // The order across the two streams has to survive, which two separately read pipes could not
    // promise.
    QTest::addRow("both streams in order")
        << QStringLiteral("echo one; echo two >&2; echo three") << true << QStringLiteral("one\ntwo\nthree");
    QTest::addRow("silent failure") << QStringLiteral("exit 3") << false << QString();
    // Death by a signal counts as failure, yet what was printed before it is kept.
    QTest::addRow("killed by a signal") << QStringLiteral("echo bye; kill -9 $$") << false << QStringLiteral("bye");
    // The shell's printf turns \377 into the byte 0xFF, which is never valid in UTF-8 and becomes
    // one replacement character.
    QTest::addRow("invalid UTF-8 replaced") << QStringLiteral("printf 'a\\377b'") << true << QStringLiteral("a\uFFFDb");
}

void TestBackend::runProcessPairsStatusWithTrimmedOutput()
{
    QFETCH(QString, script);
    QFETCH(bool, success);
    QFETCH(QString, message);
    TestRoot root;
    const ActionResult result = Backend::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QCOMPARE(result.success, success);
    QCOMPARE(result.message, message);
}

void TestBackend::largeOutputDoesNotBlock()
{
    TestRoot root;
    // Far more than a pipe usually holds, so the output must be read while the child runs. Waiting
    // for the exit first would leave both sides stuck.
    const ActionResult result = Backend::runProcess(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("head -c 600000 /dev/zero | tr '\\0' x")});
    QVERIFY(result.success);
    QCOMPARE(result.message.size(), 600000);
}

void TestBackend::launchErrors_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("text");
    QTest::addRow("missing file") << false << QStringLiteral("doesn’t exist");
    QTest::addRow("not executable") << true << QStringLiteral("permission");
}

void TestBackend::launchErrors()
{
    QFETCH(bool, exists);
    QFETCH(QString, text);
    TestRoot root;
    const QString path = root.path(QStringLiteral("tool"));
    // The file is written without being made executable, so it exists but can't be started. In the
    // other row the path stays empty.
    if (exists)
        root.writeFile(path, "#!/bin/sh\necho hi\n");
    const ActionResult result = Backend::runProcess(path, {});
    QVERIFY(!result.success);
    QVERIFY2(result.message.contains(text), qPrintable(result.message));
    // The message names the tool by the last part of its path, not by the whole path.
    QVERIFY(result.message.contains(QStringLiteral("“tool”")));
}

void TestBackend::timeLimitKillsTheWholeGroup_data()
{
    QTest::addColumn<QString>("script");
    QTest::addRow("child that never exits") << QStringLiteral("sleep 30");
    // The shell exits at once, but the sleep in the background inherited the pipe, so the end of
    // the output doesn't come within the limit.
    QTest::addRow("grandchild keeps the pipe open") << QStringLiteral("sleep 30 & echo started");
    // The opposite case: the output ends immediately while the process lives on, so the end of the
    // output must not be taken for the end of the tool.
    QTest::addRow("closed output, still running") << QStringLiteral("exec >/dev/null 2>&1; sleep 30");
}

void TestBackend::timeLimitKillsTheWholeGroup()
{
    QFETCH(QString, script);
    TestRoot root;
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QElapsedTimer clock;
    clock.start();
    const ActionResult result =
        Backend::runProcess(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; %2").arg(pidFile, script)}, 0.5);
    // Far below the 30 seconds of the sleep, so returning in time means that the limit of 0.5
    // seconds took effect.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("“sh” didn’t answer within 0.5 seconds and was stopped."));
    // The shell leads its own process group, so its pid is also the group's id. The negative pid
    // below addresses the whole group, and signal 0 only asks whether anything is there.
    const pid_t group = readText(pidFile).trimmed().toInt();
    // An empty file would read as 0, and kill(-0, 0) asks about the test's own group, which always
    // exists.
    QVERIFY(group > 0);
    // Nothing of the group is left.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(-group, 0) != 0, 5000);
}

// Neither value fits an integer count of time units, and converting such a double to an integer is
// undefined in C++. Limits like these have to act as no limit at all, so the child ends by itself
// and prints its word.
void TestBackend::limitsTooLargeToCountLetTheChildFinish_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::addRow("beyond every integer") << 1e300;
}

void TestBackend::limitsTooLargeToCountLetTheChildFinish()
{
    QFETCH(double, seconds);
    TestRoot root;
    const ActionResult result =
        Backend::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo done")}, seconds);
    QVERIFY2(result.success, qPrintable(result.message));
    QCOMPARE(result.message, QStringLiteral("done"));
}

void TestBackend::uncollectedStderrCannotBlock()
{
    ChildProcess::Options options;
    // Only standard output is collected. If standard error went to a pipe nobody read, head would
    // block on its 2,000,000 bytes and the run would hit the limit of 10 seconds.
    options.output = ChildProcess::Output::Stdout;
    options.timeLimitSeconds = 10;
    const ChildProcess::Outcome outcome =
        ChildProcess::run(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), QStringLiteral("head -c 2000000 /dev/zero >&2; echo out")}, options);
    QVERIFY(outcome.succeeded());
    // The line break is still there: ChildProcess hands over the bytes as they came.
    QCOMPARE(outcome.output, QByteArray("out\n"));
}

void TestBackend::floodedOutputStopsTheTool_data()
{
    QTest::addColumn<QString>("script");
    // 40,000,000 bytes are well over the limit of 16,777,216. The sleep after them keeps the tool
    // alive, so a quick return can't come from the tool finishing by itself.
    QTest::addRow("a shell tool on standard output") << QStringLiteral("yes | head -c 40000000; sleep 30");
    QTest::addRow("a shell tool on standard error") << QStringLiteral("yes | head -c 40000000 >&2; sleep 30");
    // 40000 writes of 1024 characters make 40,960,000 bytes, here from a single process and not a
    // pipeline.
    QTest::addRow("a python loop") << QStringLiteral(
        "python3 -c 'import sys, time\nfor i in range(40000): sys.stdout.write(\"x\" * 1024)\n"
        "sys.stdout.flush()\ntime.sleep(30)'");
}

void TestBackend::floodedOutputStopsTheTool()
{
    QFETCH(QString, script);
    TestRoot root;
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    QElapsedTimer clock;
    clock.start();
    const ActionResult result =
        Backend::runProcess(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; %2").arg(pidFile, script)}, 20);
    // Below both the limit of 20 seconds and the sleep of 30, so it was the flood that ended the
    // run.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!result.success);
    QCOMPARE(result.message, QStringLiteral("“sh” printed more than 16 MB and was stopped."));
    const pid_t group = readText(pidFile).trimmed().toInt();
    QVERIFY(group > 0);
    // Asked once without retrying, so the group must be gone by the time the call returns.
    QVERIFY(::kill(-group, 0) != 0);

    // What was collected is the first 16 MiB, never more.
    ChildProcess::Options options;
    options.timeLimitSeconds = 20;
    const ChildProcess::Outcome outcome =
        ChildProcess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, options);
    QVERIFY(outcome.outputOverflowed);
    QVERIFY(!outcome.succeeded());
    QCOMPARE(outcome.output.size(), ChildProcess::outputLimit);
}

void TestBackend::floodingHelperIsStopped()
{
    TestRoot root;
    QTemporaryDir bundle;
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(bundle.path()));
    // The helper only has to exist, since the python3 script below never reads it. Without the
    // file the run would end with the message about a missing helper.
    writeScript(bundle.path() + QStringLiteral("/Contents/Resources/dock.py"), QString());
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/python3")), QStringLiteral("yes | head -c 20000000\n"));
    const ActionResult result = Backend::run({QStringLiteral("--probe")});
    qunsetenv("DOCK_VANTREL_BUNDLE");
    // The message speaks of the appearance helper and not of python3, the program that was
    // actually started.
    QCOMPARE(result,
             (ActionResult{false, QStringLiteral("The appearance helper printed more than 16 MB and was stopped.")}));
}

void TestBackend::runEndsEveryDescendant_data()
{
    QTest::addColumn<QString>("leftBehind");
    QTest::addColumn<QString>("thenTheTool");
    QTest::addColumn<bool>("timesOut");
    // setsid takes the grandchild out of the tool's process group, so ending that group alone
    // would miss it. The inner shell gets the pid file as $1, and exec keeps its pid, so the
    // number written is that of the sleep. The redirection stops it from holding the output pipe.
    const QString ownSession =
        QStringLiteral("setsid sh -c 'echo $$ > \"$1\"; exec sleep 1000' sh '<pid>' >/dev/null 2>&1 &");
    QTest::addRow("a grandchild in a session of its own, the tool exits")
        << ownSession << QStringLiteral("exit 0") << false;
    QTest::addRow("a grandchild in a session of its own, the tool fails")
        << ownSession << QStringLiteral("exit 4") << false;
    QTest::addRow("a grandchild in a session of its own, the tool times out")
        << ownSession << QStringLiteral("sleep 30") << true;
    // Without the redirection the grandchild keeps the pipe open. The tool exits with 0, but the
    // run still waits for the end of the output until the limit, hence the expected timeout.
    QTest::addRow("a grandchild in a session of its own holding the output, the tool exits")
        << QStringLiteral("setsid sh -c 'echo $$ > \"$1\"; exec sleep 1000' sh '<pid>' &") << QStringLiteral("exit 0")
        << true;
    // $! is the pid of the sleep one level further down, and wait keeps its parent alive beside
    // it.
    QTest::addRow("a great-grandchild under a session of its own, the tool times out")
        << QStringLiteral("setsid sh -c 'sleep 1000 & echo $! > \"$1\"; wait' sh '<pid>' >/dev/null 2>&1 &")
        << QStringLiteral("sleep 30") << true;
    QTest::addRow("a grandchild in the tool's group, the tool exits")
        << QStringLiteral("sh -c 'echo $$ > \"$1\"; exec sleep 1000' sh '<pid>' >/dev/null 2>&1 &")
        << QStringLiteral("exit 0") << false;
}

void TestBackend::runEndsEveryDescendant()
{
    QFETCH(QString, leftBehind);
    QFETCH(QString, thenTheTool);
    QFETCH(bool, timesOut);
    TestRoot root;
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("grandchild"));
    // The loop holds the tool back until the pid file has content, so it can't exit before the
    // process it leaves behind is known. The line break in front ends the background command.
    const QString script = leftBehind.replace(QStringLiteral("<pid>"), pidFile) +
                           QStringLiteral("\nwhile [ ! -s '%1' ]; do sleep 0.01; done\n%2\n").arg(pidFile, thenTheTool);
    const ActionResult result = Backend::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, 1);
    // Tools that fail or run out of time must report failure. With exit 0 either result passes,
    // because the row that holds the output open times out all the same.
    QVERIFY(!result.success || thenTheTool == QStringLiteral("exit 0"));
    QCOMPARE(result.message.contains(QStringLiteral("didn’t answer")), timesOut);
    const pid_t grandchild = readText(pidFile).trimmed().toInt();
    // Zero would address the test's own group. A zombie still answers signal 0, so the ESRCH asked
    // for below shows that the process was also reaped.
    QVERIFY(grandchild > 0);
    // Ended and reaped by the time the run returns.
    QVERIFY2(::kill(grandchild, 0) != 0 && errno == ESRCH, qPrintable(QString::number(grandchild)));
}

void TestBackend::runsOnOtherThreadsDoNotHoldARunOpen()
{
    // A long run that starts while a short one is under way must not keep the short one from ending.
    qint64 shortRun = -1;
    // The thread writes shortRun and the test reads it only after the join, so no lock is needed.
    // It stays at -1 if the run never returned a time.
    std::thread first([&shortRun] {
        QElapsedTimer clock;
        clock.start();
        ChildProcess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.5; echo done")});
        shortRun = clock.elapsed();
    });
    // Gives the short run time to start, so the two overlap. If the long child held a copy of the
    // short run's pipe, the short one would see no end of output for about 4 seconds.
    QThread::msleep(150);
    const ChildProcess::Outcome longRun =
        ChildProcess::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 4")});
    // Joined before the first check, because a failing check returns and destroying a thread that
    // is still joinable ends the program.
    first.join();
    QVERIFY(longRun.succeeded());
    // 3000 ms lies between the 0.5 seconds the short command needs and the 4 seconds of the long
    // one.
    QVERIFY2(shortRun >= 0 && shortRun < 3000, qPrintable(QString::number(shortRun)));
}

void TestBackend::restartRunsLaunchctlKickstart()
{
    TestRoot root;
    const QString log = root.path(QStringLiteral("launchctl.log"));
    // Logs each argument on its own line, so the log shows their number and order. What the script
    // prints is dropped on success: the message is built from the name passed in.
    writeScript(
        MacRoot::path(QStringLiteral("/bin/launchctl")),
        QStringLiteral("for a in \"$@\"; do echo \"$a\" >> '%1'; done\necho 'service spawned, pid = 77'\n").arg(log));
    const ActionResult result = Backend::restart(QStringLiteral("com.apple.Dock.agent"), QStringLiteral("Dock"));
    QCOMPARE(result, (ActionResult{true, QStringLiteral("Dock restarted.")}));
    QCOMPARE(readText(log), QStringLiteral("kickstart\n-k\n-p\ngui/%1/com.apple.Dock.agent\n").arg(getuid()));
}

void TestBackend::restartFailurePassesLaunchctlOutput()
{
    TestRoot root;
    writeScript(MacRoot::path(QStringLiteral("/bin/launchctl")),
                QStringLiteral("echo 'Could not find service' >&2\nexit 113\n"));
    QCOMPARE(Backend::restart(QStringLiteral("com.apple.Finder"), QStringLiteral("Finder")),
             (ActionResult{false, QStringLiteral("Could not find service")}));

    // With no launchctl at all, the launch error takes the place of the tool's output.
    QFile::remove(MacRoot::path(QStringLiteral("/bin/launchctl")));
    const ActionResult missing = Backend::restart(QStringLiteral("com.apple.Finder"), QStringLiteral("Finder"));
    QVERIFY(!missing.success);
    QVERIFY(missing.message.contains(QStringLiteral("“launchctl” doesn’t exist")));
}

void TestBackend::runStartsTheHelperWithPython()
{
    TestRoot root;
    QTemporaryDir bundle;
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(bundle.path()));
    const QString helper = bundle.path() + QStringLiteral("/Contents/Resources/dock.py");
    writeScript(helper, QString());
    const QString log = root.path(QStringLiteral("python.log"));
    writeScript(
        MacRoot::path(QStringLiteral("/usr/bin/python3")),
        QStringLiteral("for a in \"$@\"; do echo \"$a\" >> '%1'; done\necho '  Applied the Dock look. '\n").arg(log));
    const ActionResult result = Backend::run({QStringLiteral("--glass"), QStringLiteral("clear")});
    qunsetenv("DOCK_VANTREL_BUNDLE");
    QCOMPARE(result, (ActionResult{true, QStringLiteral("Applied the Dock look.")}));
    // The helper's path comes first and the caller's arguments follow unchanged, with nothing
    // added for python3 itself.
    QCOMPARE(readText(log), helper + QStringLiteral("\n--glass\nclear\n"));
}

void TestBackend::runWithoutHelperInTheBundle()
{
    TestRoot root;
    QTemporaryDir bundle;
    qputenv("DOCK_VANTREL_BUNDLE", QFile::encodeName(bundle.path()));
    const QString log = root.path(QStringLiteral("python.log"));
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/python3")), QStringLiteral("echo ran > '%1'\n").arg(log));
    const ActionResult result = Backend::run({QStringLiteral("--glass"), QStringLiteral("clear")});
    qunsetenv("DOCK_VANTREL_BUNDLE");
    QCOMPARE(result, (ActionResult{false, QStringLiteral("The bundled appearance helper is missing.")}));
    // The message alone wouldn't show that python3 was never started; the missing log does.
    QVERIFY(!QFile::exists(log));
}

QTEST_GUILESS_MAIN(TestBackend)
#include "tst_Backend.moc"
