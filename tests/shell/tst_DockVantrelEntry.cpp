#include "engine/StartupFixture.h"
#include "platform/SingleInstance.h"
#include "platform/UserDefaults.h"
#include "shell/DockTintLoginDelegate.h"
#include "shell/DockVantrelEntry.h"
#include "support/EnvironmentVariable.h"
#include "support/Looks.h"
#include "support/TestRoot.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using Mode = DockVantrelEntry::Mode;
// Lets a QVariant hold the enum, which the data column and QFETCH need. The macro has to stand at
// global scope.
Q_DECLARE_METATYPE(DockVantrelEntry::Mode)

// The program as a child process with its test hook: its report lines and its commands.
class HookedApp
{
public:
    // Writes the settings of the stand-in Mac at DOCK_VANTREL_ROOT first: no release check leaves this machine.
    HookedApp(const TestRoot& root, const QString& executable, const QStringList& arguments, QVariantMap settings = {})
    {
        // Inserted after the caller's settings are taken over, so these two values win even when a
        // test passes the same keys.
        settings.insert(QStringLiteral("automaticallyCheckForDockVantrelUpdates"), false);
        settings.insert(QStringLiteral("dockVantrelReleaseListHost"), QStringLiteral("http://127.0.0.1:9"));
        // Written before the start, so the program finds the settings at its first read. Each new
        // HookedApp on the same root writes them again, so a later launch must be given the
        // settings that should still hold.
        root.writePreferences(QStringLiteral("local.varnokit"), settings);
        // Copies this process's environment as it is now: a variable changed after this point no
        // longer reaches the child.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DOCK_VANTREL_TEST_HOOK"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setReadChannel(QProcess::StandardOutput);
        // The offscreen platform lets the child create its windows without a display server.
        m_process.start(executable, arguments + QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")});
    }
    ~HookedApp()
    {
        // A test that fails half way leaves through here, so a child still running is killed and
        // waited for. Tests declare the root first, so it is destroyed after the child that works
        // in it.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool started() { return m_process.waitForStarted(10000); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }
    // What it wrote on standard error so far.
    QByteArray standardError() { return m_error += m_process.readAllStandardError(); }
    // Ends the process at once, as a crash would, leaving its files behind.
    void kill()
    {
        // The process gets no chance to clean up, so its socket file stays, which the takeover
        // test needs.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void send(const QByteArray& command) { m_process.write(command + '\n'); }

    // The lines read up to and including the first that starts with prefix; empty when none comes in time.
    QByteArrayList linesUntil(const QByteArray& prefix)
    {
        QByteArrayList lines;
        // One limit of 30 seconds for the whole call; lines that don't match do not extend it.
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            // Takes the lines already buffered before waiting, since nothing new may arrive after
            // them. The matching line comes last in the result; lines behind it stay buffered for
            // the next call, while those before it are used up and can't be waited for again.
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                lines.append(line);
                if (line.startsWith(prefix))
                    return lines;
            }
            // False on a timeout and also when the process has ended, so a child that died fails
            // the test at once and not after 30 seconds.
            if (!m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                break;
        }
        // What was read is dropped, so value(0) on the result gives an empty array and the
        // caller's comparison fails.
        return {};
    }

    // "quit" as the menu's Quit item does it; the exit status, or -1 when it did not end normally in time.
    int quit()
    {
        send("quit");
        return exitCode();
    }
    int exitCode()
    {
        // waitForFinished() also returns false for a process that has already ended, so it is
        // asked only while the process runs. A crash gives -1 too, so an exit code of 0 always
        // means a regular end.
        if ((running() && !m_process.waitForFinished(20000)) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    // Used for both directions: commands go to its standard input, report lines come from its
    // standard output.
    QProcess m_process;
    // Collects standard error across calls, because reading it empties the process's buffer; a
    // test can so count a message that an earlier call already fetched.
    QByteArray m_error;
};

// Connections made to a Unix socket that send nothing.
class IdleConnections
{
public:
    IdleConnections(const QString& path, int count)
    {
        // Zeroed, so the path copied in below stays terminated: the copy stops one byte short of
        // the field's size and leaves the last zero in place.
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), std::min<size_t>(native.size(), sizeof address.sun_path - 1));
        for (int i = 0; i < count; ++i) {
            // Non-blocking, so that a connect to a full queue fails at once and does not hang the
            // test. Close-on-exec keeps these descriptors out of the programs started later, where
            // they would hold the connections open.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                m_fds.push_back(fd);
            else
                ::close(fd); // the queue is full
        }
    }
    ~IdleConnections()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    // May be lower than asked for, because a connection that fails is closed and not kept; the
    // caller has to compare.
    int count() const { return int(m_fds.size()); }
    // How many the other end has not closed yet.
    int open() const
    {
        return int(std::count_if(m_fds.begin(), m_fds.end(), [](int fd) {
            char byte = 0;
            // Nothing is ever sent, so "would block" means that the other end still holds the
            // connection. A closed one gives 0, the end of the stream, or another error, and
            // neither is counted. Peeking consumes nothing and not waiting keeps the count quick.
            return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }));
    }

private:
    std::vector<int> m_fds;
};

// The descriptors a process has open, and one past the highest of them.
std::pair<int, int> openDescriptors(qint64 pid)
{
    // Each entry is a link named after the descriptor's number. Links to sockets and pipes lead to
    // no file, and QDir lists such links only with the System filter.
    const QStringList entries = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::System);
    int highest = -1;
    int count = 0;
    for (const QString& entry : entries) {
        // Skips "." and "..", which are not numbers.
        bool number = false;
        const int fd = entry.toInt(&number);
        if (number) {
            ++count;
            highest = std::max(highest, fd);
        }
    }
    // The two differ when there are gaps: descriptors 0, 1, 2 and 5 give 4 and 6. A process whose
    // folder can't be read gives 0 and 0.
    return {count, highest + 1};
}

// Runs a shell command, with $1 the argument, as the user nobody, or where this process is not root and orAsThisUser
// says so as this user: false where it cannot (not root, or runuser is missing).
bool runAsNobody(const QString& command, const QString& argument, bool orAsThisUser = false)
{
    // With "sh -c" the word after the command becomes $0, so the extra "sh" is what puts the
    // argument at $1.
    const QStringList shell{QStringLiteral("-c"), command, QStringLiteral("sh"), argument};
    QProcess process;
    if (::geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                             QStringLiteral("--"), QStringLiteral("sh")} +
                                                     shell);
    else if (orAsThisUser)
        process.start(QStringLiteral("sh"), shell);
    else
        return false;
    // A program that can't be started, runs longer than 10 seconds, crashes or exits with another
    // code than 0 all give false; the caller can't tell them apart.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Tests that only need an exit code start the program with a plain QProcess; those that have to
// look inside a running one use HookedApp. Tests that use a root make a new one each, so instances
// of different tests don't meet.
class TestDockVantrelEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesMode_data();
    void choosesMode();
    void probeExitsOneWhenTheDockCannotBeRead();
    void agentExitsZeroWithNothingToDo();
    void otherVectorsStartTheApplication_data();
    void otherVectorsStartTheApplication();
    void loginWindowOpensTheEditorFromTheMenu();
    void loginWindowWithoutMenuBarItemStaysWindowless();
    void closingTheEditorWithNoWayBackEndsTheApplication();
    void secondLaunchHandsOverToTheRunningInstance_data();
    void secondLaunchHandsOverToTheRunningInstance();
    void launchesAtTheSameMomentLeaveOneInstance();
    void probeAndAgentRunWhileAnInstanceIsUp();
    void socketOfAKilledInstanceIsTakenOver();
    void idleConnectionsAreDroppedAndLaterLaunchesStillHandOver_data();
    void idleConnectionsAreDroppedAndLaterLaunchesStillHandOver();
    void socketFolderMadeFirstByAnotherUser_data();
    void socketFolderMadeFirstByAnotherUser();
    void failedLoginReapplyWithoutTrayOpensTheEditor();
    void onlyTheTestsProgramCarriesTheHook();

private:
    // The program with the test hook; the shipped one is dock-vantrel.
    static QString executable() { return program(QStringLiteral("dock-vantrel-testable")); }
    // Takes the folder of the built programs and libraries from DOCK_VANTREL_BIN. With the
    // variable unset the result is "/" and the name.
    static QString program(const QString& name) { return qEnvironmentVariable("DOCK_VANTREL_BIN") + u'/' + name; }
    // Maps the file into memory and searches its raw bytes, so it works on programs and libraries
    // alike. False also stands for a file that can't be opened or mapped.
    static bool contains(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const uchar* bytes = file.map(0, file.size());
        return bytes && QByteArrayView(bytes, file.size()).contains(text);
    }
};

