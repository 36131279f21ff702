/*
 * Runs the login agent as a separate process inside a temporary fixture and judges it from
 * outside, by the stored record, the helper's list of runs and a log that gains one line per
 * opening of the login app. A test writes a record, starts the agent, then polls until an expected
 * effect shows. The boot session, the Dock's pid and any failure in that record decide what the
 * agent does with a Dock. Preferences, service registration and environment have to be in place
 * before the agent starts. To show that something does not happen, a test waits a few cycles and
 * compares the counts again.
 */
#include "StartupFixture.h"
#include "engine/DockStartupAgent.h"
#include "platform/RunningApplications.h"
#include "platform/UserDefaults.h"
#include "support/Looks.h"
#include "support/StandInApps.h"

#include <QProcess>
#include <QTest>

namespace {

// Differs from BOOT-1, the session a finished pass stores here. A record holding this value
// therefore calls for a reapply even when its pid is still the current Dock's.
const QString otherBoot = QStringLiteral("BOOT-0");

// The kernel marks a blocked request in /proc/locks with "->", so a process that already holds the
// lock does not match. The space after the pid keeps 12 from matching 123. The column spacing has
// to stay exactly as the kernel prints it. False for an unreadable file only makes a polling
// caller try again.
bool waitsForLock(qint64 pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    return locks.readAll().contains("-> FLOCK  ADVISORY  WRITE " + QByteArray::number(pid) + ' ');
}

} // namespace

// The agent runs as the built executable with "--restore-dock-at-login" against the stand-in Dock, polling
// every 50 ms.
class TestDockStartupAgent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstLoginReappliesAndRemovalEnds();
    void sameBootSessionOnlyOpensTheApp();
    void pollingAgentLoadsQtGuiOnlyToReapply();
    void threeQuickRestarts();
    void blockedReadinessMarksTheDockSeen();
    void launchdWithoutTheDockTriesAgain();
    void helperWithoutIdentifier();
    void passWaitsForTheLock();
    void unregisteredAgentEndsOnTheNextDock();
    void unreadableRecordEndsTheAgent();
    void runningAppIsNotOpenedAgain_data();
    void runningAppIsNotOpenedAgain();
    void appThatCannotOpenIsLogged();

private:
    // Valid only between init() and cleanup(), which create and destroy the fixture.
    StartupFixture& f() { return *m_fixture; }
    void startAgent(const QString& folder = binDirectory());
    // The appearance is fixed at a radius of 20, which is why the helper is expected to run with
    // "--radius 20".
    void writeRecord(const std::optional<QString>& boot, std::optional<qint32> pid,
                     const std::optional<QString>& failure = std::nullopt)
    {
        f().writeRecord({Looks::native(20), boot, pid, failure});
    }
    // The login app's script ends each run with one newline, so counting newlines counts openings.
    int loginOpens() const { return readText(m_loginLog).count(QLatin1Char('\n')); }
    // The state is tested first because waitForFinished() returns false for a process that has
    // already ended. The short wait lets QTRY loops call this repeatedly.
    bool agentEnded() { return m_agent->state() == QProcess::NotRunning || m_agent->waitForFinished(50); }
    // Gives the agent a few more cycles; for checking that something does not happen.
    static void idleCycles() { QTest::qWait(300); }

    std::unique_ptr<StartupFixture> m_fixture;
    std::unique_ptr<QProcess> m_agent;
    QString m_loginLog;
};

// Prepares what the agent finds when it starts. The environment variable in particular has to be
// set beforehand, because a child process gets a copy of its parent's environment at launch.
void TestDockStartupAgent::init()
{
    m_fixture = std::make_unique<StartupFixture>();
    // The value is in seconds: 0.05 is 50 ms, so the 300 ms of idleCycles() leaves room for about
    // six polls.
    QVERIFY(UserDefaults::standard().set(QStringLiteral("dockVantrelAgentPollInterval"), 0.05).ok());
    // Without the registration the agent would end at the next new Dock, as
    // unregisteredAgentEndsOnTheNextDock() shows.
    QVERIFY(DockStartup::agent().registerService().ok());
    // The login-window app the agent opens: it records its arguments.
    m_loginLog = f().root().path(QStringLiteral("login-app.log"));
    const QString app = f().root().path(QStringLiteral("login-app"));
    // "$*" joins the arguments into one line, so an opening adds one line whatever it is given.
    // Only %1 is replaced by arg(); the shell's own %s stays.
    writeScript(app, QStringLiteral("printf '%s\\n' \"$*\" >> '%1'\n").arg(m_loginLog));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(app));
}

