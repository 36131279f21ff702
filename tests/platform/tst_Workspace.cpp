#include "platform/MacRoot.h"
#include "platform/Workspace.h"
#include "support/Bundles.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "support/TestAppBundle.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

using Application = RunningApplications::Application;
using namespace StandInApps;

// posix_spawn takes the environment as an argument; passing this one gives the child the same
// variables as the test.
extern char** environ;

class TestWorkspace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openedAppIsListedInPlaceOfItsTerminatedEntries();
    void openFailures_data();
    void openFailures();
    void quitRequestReachesOnlyTheAppsOwnProcess();
    void exitedButUnreapedProcessHasTerminated();
    void helperAppsOfTheOwnBundleOpenAtTheirRealPaths();
};

namespace {

// Gives the real file inside the test root, not the path as the app sees it. It assumes that the
// executable bears the app's name, as in Contents/MacOS/Books for Books.
QString executable(const QString& name)
{
    return MacRoot::path(bundlePath(name) + QStringLiteral("/Contents/MacOS/") + name);
}

} // namespace

void TestWorkspace::openedAppIsListedInPlaceOfItsTerminatedEntries()
{
    TestRoot root;
    // Declared after the root and therefore destroyed before it, while the root is still in place.
    const KillListedApps killer;
    makeApp(QStringLiteral("Books"));
    const Application other{QStringLiteral("test.other"),
                            QStringLiteral("/Applications/Other.app"),
                            QStringLiteral("Other"),
                            RunningApplications::ActivationPolicy::accessory,
                            false,
                            0};
    // A stale entry for the same app: process 0, and a path with a trailing slash. Opening must
    // recognise it as Books all the same and replace it.
    Application gone{identifier(QStringLiteral("Books")),
                     QStringLiteral("/Applications/Books.app/"),
                     QStringLiteral("Books"),
                     RunningApplications::ActivationPolicy::regular,
                     true,
                     0};
    QVERIFY(RunningApplications::write({other, gone}));

    // The path contains "/./" on purpose; the returned entry must hold the plain bundle path.
    const Result<Application> opened = Workspace::openApplication(QStringLiteral("/Applications/./Books.app"));
    QVERIFY(opened);
    // Opening returns without waiting for the script, so its start has to be awaited before its
    // file is read.
    QTRY_COMPARE(starts(QStringLiteral("Books")), 1);
    QCOMPARE(opened->bundleIdentifier, identifier(QStringLiteral("Books")));
    QCOMPARE(opened->bundlePath, bundlePath(QStringLiteral("Books")));
    QCOMPARE(opened->localizedName, QStringLiteral("Books"));
    QCOMPARE(opened->activationPolicy, RunningApplications::ActivationPolicy::regular);
    // The app wrote this number itself, so the match proves that the listed process is the one
    // that runs.
    QCOMPARE(readText(MacRoot::path(QStringLiteral("/started-Books"))).trimmed().toLongLong(),
             opened->processIdentifier);
    // The stale Books entry is gone and the new one stands last. Other stays, although its process
    // identifier is 0 too.
    QCOMPARE(RunningApplications::list(), (QList<Application>{other, *opened}));
    QVERIFY(!Workspace::hasTerminated(*opened));

    QVERIFY(Workspace::terminate(*opened));
    // The quit is a request, and the process needs a moment to exit.
    QTRY_VERIFY(Workspace::hasTerminated(*opened));
}

// In each row info is the bundle's property list, script selects what is written at the
// executable's path, and permissions are set on that file afterwards.
void TestWorkspace::openFailures_data()
{
    QTest::addColumn<QVariantMap>("info");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("permissions");
    const QVariantMap plain{{QStringLiteral("CFBundleExecutable"), QStringLiteral("Tool")}};
    // Inside this function the name means a file mode and hides the helper function executable().
    const int executable = int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTest::addRow("no CFBundleExecutable") << QVariantMap() << "Tool" << executable;
    // Contents/MacOS/../MacOS/Tool leads to the very file that the test writes, so this row fails
    // only if the name itself is refused.
    QTest::addRow("executable name with a folder")
        << QVariantMap{{QStringLiteral("CFBundleExecutable"), QStringLiteral("../MacOS/Tool")}} << "Tool" << executable;
    QTest::addRow("executable name ..") << QVariantMap{{QStringLiteral("CFBundleExecutable"), QStringLiteral("..")}}
                                        << "Tool" << executable;
    QTest::addRow("executable missing") << plain << "" << executable;
    QTest::addRow("executable without the execute permission")
        << plain << "Tool" << int(QFile::ReadOwner | QFile::WriteOwner);
    // The file exists and may be executed, so the failure comes only when the system tries to
    // start it.
    QTest::addRow("not a program") << plain << "garbage" << executable;
}