// The rows fix the order of the rules. The login-window argument wins wherever it stands after the
// executable; the probe and the agent are chosen only when theirs is the sole argument; everything
// else starts the editor.
void TestDockVantrelEntry::choosesMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Mode>("mode");
    const QString exe = QStringLiteral("/Applications/Dock Vantrel.app/Contents/MacOS/Dock Vantrel");
    QTest::addRow("no argument") << QStringList{exe} << Mode::Editor;
    QTest::addRow("probe alone") << QStringList{exe, QStringLiteral("--check-dock-access")} << Mode::AccessibilityProbe;
    QTest::addRow("probe with another argument")
        << QStringList{exe, QStringLiteral("--check-dock-access"), QStringLiteral("-x")} << Mode::Editor;
    // Arguments are compared with their case, so this one is just an unknown argument.
    QTest::addRow("probe in another case") << QStringList{exe, QStringLiteral("--Check-Dock-Access")} << Mode::Editor;
    QTest::addRow("agent alone") << QStringList{exe, QStringLiteral("--restore-dock-at-login")} << Mode::LoginAgent;
    // The agent's argument is no longer alone here, and the login-window one decides.
    QTest::addRow("agent with login window")
        << QStringList{exe, QStringLiteral("--restore-dock-at-login"), QStringLiteral("--dock-vantrel-login-window")}
        << Mode::LoginWindow;
    QTest::addRow("login window alone") << QStringList{exe, QStringLiteral("--dock-vantrel-login-window")}
                                        << Mode::LoginWindow;
    QTest::addRow("login window among others")
        << QStringList{exe, QStringLiteral("-a"), QStringLiteral("--dock-vantrel-login-window"), QStringLiteral("b")}
        << Mode::LoginWindow;
    // The first element is the executable and is not looked at, even when it reads like a mode
    // argument.
    QTest::addRow("special argument as the executable")
        << QStringList{QStringLiteral("--check-dock-access")} << Mode::Editor;
}

