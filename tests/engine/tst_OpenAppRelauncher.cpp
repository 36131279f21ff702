#include "engine/OpenAppRelauncher.h"
#include "platform/MacRoot.h"
#include "platform/Workspace.h"
#include "support/Bundles.h"
#include "support/Scripts.h"
#include "support/StandInApps.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/types.h>

using Application = RunningApplications::Application;
using namespace StandInApps;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::function<void(Application&)>)

class TestOpenAppRelauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingToRelaunch_data();
    void nothingToRelaunch();
    void threeAppsQuitAndReopen();
    void instancesOfOneAppCountOnce();
    void appThatNeverQuitsIsLeftAtTheDeadline();
    void appsThatCannotReopenAreNamed_data();
    void appsThatCannotReopenAreNamed();
    void appThatQuitByItselfIsNotStartedAgain();
    void twoRunsReopenAnAppOnce();
    void appsReopenInTheOrderGiven();
};

namespace {

using Outcome = OpenAppRelauncher::Outcome;

// The outcome once the run has ended; an empty summary when it is still running after the time-out.
Outcome finished(const QFuture<Outcome>& future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 8000))
        return {QString(), false};
    return future.result();
}

} // namespace

void TestOpenAppRelauncher::nothingToRelaunch_data()
{
    using Change = std::function<void(Application&)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("passed");
    QTest::addRow("empty list") << Change([](Application&) {}) << false;
    // A bundle whose executable is this test program, so that only the identifier check leaves it out.
    QTest::addRow("this process") << Change([](Application& app) {
        makeBundle(QStringLiteral("/Applications/Self.app"),
                   {{QStringLiteral("CFBundleExecutable"), QStringLiteral("Self")}});
        QDir().mkpath(MacRoot::path(QStringLiteral("/Applications/Self.app/Contents/MacOS")));
        QFile::link(QCoreApplication::applicationFilePath(),
                    MacRoot::path(QStringLiteral("/Applications/Self.app/Contents/MacOS/Self")));
        app.bundlePath = QStringLiteral("/Applications/Self.app");
        app.processIdentifier = QCoreApplication::applicationPid();
        QVERIFY(!Workspace::hasTerminated(app));
    }) << true;
    QTest::addRow("Finder") << Change([](Application& app) {
        app.bundleIdentifier = QStringLiteral("com.apple.finder");
    }) << true;
    QTest::addRow("Finder written in another case")
        << Change([](Application& app) { app.bundleIdentifier = QStringLiteral("com.apple.Finder"); }) << true;
    QTest::addRow("accessory app") << Change([](Application& app) {
        app.activationPolicy = RunningApplications::ActivationPolicy::accessory;
    }) << true;
    QTest::addRow("prohibited app") << Change([](Application& app) {
        app.activationPolicy = RunningApplications::ActivationPolicy::prohibited;
    }) << true;
    QTest::addRow("no bundle URL") << Change([](Application& app) { app.bundlePath.reset(); }) << true;
    QTest::addRow("already terminated") << Change([](Application& app) { app.terminated = true; }) << true;
}

void TestOpenAppRelauncher::nothingToRelaunch()
{
    QFETCH(std::function<void(Application&)>, change);
    QFETCH(bool, passed);
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Notes"));
    const Application running = open(QStringLiteral("Notes"));
    QTRY_COMPARE(starts(QStringLiteral("Notes")), 1);
    Application app = running;
    change(app);

    const QFuture<Outcome> future =
        OpenAppRelauncher::relaunch(passed ? QList<Application>{app} : QList<Application>{});
    QVERIFY(future.isFinished());
    QCOMPARE(future.result(), (Outcome{QStringLiteral("No other open apps to relaunch."), true}));
    QVERIFY(!Workspace::hasTerminated(running));
    QCOMPARE(starts(QStringLiteral("Notes")), 1);
}

