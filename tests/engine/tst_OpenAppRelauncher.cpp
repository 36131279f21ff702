#include "engine/OpenAppRelauncher.h"
#include "platform/MacRoot.h"
#include "platform/Workspace.h"
#include "support/Bundles.h"
#include "support/StandInApps.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <functional>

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
    void appsThatCannotReopenAreCounted();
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

void TestOpenAppRelauncher::appsThatCannotReopenAreCounted()
{
    TestRoot root;
    const KillListedApps killer;
    makeApp(QStringLiteral("Chess"), OnQuit::RemovesItself);
    makeApp(QStringLiteral("Clock"), OnQuit::RemovesItself);
    const QList<Application> apps{open(QStringLiteral("Chess")), open(QStringLiteral("Clock"))};
    QTRY_COMPARE(starts(QStringLiteral("Chess")), 1);
    QTRY_COMPARE(starts(QStringLiteral("Clock")), 1);

    QCOMPARE(finished(OpenAppRelauncher::relaunch(apps, 4s)),
             (Outcome{QStringLiteral("Relaunched 0 other apps. Couldn’t reopen 2. Open them manually."), false}));
    QCOMPARE(starts(QStringLiteral("Chess")), 1);
    QCOMPARE(starts(QStringLiteral("Clock")), 1);
}

QTEST_GUILESS_MAIN(TestOpenAppRelauncher)
#include "tst_OpenAppRelauncher.moc"