void TestWorkspace::openFailures()
{
    QFETCH(QVariantMap, info);
    QFETCH(QString, script);
    QFETCH(int, permissions);
    TestRoot root;
    const KillListedApps killer;
    QVERIFY(!Workspace::openApplication(QStringLiteral("/Applications/Missing.app")));

    makeBundle(QStringLiteral("/Applications/Tool.app"), info);
    const QString path = MacRoot::path(QStringLiteral("/Applications/Tool.app/Contents/MacOS/Tool"));
    // The empty script matches neither branch and writes no file. Setting permissions then fails
    // too, and its result is ignored.
    if (script == QStringLiteral("Tool"))
        writeScript(path, QStringLiteral("touch '%1'\n").arg(root.path(QStringLiteral("ran"))));
    else if (script == QStringLiteral("garbage"))
        root.writeFile(path, QByteArray("\x7f\x01\x02 not an executable", 22));
    QFile::setPermissions(path, QFile::Permissions(permissions));

    QVERIFY(!Workspace::openApplication(QStringLiteral("/Applications/Tool.app")));
    // A failed open must leave no trace: no list is written, and the script's marker shows whether
    // it ran.
    QVERIFY(!QFile::exists(RunningApplications::listPath()));
    QVERIFY(!QFile::exists(root.path(QStringLiteral("ran"))));
}

// The sleep process stands for an unrelated program that holds the identifier recorded for an app.
// It must survive each terminate call.
void TestWorkspace::quitRequestReachesOnlyTheAppsOwnProcess()
{
    TestRoot root;
    makeApp(QStringLiteral("Books"));
    makeBundle(QStringLiteral("/Applications/Plain.app"), {});
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("10")});
    QVERIFY(other.waitForStarted());

    // An identifier that now belongs to another program: the app has terminated and nothing is signalled.
    const Application reused{identifier(QStringLiteral("Books")),
                             bundlePath(QStringLiteral("Books")),
                             {},
                             RunningApplications::ActivationPolicy::regular,
                             false,
                             other.processId()};
    QVERIFY(Workspace::hasTerminated(reused));
    QVERIFY(!Workspace::terminate(reused));
    // Without an executable to compare, the process's existence decides, and it is not signalled either.
    Application plain = reused;
    // This bundle was made with an empty property list, so it names no executable to compare with
    // the process.
    plain.bundlePath = QStringLiteral("/Applications/Plain.app");
    QVERIFY(!Workspace::hasTerminated(plain));
    QVERIFY(!Workspace::terminate(plain));
    plain.bundlePath.reset();
    QVERIFY(!Workspace::terminate(plain));
    // False means that the process was still running after 200 ms, so no quit signal reached it.
    QVERIFY(!other.waitForFinished(200));
    QCOMPARE(other.state(), QProcess::Running);
    other.kill();
    // Waiting also reaps the child. Until then its identifier would still exist, and existence is
    // what decides for this entry.
    other.waitForFinished();
    QVERIFY(Workspace::hasTerminated(plain));
}

// The test spawns the app directly to be its parent, so the exited process stays a zombie until
// the test reaps it. A zombie still has its identifier, yet must count as terminated.
void TestWorkspace::exitedButUnreapedProcessHasTerminated()
{
    TestRoot root;
    makeApp(QStringLiteral("Books"));
    // This buffer must outlive the spawn call, as argv points into it.
    const QByteArray path = QFile::encodeName(executable(QStringLiteral("Books")));
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno, so 0 is
    // success.
    QCOMPARE(::posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ), 0);
    QTRY_COMPARE(starts(QStringLiteral("Books")), 1);
    const Application app{identifier(QStringLiteral("Books")),
                          bundlePath(QStringLiteral("Books")),
                          {},
                          RunningApplications::ActivationPolicy::regular,
                          false,
                          pid};
    QVERIFY(!Workspace::hasTerminated(app));

    QVERIFY(Workspace::terminate(app));
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the child unreaped, which keeps the zombie for the
    // checks below.
    QCOMPARE(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
    // In /proc/<pid>/stat the state letter follows the name in parentheses; Z is a zombie.
    QVERIFY(readText(QStringLiteral("/proc/%1/stat").arg(pid)).contains(QStringLiteral(") Z ")));
    QVERIFY(Workspace::hasTerminated(app));
    QVERIFY(!Workspace::terminate(app));
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // WIFEXITED is false for a process that a signal killed, so the app must have ended by exiting
    // with status 0.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The widget apps live in the application's bundle, outside the root: they open and quit there, not at the same path
// inside the root.
void TestWorkspace::helperAppsOfTheOwnBundleOpenAtTheirRealPaths()
{
    TestRoot root;
    KillListedApps kill;
    TestAppBundle bundle;
    // Only the marker file lies in the root; the bundle itself does not.
    const QString started = root.path(QStringLiteral("started-helper"));
    bundle.addLoginItemApp(QStringLiteral("Helper.app"), QStringLiteral("test.helper"), started);
    const QString helper = bundle.loginItemPath(QStringLiteral("Helper.app"));

    const Result<Application> opened = Workspace::openApplication(helper);
    QVERIFY(opened.ok());
    QCOMPARE(opened->bundlePath, helper);
    QCOMPARE(opened->bundleIdentifier, QStringLiteral("test.helper"));
    QCOMPARE(RunningApplications::listed(), QList<Application>{*opened});
    QTRY_VERIFY(!readText(started).isEmpty());
    QVERIFY(!Workspace::hasTerminated(*opened));
    QVERIFY(Workspace::terminate(*opened));
    QTRY_VERIFY(Workspace::hasTerminated(*opened));

    // The bundle folder remains and only its executable goes, so the error has to come from the
    // missing program. Its text names the bundle folder.
    QFile::remove(helper + QStringLiteral("/Contents/MacOS/widget"));
    const Result<Application> missing = Workspace::openApplication(helper);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().localizedDescription(), QStringLiteral("The application “Helper.app” can’t be opened."));
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_Workspace.moc"