void TestDockVantrelEntry::choosesMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QCOMPARE(DockVantrelEntry::mode(arguments), mode);
}

void TestDockVantrelEntry::probeExitsOneWhenTheDockCannotBeRead()
{
    TestRoot root;
    QProcess probe;
    probe.start(executable(), {QStringLiteral("--check-dock-access")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
    QVERIFY(!probe.readAllStandardError().isEmpty());
}

// Having nothing to restore is no failure: the agent must end by itself with code 0.
void TestDockVantrelEntry::agentExitsZeroWithNothingToDo()
{
    TestRoot root;
    QProcess agent;
    agent.start(executable(), {QStringLiteral("--restore-dock-at-login")});
    QVERIFY(agent.waitForFinished(30000));
    QCOMPARE(agent.exitStatus(), QProcess::NormalExit);
    // The launch agent is not registered in a fresh root, so the agent ends at once.
    QCOMPARE(agent.exitCode(), 0);
}

// Each row gives two expected report lines. The launched line names the mode, the activation
// policy and whether there is a menu-bar item; the windows line lists the open windows, and a bare
// "windows" means none.
void TestDockVantrelEntry::otherVectorsStartTheApplication_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("launched");
    QTest::addColumn<QByteArray>("windows");
    const QByteArray editor = "launched editor regular menu=1";
    const QByteArray loginWindow = "launched login-window accessory menu=1";
    QTest::addRow("editor") << QStringList{} << editor << QByteArray("windows mainWindow");
    // One argument more and the probe's own argument no longer counts, so the whole application
    // starts with its editor.
    QTest::addRow("probe with an extra argument")
        << QStringList{QStringLiteral("--check-dock-access"), QStringLiteral("x")} << editor
        << QByteArray("windows mainWindow");
    QTest::addRow("login window") << QStringList{QStringLiteral("--dock-vantrel-login-window")} << loginWindow
                                  << QByteArray("windows");
    QTest::addRow("agent with login window")
        << QStringList{QStringLiteral("--restore-dock-at-login"), QStringLiteral("--dock-vantrel-login-window")}
        << loginWindow << QByteArray("windows");
}

void TestDockVantrelEntry::otherVectorsStartTheApplication()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, launched);
    QFETCH(QByteArray, windows);
    TestRoot root;
    HookedApp app(root, executable(), arguments);
    QVERIFY(app.started());
    const QByteArrayList launch = app.linesUntil("launched");
    // The last element is the launched line. After a timeout the list is empty, and value(-1)
    // gives an empty array, so the comparison fails without reading out of range.
    QCOMPARE(launch.value(launch.size() - 1), launched);
    // The editor's window is shown while launching; login-window mode shows none.
    const bool shown = !launch.isEmpty() && launch.first().startsWith("shown mainWindow ");
    // In an editor row the list is the "shown mainWindow" line followed by "launched", so shown is
    // true, as is windows != "windows". In a login-window row the launched line comes first and
    // both sides are false.
    QCOMPARE(shown, windows != "windows");
    app.send("windows");
    QCOMPARE(app.linesUntil("windows").value(0), windows);
    QCOMPARE(app.quit(), 0);
}