// Runs after failed tests too. The agent has to be gone before the fixture is destroyed, or it
// would go on polling files that are being removed. Its error output is read before the process
// object is reset, since the output is lost with it.
void TestDockStartupAgent::cleanup()
{
    if (m_agent) {
        m_agent->kill();
        m_agent->waitForFinished(10000);
        if (QTest::currentTestFailed())
            qWarning("agent said: %s", m_agent->readAllStandardError().constData());
    }
    m_agent.reset();
    m_fixture.reset();
}

// Returns once the process exists, not once its first cycle is done, so callers have to poll for
// effects. The folder can be a link, which makes the agent see itself started through that path.
void TestDockStartupAgent::startAgent(const QString& folder)
{
    m_agent = std::make_unique<QProcess>();
    m_agent->start(folder + QStringLiteral("/dock-vantrel"), {DockStartup::argument});
    QVERIFY(m_agent->waitForStarted());
}

void TestDockStartupAgent::firstLoginReappliesAndRemovalEnds()
{
    // The record comes from an earlier boot session, and the Dock has the recorded identifier.
    const qint32 pid = f().dockPid();
    // The pid matches the running Dock, so the different boot session is the only reason to
    // reapply.
    writeRecord(otherBoot, pid);
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")), 15000);
    QCOMPARE(f().helperRuns(), (QStringList{QStringLiteral("--glass clear --radius 20")}));
    // The helper's run replaces the Dock, so the pid changes, and the record has to hold the new
    // one. With the old pid stored, the agent would take its own restart for a new Dock.
    const qint32 restarted = f().dockPid();
    QVERIFY(restarted != pid);
    QCOMPARE(f().record()->lastDockPID, std::optional<qint32>(restarted));
    QVERIFY(!f().record()->failure);
    QTRY_COMPARE(loginOpens(), 2); // before the first cycle and after the pass
    QCOMPARE(readText(m_loginLog), QStringLiteral("--dock-vantrel-login-window\n--dock-vantrel-login-window\n"));

    // Its own restart is not a new Dock.
    idleCycles();
    QCOMPARE(f().helperRuns().size(), 1);
    QCOMPARE(loginOpens(), 2);

    // Writing no value deletes the record. The agent notices this without a Dock restart and ends
    // by itself; the exit status tells that apart from a crash.
    QVERIFY(f().store().write(std::nullopt).ok());
    QTRY_VERIFY(agentEnded());
    QCOMPARE(m_agent->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_agent->exitCode(), 0);
}

void TestDockStartupAgent::sameBootSessionOnlyOpensTheApp()
{
    writeRecord(QStringLiteral("BOOT-1"), f().dockPid());
    const QString before = readText(f().store().recordPath());
    startAgent();
    // The second opening comes after the first pass, so reaching 2 shows that the agent has dealt
    // with the current Dock. Other tests use the same signal before they go on.
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);
    idleCycles();
    QVERIFY(f().helperRuns().isEmpty());
    // Comparing the raw text shows a change in any field, not only in those a test would think to
    // name.
    QCOMPARE(readText(f().store().recordPath()), before);
    QCOMPARE(loginOpens(), 2);
}