void TestOpenAppRelauncher::threeAppsQuitAndReopen()
{
    TestRoot root;
    const KillListedApps killer;
    const QStringList names{QStringLiteral("Mail"), QStringLiteral("Maps"), QStringLiteral("Music")};
    QList<Application> apps;
    for (const QString& name : names) {
        makeApp(name);
        apps.append(open(name));
    }
    // An app without a bundle identifier still counts.
    apps[2].bundleIdentifier.reset();
    for (const QString& name : names)
        QTRY_COMPARE(starts(name), 1);

    QCOMPARE(finished(OpenAppRelauncher::relaunch(apps, 4s)),
             (Outcome{QStringLiteral("Relaunched 3 other apps."), true}));
    for (const Application& old : std::as_const(apps))
        QVERIFY(Workspace::hasTerminated(old));
    for (const QString& name : names)
        QTRY_COMPARE(starts(name), 2);
    const QList<Application> running = RunningApplications::list();
    QCOMPARE(running.size(), 3);
    for (const Application& app : running) {
        QVERIFY(!Workspace::hasTerminated(app));
        QCOMPARE(app.activationPolicy, RunningApplications::ActivationPolicy::regular);
    }
}

void TestOpenAppRelauncher::instancesOfOneAppCountOnce()
{
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Terminal"));
    Application first = open(QStringLiteral("Terminal"));
    Application second = open(QStringLiteral("Terminal"));
    // The same bundle written another way is the same app.
    second.bundlePath = QStringLiteral("/Applications/./Terminal.app/");
    QTRY_COMPARE(starts(QStringLiteral("Terminal")), 2);

    QCOMPARE(finished(OpenAppRelauncher::relaunch({first, second}, 4s)),
             (Outcome{QStringLiteral("Relaunched 1 other app."), true}));
    QVERIFY(Workspace::hasTerminated(first));
    QVERIFY(Workspace::hasTerminated(second));
    QTRY_COMPARE(starts(QStringLiteral("Terminal")), 3);
    QCOMPARE(RunningApplications::list().size(), 1);
}