// Starts without a window and opens the editor through the menu-bar item's open action. The shown
// line is waited for before asking for the windows, since the command's effect need not be
// finished when it is sent.
void TestDockVantrelEntry::loginWindowOpensTheEditorFromTheMenu()
{
    TestRoot root;
    HookedApp app(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(app.started());
    QCOMPARE(app.linesUntil("launched").value(0), QByteArray("launched login-window accessory menu=1"));
    app.send("menu open");
    QVERIFY(app.linesUntil("shown mainWindow").value(0).startsWith("shown mainWindow "));
    app.send("windows");
    QCOMPARE(app.linesUntil("windows").value(0), QByteArray("windows mainWindow"));
    QCOMPARE(app.quit(), 0);
}

// With the icon switched off, the launched line ends in menu=0 and no window opens either. A
// reopen request is then the way in.
void TestDockVantrelEntry::loginWindowWithoutMenuBarItemStaysWindowless()
{
    TestRoot root;
    HookedApp app(root, executable(), {QStringLiteral("--dock-vantrel-login-window")},
                  {{QStringLiteral("showDockVantrelMenuBarIcon"), false}});
    QVERIFY(app.started());
    QCOMPARE(app.linesUntil("launched").value(0), QByteArray("launched login-window accessory menu=0"));
    // Reopened with no window, it opens the editor.
    app.send("reopen");
    QVERIFY(app.linesUntil("shown mainWindow").value(0).startsWith("shown mainWindow "));
    QCOMPARE(app.quit(), 0);
}

// Two launches on one root, one after the other: the first has ended with its window before the
// second starts, so the second finds no instance to hand over to.
void TestDockVantrelEntry::closingTheEditorWithNoWayBackEndsTheApplication()
{
    // Offscreen there is no tray for the menu-bar item, so a normal launch ends with its window.
    TestRoot root;
    HookedApp editor(root, executable(), {});
    QVERIFY(editor.started());
    QVERIFY(!editor.linesUntil("launched editor").isEmpty());
    editor.send("close");
    // No quit command is sent: the wait succeeds only if closing the window ends the process by
    // itself.
    QCOMPARE(editor.exitCode(), 0);

    // In login-window mode the application stays in the background.
    HookedApp background(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(background.started());
    QVERIFY(!background.linesUntil("launched login-window").isEmpty());
    background.send("menu open");
    QVERIFY(!background.linesUntil("shown mainWindow").isEmpty());
    background.send("close");
    // Getting an answer at all shows that the process outlived its window, and the bare line shows
    // that no window is left.
    background.send("windows");
    QCOMPARE(background.linesUntil("windows").value(0), QByteArray("windows"));
    QCOMPARE(background.quit(), 0);
}

// The rows vary what the second launch is: which program it comes from and which mode it asks for.
// The outcome must be the same in each, since the running instance reopens either way.
void TestDockVantrelEntry::secondLaunchHandsOverToTheRunningInstance_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<QStringList>("arguments");
    const QString testable = QStringLiteral("dock-vantrel-testable");
    QTest::addRow("a second editor launch") << testable << QStringList{};
    QTest::addRow("a second login-window launch")
        << testable << QStringList{QStringLiteral("--dock-vantrel-login-window")};
    // The shipped program opens the application's library for this mode.
    QTest::addRow("a second editor launch of the shipped program") << QStringLiteral("dock-vantrel") << QStringList{};
}

// The first instance runs without a window, so an editor that appears in it can only come from the
// later launches. Those must end with code 0 and open nothing of their own.
void TestDockVantrelEntry::secondLaunchHandsOverToTheRunningInstance()
{
    QFETCH(QString, launcher);
    QFETCH(QStringList, arguments);
    TestRoot root;
    // Started here before: no welcome sheet comes with the editor's window.
    const QVariantMap seen{{QStringLiteral("hasSeenDockVantrelSetup"), true}};
    HookedApp first(root, executable(), {QStringLiteral("--dock-vantrel-login-window")}, seen);
    QVERIFY(first.started());
    QVERIFY(!first.linesUntil("launched login-window").isEmpty());

    // Another root is another Mac: its editor runs beside the first instance.
    {
        // Lives in a block of its own, so that this second root and its instance are gone before
        // the launches on the first root begin.
        TestRoot other;
        HookedApp beside(other, executable(), {});
        QVERIFY(beside.started());
        QVERIFY(!beside.linesUntil("launched editor").isEmpty());
        QCOMPARE(beside.quit(), 0);
    }
    // Still without a window: the launch on the other root did not reach this instance.
    first.send("windows");
    QCOMPARE(first.linesUntil("windows").value(0), QByteArray("windows"));

    // Gets the same settings as the first, because starting a HookedApp writes them again into the
    // root both share.
    HookedApp second(root, program(launcher), arguments, seen);
    QVERIFY(second.started());
    QCOMPARE(second.exitCode(), 0);
    // The running instance reopens: its editor opens on the Dock page.
    QVERIFY(!first.linesUntil("shown mainWindow").isEmpty());
    first.send("windows");
    QCOMPARE(first.linesUntil("windows").value(0), QByteArray("windows mainWindow"));

    // Reopened again with its window open, it stays one window.
    HookedApp third(root, executable(), arguments, seen);
    QVERIFY(third.started());
    QCOMPARE(third.exitCode(), 0);
    // The third launch has ended by now, so its request was already sent when the windows are
    // listed.
    first.send("windows");
    QCOMPARE(first.linesUntil("windows").value(0), QByteArray("windows mainWindow"));
    QCOMPARE(first.quit(), 0);
}

// Starts four editors without waiting for any to be up, so that they compete for the socket. One
// must win and stay, and the three others must end with code 0 as after a normal handover.
void TestDockVantrelEntry::launchesAtTheSameMomentLeaveOneInstance()
{
    TestRoot root;
    std::vector<std::unique_ptr<HookedApp>> launches;
    for (int i = 0; i < 4; ++i)
        launches.push_back(std::make_unique<HookedApp>(root, executable(), QStringList{}));
    for (const auto& launch : launches)
        QVERIFY(launch->started());
    const auto runningCount = [&launches] {
        return std::count_if(launches.begin(), launches.end(), [](const auto& launch) { return launch->running(); });
    };
    // The macro runs the event loop while it waits, which lets QProcess notice the children that
    // ended. It is content with none left too, so the exact count is checked right after.
    QTRY_VERIFY_WITH_TIMEOUT(runningCount() <= 1, 30000);
    QCOMPARE(runningCount(), 1);
    for (const auto& launch : launches) {
        // The survivor is asked to quit; the others have ended already, and only their exit codes
        // are read.
        if (launch->running())
            QCOMPARE(launch->quit(), 0);
        else
            QCOMPARE(launch->exitCode(), 0);
    }
}

// The probe and the agent are separate modes that do their own work and end, so an instance that
// is up must neither take over their launch nor be disturbed by it.
void TestDockVantrelEntry::probeAndAgentRunWhileAnInstanceIsUp()
{
    TestRoot root;
    HookedApp running(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(running.started());
    QVERIFY(!running.linesUntil("launched login-window").isEmpty());

    QProcess probe;
    probe.start(executable(), {QStringLiteral("--check-dock-access")});
    QVERIFY(probe.waitForFinished(30000));
    // The same result as without a running instance; a launch that was handed over would have
    // ended with 0.
    QCOMPARE(probe.exitCode(), 1);
    QVERIFY(!probe.readAllStandardError().isEmpty());
    QProcess agent;
    agent.start(executable(), {QStringLiteral("--restore-dock-at-login")});
    QVERIFY(agent.waitForFinished(30000));
    QCOMPARE(agent.exitStatus(), QProcess::NormalExit);
    QCOMPARE(agent.exitCode(), 0);

    // Neither asked the running instance to reopen.
    running.send("windows");
    QCOMPARE(running.linesUntil("windows").value(0), QByteArray("windows"));
    QCOMPARE(running.quit(), 0);
}

// A socket file without a process behind it must not pass for a running instance. The next launch
// has to replace it, and the one after that has to reach the new owner.
void TestDockVantrelEntry::socketOfAKilledInstanceIsTakenOver()
{
    TestRoot root;
    // Asked for after the root is made, so that this process works out the same path as the
    // children on that root.
    const QString socket = SingleInstance::socketPath();
    {
        HookedApp killed(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
        QVERIFY(killed.started());
        QVERIFY(!killed.linesUntil("launched login-window").isEmpty());
        killed.kill();
    }
    // Makes sure that the killed instance really left its file; without it the next launch would
    // be an ordinary first start.
    QVERIFY(QFileInfo::exists(socket));

    HookedApp first(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(first.started());
    QVERIFY(!first.linesUntil("launched login-window").isEmpty());
    // Its handover proves that the first instance listens on the socket again and did not merely
    // start beside the dead file.
    HookedApp second(root, executable(), {});
    QVERIFY(second.started());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!first.linesUntil("shown mainWindow").isEmpty());
    QCOMPARE(first.quit(), 0);
    // A regular quit removes the socket, unlike the kill above.
    QVERIFY(!QFileInfo::exists(socket));
}

// The second row leaves the instance room for 30 more descriptors and opens 60 connections, so it
// would run out if it held them all.
void TestDockVantrelEntry::idleConnectionsAreDroppedAndLaterLaunchesStillHandOver_data()
{
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("descriptorRoom"); // 0: the instance's own limit
    QTest::addRow("300 idle connections, more than are kept at a time") << 300 << 0;
    QTest::addRow("idle connections beyond the descriptors the instance may open") << 60 << 30;
}

// Fills the instance's socket with silent connections and watches how many descriptors it holds
// while it drops them. Afterwards the instance must still run, still own its socket and still take
// a handover.
void TestDockVantrelEntry::idleConnectionsAreDroppedAndLaterLaunchesStillHandOver()
{
    QFETCH(int, connections);
    QFETCH(int, descriptorRoom);
    TestRoot root;
    HookedApp first(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(first.started());
    QVERIFY(!first.linesUntil("launched login-window").isEmpty());
    const qint64 pid = first.processId();
    const auto [before, next] = openDescriptors(pid);
    rlimit limit = {};
    QCOMPARE(::prlimit(pid_t(pid), RLIMIT_NOFILE, nullptr, &limit), 0);
    // Kept so that the limit can be put back before the last part of the test.
    const rlimit own = limit;
    if (descriptorRoom > 0) {
        // The limit applies to descriptor numbers and not to how many are open, so it is counted
        // from one past the highest. If that one is 24, next is 25 and the limit 55, which leaves
        // the numbers 25 to 54.
        limit.rlim_cur = rlim_t(next + descriptorRoom);
        // Changes the soft limit only. The hard limit keeps its value, so raising the soft one
        // again later needs no privilege.
        QCOMPARE(::prlimit(pid_t(pid), RLIMIT_NOFILE, &limit, nullptr), 0);
    }

    int most = before;
    {
        IdleConnections idle(SingleInstance::socketPath(), connections);
        // Each connect must have succeeded, or the load would be smaller than the row says.
        QCOMPARE(idle.count(), connections);
        // Each is closed by the instance within about a second of being taken, however many come.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Samples the descriptors on every poll, since the peak comes while connections
                // are being dropped and is over once none is left.
                most = std::max(most, openDescriptors(pid).first);
                return idle.open() == 0;
            }(),
            20000);
    }
    // The instance's standard error becomes the failure message, because an instance that died
    // says there why.
    QVERIFY2(first.running(), first.standardError().constData());
    // Up to 40 descriptors more than before may be seen at one time. With 300 connections this
    // fails for an instance that accepts them all before dropping any.
    QVERIFY2(most <= before + 40, qPrintable(QStringLiteral("%1 descriptors open, %2 before").arg(most).arg(before)));
    // The connections leave the instance descriptors for its own work.
    if (descriptorRoom > 0)
        QVERIFY2(most <= next + descriptorRoom - 8, qPrintable(QStringLiteral("%1 descriptors open").arg(most)));
    // Dropping the connections must not take the socket down with them, or later launches would
    // find nobody.
    QVERIFY(QFileInfo::exists(SingleInstance::socketPath()));
    // Opening the editor's window needs descriptors as well, so the instance gets its own limit
    // back before the handover.
    QCOMPARE(::prlimit(pid_t(pid), RLIMIT_NOFILE, &own, nullptr), 0);

    HookedApp later(root, executable(), {});
    QVERIFY(later.started());
    QCOMPARE(later.exitCode(), 0);
    QVERIFY(!first.linesUntil("shown mainWindow").isEmpty());
    QCOMPARE(first.quit(), 0);
}

// The commands run in a shell with the folder's path as $1. The mode is given to mkdir itself, so
// the umask doesn't narrow it and the folder is open to everyone. In the link row the path is only
// a link to such a folder.
void TestDockVantrelEntry::socketFolderMadeFirstByAnotherUser_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("runtimeFolder");
    const QString folder = QStringLiteral("mkdir -m 0777 \"$1\"");
    const QString link = QStringLiteral("mkdir -m 0777 \"$1.target\" && ln -s \"$1.target\" \"$1\"");
    QTest::addRow("a folder, with a runtime folder of the user's own") << folder << true;
    QTest::addRow("a folder, without a runtime folder") << folder << false;
    QTest::addRow("a link, without a runtime folder") << link << false;
}

// A folder that another user could have prepared must not be used for sockets. With a runtime
// folder the instances meet there and the handover works; without one each runs alone and reports
// the refusal.
void TestDockVantrelEntry::socketFolderMadeFirstByAnotherUser()
{
    QFETCH(QString, made);
    QFETCH(bool, runtimeFolder);
    // A shared temporary folder, as /tmp is, where another user made the instances' folder first.
    QTemporaryDir shared(QStringLiteral("/tmp/dock-vantrel-shared-XXXXXX"));
    QVERIFY(shared.isValid());
    // Everyone may create entries, but the sticky bit lets only an entry's owner, the folder's
    // owner or root remove or rename it.
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    // Has to be the very name the program picks below the temporary folder, user number included;
    // otherwise the prepared folder would never be met.
    const QString taken = shared.path() + QStringLiteral("/.dock-vantrel-instances-") + QString::number(::getuid());
    // A link is refused whoever made it, so that row needs no other user.
    if (!runAsNobody(made, taken, made.contains(QStringLiteral("ln -s")))) {
        // Without root the folder can't be made as another user, so the row is skipped. With root
        // it should have worked, so the failure counts.
        if (::geteuid() != 0)
            QSKIP("Making a folder as the user nobody needs root, and this test runs as another user.");
        QFAIL("runuser could not make the folder as the user nobody.");
    }
    // Confirms the starting point: a link, or a folder with a foreign owner. A folder of this
    // user's own would test nothing.
    QVERIFY(QFileInfo(taken).isSymLink() || QFileInfo(taken).ownerId() != ::getuid());

    QTemporaryDir runtime(QStringLiteral("/tmp/dv-run-XXXXXX")); // short: the sockets' paths have a limit
    QVERIFY(runtime.isValid());
    // Both variables are set before the children start, because each child copies the environment
    // at that moment.
    EnvironmentVariable temporary("TMPDIR", shared.path());
    EnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtimeFolder ? runtime.path() : QString());
    TestRoot root;
    HookedApp first(root, executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(first.started());
    QVERIFY(!first.linesUntil("launched login-window").isEmpty());
    HookedApp second(root, executable(), {});
    QVERIFY(second.started());
    // The whole line with its line break, so that counting it below finds complete messages only.
    const QByteArray refused = "Dock Vantrel doesn’t use the folder " + QFile::encodeName(taken) +
                               " for its sockets: it isn’t a folder of this user alone.\n";
    if (runtimeFolder) {
        // The instances meet in the user's runtime folder: the second launch hands over.
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!first.linesUntil("shown mainWindow").isEmpty());
        QVERIFY(QFileInfo(runtime.path() + QStringLiteral("/dock-vantrel-instances")).isDir());
        QVERIFY(!first.standardError().contains("doesn’t use the folder"));
    } else {
        // Nowhere to meet: each launch runs on its own and says why, once.
        QVERIFY(!second.linesUntil("launched editor").isEmpty());
        QCOMPARE(second.quit(), 0);
        QCOMPARE(second.standardError().count(refused), 1);
        QCOMPARE(first.standardError().count(refused), 1);
    }
    // Nothing was put into the refused folder, not even for a moment that left a file behind.
    // Hidden and System make dot files and sockets count, and for a link the listing shows the
    // folder it leads to.
    QVERIFY(QDir(taken).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(first.quit(), 0);
}

// Runs the login agent first so that it records a failure, then starts the application in
// login-window mode on the same root. The record is the only thing passed from one to the other.
void TestDockVantrelEntry::failedLoginReapplyWithoutTrayOpensTheEditor()
{
    // The login agent's reapply fails on this Mac and records the failure for this boot session.
    StartupFixture mac;
    mac.restartingHelper(true, 1);
    QVERIFY(DockStartup::agent().registerService().ok());
    // Shortens the agent's polling, so that the failure is on record well within the 15 seconds
    // allowed below.
    QVERIFY(UserDefaults::standard().set(QStringLiteral("dockVantrelAgentPollInterval"), 0.05).ok());
    mac.writeRecord({Looks::native(20), QStringLiteral("BOOT-0"), mac.dockPid(), std::nullopt});
    const QString noApp = mac.root().path(QStringLiteral("no-app"));
    // A script that exits at once with 0 takes the place of the application named by
    // DOCK_VANTREL_EXECUTABLE.
    writeScript(noApp, QStringLiteral("exit 0\n"));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(noApp));
    QProcess agent;
    agent.start(executable(), {DockStartup::argument});
    // Tests for a record before looking into it, since there may be none yet while the agent is at
    // work.
    QTRY_VERIFY_WITH_TIMEOUT(mac.record() && mac.record()->failure, 15000);
    // The recorded failure is all that is needed from the agent. It is stopped and waited for, so
    // it is no longer at work on the record when the application starts.
    agent.kill();
    agent.waitForFinished(10000);
    // Copied before the application starts, so the comparison below uses the text as the agent
    // left it.
    const QString failure = *mac.record()->failure;

    // Offscreen there is no tray to show the menu-bar item's warning: the editor opens with it.
    HookedApp app(mac.root(), executable(), {QStringLiteral("--dock-vantrel-login-window")});
    QVERIFY(app.started());
    const QByteArrayList launch = app.linesUntil("launched");
    QCOMPARE(launch.value(launch.size() - 1), QByteArray("launched login-window accessory menu=1"));
    // Here the window comes after the launched line, unlike in an editor launch. Had it come
    // earlier, the call above would have used up its line and this wait would run out.
    QVERIFY(!app.linesUntil("shown mainWindow").isEmpty());
    app.send("status");
    // The status line is put together from its prefix, the fixed login failure text and the
    // recorded failure, so it proves that the application read the agent's record.
    QCOMPARE(QString::fromUtf8(app.linesUntil("status").value(0)),
             QStringLiteral("status ") + DockTintLoginDelegate::loginFailureStatus + QLatin1Char(' ') + failure);
    QCOMPARE(app.quit(), 0);
}