void TestDockStartupAgent::pollingAgentLoadsQtGuiOnlyToReapply()
{
    // Polling needs Qt Core and the program's core library alone; the application's library, and with it Qt Gui,
    // is opened by the first pass that reapplies. libheif and its codecs are opened only to read a HEIF image.
    writeRecord(QStringLiteral("BOOT-1"), f().dockPid());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);
    idleCycles();
    // /proc/<pid>/maps lists the files mapped into the process, so a library appears there once it
    // is loaded, whether linked or opened later. The lambda reads it anew on each call.
    const auto maps = [this] {
        return readText(QStringLiteral("/proc/%1/maps").arg(m_agent->processId()));
    };
    // Has to be taken before the Dock restarts, because the pass that follows loads the
    // application's library.
    const QString polling = maps();
    QVERIFY(polling.contains(QStringLiteral("libQt6Core")));
    QVERIFY(polling.contains(QStringLiteral("libdock-vantrel-core.so")));
    for (const char* library :
         {"libdock-vantrel-app.so", "libQt6Gui", "libQt6Widgets", "libQt6Network", "libxcb", "libheif"})
        QVERIFY2(!polling.contains(QLatin1String(library)), library);

    f().restartDock();
    QTRY_COMPARE_WITH_TIMEOUT(f().helperRuns().size(), 1, 15000);
    // The helper's run can become visible before the pass has stored the new pid, so this waits
    // for the record as well.
    QTRY_COMPARE(f().record()->lastDockPID, std::optional<qint32>(f().dockPid()));
    const QString reapplied = maps();
    QVERIFY(reapplied.contains(QStringLiteral("libdock-vantrel-app.so")));
    QVERIFY(reapplied.contains(QStringLiteral("libQt6Gui")));
}

// The first two restarts are reapplied, bringing the helper's runs to 1 and then 2. The third is
// refused: the runs stay at 2 and the record gets the severalRestarts failure together with the
// third Dock's pid.
void TestDockStartupAgent::threeQuickRestarts()
{
    writeRecord(QStringLiteral("BOOT-1"), f().dockPid());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);

    f().restartDock();
    QTRY_COMPARE_WITH_TIMEOUT(f().helperRuns().size(), 1, 15000);
    // The pass has to be finished before the next restart. Otherwise that restart could fall into
    // the running pass and not count as one of its own.
    QTRY_COMPARE(f().record()->lastDockPID, std::optional<qint32>(f().dockPid()));
    f().restartDock();
    QTRY_COMPARE_WITH_TIMEOUT(f().helperRuns().size(), 2, 15000);
    QTRY_COMPARE(f().record()->lastDockPID, std::optional<qint32>(f().dockPid()));
    QVERIFY(!f().record()->failure);

    const qint32 third = f().restartDock();
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->failure, std::optional<QString>(DockStartupAgent::severalRestarts), 15000);
    QCOMPARE(f().record()->lastDockPID, std::optional<qint32>(third));
    QCOMPARE(f().helperRuns().size(), 2);

    // With a failure recorded in this session, a later restart is only marked as seen.
    const int opens = loginOpens();
    const QString before = readText(f().store().recordPath());
    f().restartDock();
    // One more opening is the sign that the agent has noticed this Dock. The record still names
    // the third Dock afterwards, so what has been seen is not kept in the file.
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), opens + 1, 15000);
    QCOMPARE(f().helperRuns().size(), 2);
    QCOMPARE(readText(f().store().recordPath()), before);
}

// The record calls for a reapply, but the SIP setting stops it. No failure is stored and the
// openings stay at 2, so this Dock is not tried again on later cycles, unlike in
// launchdWithoutTheDockTriesAgain().
void TestDockStartupAgent::blockedReadinessMarksTheDockSeen()
{
    f().setSip(QStringLiteral("enabled"));
    writeRecord(otherBoot, f().dockPid());
    const QString before = readText(f().store().recordPath());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);
    idleCycles();
    QVERIFY(f().helperRuns().isEmpty());
    QCOMPARE(readText(f().store().recordPath()), before);
    QCOMPARE(loginOpens(), 2);
}