void TestOpenAppRelauncher::appThatNeverQuitsIsLeftAtTheDeadline()
{
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Pages"), OnQuit::Refuses);
    makeApp(QStringLiteral("Photos"));
    const Application stubborn = open(QStringLiteral("Pages"));
    const Application polite = open(QStringLiteral("Photos"));
    QTRY_COMPARE(starts(QStringLiteral("Pages")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Photos")), 1);

    QElapsedTimer clock;
    clock.start();
    const QFuture<Outcome> future = OpenAppRelauncher::relaunch({stubborn, polite}, 800ms);
    QCOMPARE(finished(future), (Outcome{QStringLiteral("Relaunched 1 other app. Still waiting for 1 to quit after 30 "
                                                       "seconds. Reopen those apps manually."),
                                        false}));
    QVERIFY(clock.elapsed() >= 800);
    QVERIFY(!Workspace::hasTerminated(stubborn));
    QCOMPARE(starts(QStringLiteral("Pages")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Photos")), 2);
}

void TestOpenAppRelauncher::appsThatCannotReopenAreNamed_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("summary");
    QTest::addRow("one app") << QStringList{QStringLiteral("Chess")}
                             << QStringLiteral("Relaunched 0 other apps. Couldn’t reopen Chess. Open it manually.");
    QTest::addRow("two apps") << QStringList{QStringLiteral("Chess"), QStringLiteral("Clock")}
                              << QStringLiteral("Relaunched 0 other apps. Couldn’t reopen Chess and Clock. Open them "
                                                "manually.");
    QTest::addRow("three apps") << QStringList{QStringLiteral("Chess"), QStringLiteral("Clock"),
                                               QStringLiteral("Dictionary")}
                                << QStringLiteral("Relaunched 0 other apps. Couldn’t reopen Chess, Clock and "
                                                  "Dictionary. Open them manually.");
}

void TestOpenAppRelauncher::appsThatCannotReopenAreNamed()
{
    QFETCH(QStringList, names);
    QFETCH(QString, summary);
    TestRoot root;
    const KillListedApps killer;
    QList<Application> apps;
    for (const QString& name : names) {
        makeApp(name, OnQuit::RemovesItself);
        apps.append(open(name));
    }
    for (const QString& name : names)
        QTRY_COMPARE(starts(name), 1);
    // Without a name of its own, the app is named after its bundle.
    apps.last().localizedName.reset();

    QCOMPARE(finished(OpenAppRelauncher::relaunch(apps, 4s)), (Outcome{summary, false}));
    for (const QString& name : names)
        QCOMPARE(starts(name), 1);
}

void TestOpenAppRelauncher::appThatQuitByItselfIsNotStartedAgain()
{
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Notes"));
    makeApp(QStringLiteral("Maps"));
    const Application notes = open(QStringLiteral("Notes"));
    const Application maps = open(QStringLiteral("Maps"));
    QTRY_COMPARE(starts(QStringLiteral("Notes")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Maps")), 1);
    // Notes quits on its own after the list was taken; its entry still says it runs.
    QVERIFY(::kill(pid_t(notes.processIdentifier), SIGTERM) == 0);
    QTRY_VERIFY(Workspace::hasTerminated(notes));
    QVERIFY(!notes.terminated);

    QCOMPARE(finished(OpenAppRelauncher::relaunch({notes, maps}, 4s)),
             (Outcome{QStringLiteral("Relaunched 1 other app."), true}));
    QTRY_COMPARE(starts(QStringLiteral("Maps")), 2);
    QTest::qWait(300);
    QCOMPARE(starts(QStringLiteral("Notes")), 1);
}

void TestOpenAppRelauncher::twoRunsReopenAnAppOnce()
{
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Mail"));
    makeApp(QStringLiteral("Music"));
    const Application mail = open(QStringLiteral("Mail"));
    const Application music = open(QStringLiteral("Music"));
    QTRY_COMPARE(starts(QStringLiteral("Mail")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Music")), 1);

    // A second run asked while the first still waits for Mail to quit leaves Mail to the first.
    const QFuture<Outcome> first = OpenAppRelauncher::relaunch({mail}, 4s);
    const QFuture<Outcome> second = OpenAppRelauncher::relaunch({mail, music}, 4s);
    QCOMPARE(finished(first), (Outcome{QStringLiteral("Relaunched 1 other app."), true}));
    QCOMPARE(finished(second), (Outcome{QStringLiteral("Relaunched 1 other app."), true}));
    QTRY_COMPARE(starts(QStringLiteral("Music")), 2);
    QTRY_COMPARE(starts(QStringLiteral("Mail")), 2);
    QTest::qWait(300);
    QCOMPARE(starts(QStringLiteral("Mail")), 2);
    QCOMPARE(RunningApplications::list().size(), 2);

    // Once the first has ended, Mail can be relaunched again.
    QCOMPARE(finished(OpenAppRelauncher::relaunch(RunningApplications::list(), 4s)),
             (Outcome{QStringLiteral("Relaunched 2 other apps."), true}));
    QTRY_COMPARE(starts(QStringLiteral("Mail")), 3);
}

void TestOpenAppRelauncher::appsReopenInTheOrderGiven()
{
    TestRoot root;
    const KillListedApps killer;
    const QStringList names{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mu")};
    QList<Application> apps;
    for (const QString& name : names) {
        makeApp(name);
        // Each start also goes into one log that all three share.
        writeScript(MacRoot::path(bundlePath(name) + QStringLiteral("/Contents/MacOS/") + name),
                    QStringLiteral("trap 'exit 0' TERM\necho %1 >> '%2'\nwhile [ -e \"$0\" ]; do sleep 0.05; done\n")
                        .arg(name, MacRoot::path(QStringLiteral("/starts"))));
        apps.append(open(name));
    }
    QTRY_COMPARE(readText(MacRoot::path(QStringLiteral("/starts"))).count(QLatin1Char('\n')), 3);

    QCOMPARE(finished(OpenAppRelauncher::relaunch(apps, 4s)),
             (Outcome{QStringLiteral("Relaunched 3 other apps."), true}));
    QTRY_COMPARE(readText(MacRoot::path(QStringLiteral("/starts"))).count(QLatin1Char('\n')), 6);
    QCOMPARE(readText(MacRoot::path(QStringLiteral("/starts"))).split(QLatin1Char('\n')).mid(3, 3), names);
}

QTEST_GUILESS_MAIN(TestOpenAppRelauncher)
#include "tst_OpenAppRelauncher.moc"