// Searches the built files for the variable's name. The program for the tests must have it, and
// the shipped program and its libraries must not.
void TestDockVantrelEntry::onlyTheTestsProgramCarriesTheHook()
{
    // The hook reads the variable by this name, so a program without the name has no hook to switch on.
    const QByteArray variable = "DOCK_VANTREL_TEST_HOOK";
    // The positive case also proves the search itself: if the name could not be found even here,
    // its absence below would mean nothing.
    QVERIFY(contains(executable(), variable));
    // contains() is false for a missing file too, so the file is confirmed before its lack of the
    // name is taken as a result.
    QVERIFY(QFileInfo(program(QStringLiteral("dock-vantrel"))).isExecutable());
    QVERIFY(!contains(program(QStringLiteral("dock-vantrel")), variable));
    QVERIFY(QFileInfo(program(QStringLiteral("libdock-vantrel-app.so"))).isFile());
    QVERIFY(!contains(program(QStringLiteral("libdock-vantrel-app.so")), variable));
    QVERIFY(!contains(program(QStringLiteral("libdock-vantrel-core.so")), variable));
}

// The windows belong to the child processes, so this process needs only a QCoreApplication and no
// display.
QTEST_GUILESS_MAIN(TestDockVantrelEntry)
#include "tst_DockVantrelEntry.moc"