void TestDockStartupAgent::launchdWithoutTheDockTriesAgain()
{
    const qint32 pid = f().dockPid();
    // launchctl print leaves out the pid line while the file "no-pid" exists.
    const QString launchctl = MacRoot::path(QStringLiteral("/bin/launchctl"));
    QVERIFY(QFile::rename(launchctl, launchctl + QStringLiteral(".real")));
    const QString flag = f().root().path(QStringLiteral("no-pid"));
    f().root().writeFile(flag, "");
    // The wrapper tests for the flag file on each call, so removing the file changes the answer
    // for an agent that is already running. Other calls go on to the renamed original.
    writeScript(launchctl,
                QStringLiteral("if [ \"$1\" = print ] && [ -e '%1' ]; then echo 'state = running'; exit 0; fi\n"
                               "exec '%2.real' \"$@\"\n")
                    .arg(flag, launchctl));
    writeRecord(otherBoot, pid);
    const QString before = readText(f().store().recordPath());
    startAgent();
    // Every cycle tries the same Dock again.
    QTRY_VERIFY_WITH_TIMEOUT(loginOpens() >= 4, 15000);
    // A Dock that is dealt with gives two openings, so four or more can only come from repeated
    // attempts. Those attempts neither run the helper nor write a failure, which leaves the record
    // fit for a later success.
    QVERIFY(f().helperRuns().isEmpty());
    QCOMPARE(readText(f().store().recordPath()), before);

    QVERIFY(QFile::remove(flag));
    QTRY_COMPARE_WITH_TIMEOUT(f().helperRuns().size(), 1, 15000);
    QTRY_COMPARE(f().record()->lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")));
}

// The helper runs, but the pass cannot confirm the restart. It stores the unverifiedRestart
// failure and leaves lastDockPID at the pid from before the run.
void TestDockStartupAgent::helperWithoutIdentifier()
{
    f().restartingHelper(false);
    const qint32 pid = f().dockPid();
    writeRecord(otherBoot, pid);
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->failure, std::optional<QString>(DockStartupAgent::unverifiedRestart),
                              15000);
    QCOMPARE(f().record()->lastDockPID, std::optional<qint32>(pid));
    QCOMPARE(f().helperRuns().size(), 1);
    // The restarted Dock and later ones in this session are not reapplied.
    QTRY_VERIFY_WITH_TIMEOUT(loginOpens() >= 3, 15000);
    f().restartDock();
    QTRY_VERIFY_WITH_TIMEOUT(loginOpens() >= 4, 15000);
    QCOMPARE(f().helperRuns().size(), 1);
}

void TestDockStartupAgent::passWaitsForTheLock()
{
    writeRecord(otherBoot, f().dockPid());
    const QString before = readText(f().store().recordPath());
    bool waited = false;
    // The agent is started while this process holds the lock. The record and the helper's runs are
    // compared inside the body, because the agent may go on as soon as the body returns.
    const Result<bool> held = f().store().locked([&]() -> Result<bool> {
        startAgent();
        // Seeing the blocked request proves that the agent reached the lock and is not merely slow
        // to start. The result is checked outside, since QVERIFY returns without a value and
        // cannot be used in this lambda.
        waited = QTest::qWaitFor([this]() { return waitsForLock(m_agent->processId()); }, 15000);
        return readText(f().store().recordPath()) == before && f().helperRuns().isEmpty();
    });
    QVERIFY(waited);
    QVERIFY(held.ok() && *held);
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")), 15000);
    QCOMPARE(f().helperRuns().size(), 1);
}

void TestDockStartupAgent::unregisteredAgentEndsOnTheNextDock()
{
    writeRecord(QStringLiteral("BOOT-1"), f().dockPid());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);
    QVERIFY(DockStartup::agent().unregisterService().ok());
    idleCycles();
    QCOMPARE(m_agent->state(), QProcess::Running); // the same Dock: nothing asks the service
    f().restartDock();
    QTRY_VERIFY_WITH_TIMEOUT(agentEnded(), 15000);
    QCOMPARE(m_agent->exitCode(), 0);
    QVERIFY(f().helperRuns().isEmpty());
}

void TestDockStartupAgent::unreadableRecordEndsTheAgent()
{
    writeRecord(QStringLiteral("BOOT-1"), f().dockPid());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(loginOpens(), 2, 15000);
    // Incomplete JSON makes the record unreadable. The agent ends with code 0 and leaves these
    // bytes as they are, neither deleting nor replacing them.
    f().root().writeFile(f().store().recordPath(), "{");
    f().restartDock();
    QTRY_VERIFY_WITH_TIMEOUT(agentEnded(), 15000);
    QCOMPARE(m_agent->exitCode(), 0);
    QCOMPARE(readText(f().store().recordPath()), QStringLiteral("{"));
}

void TestDockStartupAgent::runningAppIsNotOpenedAgain_data()
{
    QTest::addColumn<QString>("bundlePath");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("opened");
    QTest::addRow("the same bundle") << builtBundle() << false << false;
    // The path is left empty because the link lies in the test's own root, which the test function
    // fills in.
    QTest::addRow("the same bundle through a linked install folder") << QString() << true << false;
    QTest::addRow("a copy elsewhere") << QStringLiteral("/Applications/Dock Vantrel.app") << false << true;
}

void TestDockStartupAgent::runningAppIsNotOpenedAgain()
{
    QFETCH(QString, bundlePath);
    QFETCH(bool, throughLink);
    QFETCH(bool, opened);
    // The install folder as many users keep it, a link to where the program is: the running app and the agent
    // were both started through it.
    const QString linkedFolder = f().root().path(QStringLiteral("Linked Install"));
    if (throughLink) {
        QVERIFY(QFile::link(binDirectory(), linkedFolder));
        bundlePath = linkedFolder + QStringLiteral("/Dock Vantrel.app");
    }
    // A login app that stays running, started here as the listed one.
    const QString app = f().root().path(QStringLiteral("login-app"));
    // Replaces the script from init() at the same path, so the environment variable still leads to
    // it. The sleep keeps the process alive while the agent looks for a running app.
    writeScript(app, QStringLiteral("printf '%s\\n' \"$*\" >> '%1'\nsleep 30\n").arg(m_loginLog));
    StandInApps::KillListedApps killListed;
    QProcess running;
    running.start(app, {});
    QVERIFY(running.waitForStarted());
    // The run started here writes the first line itself. The expected total is therefore 1 when
    // the agent opens nothing and 2 when it opens the app.
    QTRY_COMPARE(loginOpens(), 1);
    RunningApplications::Application entry;
    entry.bundleIdentifier = QStringLiteral("local.varnokit");
    entry.bundlePath = bundlePath;
    entry.activationPolicy = RunningApplications::ActivationPolicy::accessory;
    entry.processIdentifier = running.processId();
    QVERIFY(RunningApplications::write({entry}));
    writeRecord(otherBoot, f().dockPid());
    startAgent(throughLink ? linkedFolder : binDirectory());
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")), 15000);
    // The app it opened is listed and keeps running, so it is opened once.
    if (opened)
        QTRY_COMPARE(loginOpens(), 2);
    idleCycles();
    QCOMPARE(loginOpens(), opened ? 2 : 1);
    running.kill();
    running.waitForFinished();
}

void TestDockStartupAgent::appThatCannotOpenIsLogged()
{
    // Overrides the value from init(), which sets it again before the next test.
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(f().root().path(QStringLiteral("missing-app"))));
    writeRecord(otherBoot, f().dockPid());
    startAgent();
    QTRY_COMPARE_WITH_TIMEOUT(f().record()->lastBoot, std::optional<QString>(QStringLiteral("BOOT-1")), 15000);
    // The agent goes on: the record is removed and it ends normally.
    QVERIFY(f().store().write(std::nullopt).ok());
    QTRY_VERIFY(agentEnded());
    QCOMPARE(m_agent->exitCode(), 0);
    const QString log = QString::fromUtf8(m_agent->readAllStandardError());
    // Two messages match the two openings other tests count for one pass, so a failed first
    // attempt does not prevent the second.
    QCOMPARE(log.count(QStringLiteral("Dock Vantrel could not open its login app: The application “Dock Vantrel.app” "
                                      "can’t be opened.\n")),
             2);
}

// Creates a QCoreApplication, which gives the QTRY waits an event loop without needing a display.
QTEST_GUILESS_MAIN(TestDockStartupAgent)
#include "tst_DockStartupAgent.moc"
