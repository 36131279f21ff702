/*
 * Runs the update checks against a local release server and a recording controller, with a fixed
 * clock and preferences kept in a test root. A test builds a Fixture, writes settings and a server
 * response, starts a check and then reads the status, the alert flag, the stored time and the
 * running requests. Answers arrive through the event loop, so results are waited for, while the
 * change to checking is tested directly after the call. The later tests set a feed address and a
 * controller factory to see which of the two roads a check takes.
 */
#include "LocalReleaseServer.h"
#include "ReleaseFixtures.h"
#include "model/AppSettings.h"
#include "platform/UserDefaults.h"
#include "shell/InstallerUpdater.h"
#include "shell/ReleaseListRequest.h"
#include "shell/UpdateCheckState.h"
#include "shell/UpdateChecks.h"
#include "support/TestRoot.h"

#include <QSignalSpy>
#include <QTest>

using namespace ReleaseFixtures;
using Kind = UpdateNotice::Kind;

namespace {

// In seconds, as the day of 86400 in the rows below shows. With a fixed clock, a stored time can
// be compared exactly and the edge of a day can be tested to half a second.
constexpr double now = 1'000'000'000;

// Stands for the software-update framework's controller and records what the application asked of it.
class RecordingController : public InstallerUpdater::Controller
{
public:
    // Kept outside the controller, because the updater owns that object through a unique_ptr while
    // the test goes on reading the counts. The log must therefore be declared before the Fixture
    // that uses it.
    struct Log
    {
        int made = 0;
        int starts = 0;
        int checks = 0;
        // Starts as true, so asking for automatic checks to be on changes nothing and only a
        // switch to off has to be recorded.
        bool automatic = true;
        QList<bool> automaticSets;
    };
    // Counting in the constructor shows whether the updater made a second controller.
    explicit RecordingController(Log& log) : m_log(log) { ++m_log.made; }
    void startUpdater() override { ++m_log.starts; }
    bool automaticallyChecksForUpdates() const override { return m_log.automatic; }
    void setAutomaticallyChecksForUpdates(bool checks) override
    {
        m_log.automatic = checks;
        m_log.automaticSets.append(checks);
    }
    void checkForUpdates() override { ++m_log.checks; }

private:
    Log& m_log;
};

// One application's update road: a root, a bundle, a local release server and the check objects.
struct Fixture
{
    // The default bundle is version 1.4.0 build 20, which newer() beats and older() does not. The
    // section is read through a lambda that holds this, so a test can change it after
    // construction, but the Fixture must stay at one address.
    explicit Fixture(QVariantMap info = {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")},
                                         {QStringLiteral("CFBundleVersion"), QStringLiteral("20")}},
                     InstallerUpdater::ControllerFactory factory = {})
        : bundle(info), updater(std::move(factory)), checks(state, updater, [this] { return section; })
    {
        // Sends the release list request to the local server; without this setting the checks
        // would not know its address.
        settings.insert(AppSettings::name(AppSettings::Key::releaseListHost), server.address());
        root.writePreferences(QStringLiteral("local.varnokit"), settings);
        checks.setClock([] { return now; });
    }
    // An invalid value removes the key, which is how the data rows say "not set". The whole map is
    // handed over each time, so the server address written by the constructor stays among the
    // preferences.
    void setSetting(const QString& key, const QVariant& value)
    {
        if (value.isValid())
            settings.insert(key, value);
        else
            settings.remove(key);
        root.writePreferences(QStringLiteral("local.varnokit"), settings);
    }
    // Reads the stored preference, not the settings map, so it sees a time that the checks
    // themselves have written.
    QVariant lastCheck() const
    {
        return UserDefaults::standard().object(AppSettings::name(AppSettings::Key::lastUpdateCheck));
    }
    // A request is a child object of the checks while it lives, so finding none means that it has
    // ended and has been deleted.
    bool checkRunning() const { return !checks.findChildren<ReleaseListRequest*>().isEmpty(); }

    TestRoot root;
    TestBundle bundle;
    LocalReleaseServer server;
    QVariantMap settings;
    QString section = QStringLiteral("Dock");
    UpdateCheckState state;
    InstallerUpdater updater;
    // Must stay below state and updater, which its constructor is given: members are built in the
    // order of declaration and destroyed in reverse, so both outlive it.
    UpdateChecks checks;
};

QByteArray newer()
{
    return list({release(QStringLiteral("v1.5.0"), false, QStringLiteral("Build 31\nFaster."))});
}

// Neither entry beats the default bundle: 1.3.0 is a lower version, and 1.4.0 has build 20, the
// same as the installed one.
QByteArray older()
{
    return list({release(QStringLiteral("v1.3.0"), false, QString()),
                 release(QStringLiteral("v1.4.0"), false, QStringLiteral("Build 20"))});
}

} // namespace

class TestUpdateChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkEndsByWhatTheListHolds_data();
    void checkEndsByWhatTheListHolds();
    void installedBuildComesFromInfoPlist_data();
    void installedBuildComesFromInfoPlist();
    void missingVersionMakesTheCheckANoOp();
    void secondRequestWhileCheckingIsDropped();
    void automaticCheckRunsOncePerDay_data();
    void automaticCheckRunsOncePerDay();
    void cancelEndsOnlyTheAutomaticCheck();
    void frameworkHandlesChecksWhenTheFeedIsSet();
    void feedWithoutFrameworkUsesTheReleaseList_data();
    void feedWithoutFrameworkUsesTheReleaseList();
    void frameworkDriverReportsScheduledUpdates();
};

// An alert is expected in one row only: an automatic check that finds a release while another page
// than About is open. The time is stored whenever the list could be read, with or without a newer
// release in it.
void TestUpdateChecks::checkEndsByWhatTheListHolds_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("storesTime");

    QTest::addRow("automatic check finds a release on another page: alert")
        << false << "Dock" << 200 << newer() << Kind::available << true << true;
    QTest::addRow("automatic check finds a release on the About page: no alert")
        << false << "About" << 200 << newer() << Kind::available << false << true;
    QTest::addRow("interactive check finds a release: no alert")
        << true << "Dock" << 200 << newer() << Kind::available << false << true;
    QTest::addRow("nothing newer: up to date") << false << "Dock" << 200 << older() << Kind::current << false << true;
    // The body is a good list with a newer release, so only the status 403 can make this check
    // fail.
    QTest::addRow("refused by the server: failed, time kept")
        << false << "Dock" << 403 << newer() << Kind::failed << false << false;
    // The opposite case: the server answers 200, and the broken JSON alone makes the check fail.
    QTest::addRow("malformed list: failed, time kept")
        << true << "Dock" << 200 << QByteArray("{") << Kind::failed << false << false;
}

void TestUpdateChecks::checkEndsByWhatTheListHolds()
{
    QFETCH(bool, interactive);
    QFETCH(QString, section);
    QFETCH(int, httpStatus);
    QFETCH(QByteArray, body);
    QFETCH(Kind, kind);
    QFETCH(bool, alert);
    QFETCH(bool, storesTime);

    Fixture fixture;
    fixture.section = section;
    // An old time that differs from the clock, so that a kept time (5) can be told from a newly
    // stored one (1000000000).
    fixture.setSetting(AppSettings::name(AppSettings::Key::lastUpdateCheck), 5.0);
    fixture.server.setResponse(httpStatus, body);
    QList<Kind> seen;
    // Collects the kinds in order, so a skipped or an additional change of status would show,
    // which reading the last status alone would miss.
    connect(&fixture.state, &UpdateCheckState::statusChanged, this,
            [&] { seen.append(fixture.state.status().kind()); });
    QSignalSpy alerts(&fixture.state, &UpdateCheckState::showUpdateAlertChanged);

    fixture.checks.checkForUpdates(interactive);
    QCOMPARE(fixture.state.status().kind(), Kind::checking);
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QList<Kind>{Kind::checking, kind}));
    QCOMPARE(fixture.state.showUpdateAlert(), alert);
    // The flag may change once at most; a row without an alert must not raise it and lower it
    // again.
    QCOMPARE(alerts.size(), alert ? 1 : 0);
    QCOMPARE(fixture.lastCheck().toDouble(), storesTime ? now : 5.0);
    if (kind == Kind::available) {
        QCOMPARE(fixture.state.status().update()->release.tagName, QStringLiteral("v1.5.0"));
        QCOMPARE(fixture.state.status().update()->release.notes(), QStringLiteral("Build 31\nFaster."));
    }
    QVERIFY(!fixture.checkRunning());

    // Any state but checking lets a new check start.
    fixture.server.setResponse(200, older());
    fixture.checks.checkForUpdates(true);
    QCOMPARE(fixture.state.status().kind(), Kind::checking);
    QTRY_COMPARE(fixture.state.status().kind(), Kind::current);
    // The second check finds nothing newer and is interactive, yet it leaves the flag as the first
    // check set it: an alert already asked for is not withdrawn.
    QCOMPARE(fixture.state.showUpdateAlert(), alert);
}

void TestUpdateChecks::installedBuildComesFromInfoPlist_data()
{
    QTest::addColumn<QVariant>("build");
    QTest::addColumn<Kind>("kind");

    // The list holds 1.4.0 build 3; the installed version is 1.4.0.
    QTest::addRow("12a counts as 0") << QVariant(QStringLiteral("12a")) << Kind::available;
    QTest::addRow("missing counts as 0") << QVariant() << Kind::available;
    // Read as a number it would equal build 3 and give "current". The expected "available" proves
    // that a value of the wrong type is taken as 0, and 3 is above 0.
    QTest::addRow("a number, not a string, counts as 0") << QVariant(qlonglong(3)) << Kind::available;
    QTest::addRow("lower build") << QVariant(QStringLiteral("2")) << Kind::available;
    QTest::addRow("same build") << QVariant(QStringLiteral("3")) << Kind::current;
    // The sign is accepted in parsing: "+3" becomes 3, which equals the listed build, so nothing
    // is newer.
    QTest::addRow("same build with a plus sign") << QVariant(QStringLiteral("+3")) << Kind::current;
}

void TestUpdateChecks::installedBuildComesFromInfoPlist()
{
    QFETCH(QVariant, build);
    QFETCH(Kind, kind);
    QVariantMap info{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")}};
    // The key is left out altogether for the missing case, since an invalid value in the map would
    // not be the same as no key.
    if (build.isValid())
        info.insert(QStringLiteral("CFBundleVersion"), build);
    Fixture fixture(info);
    fixture.server.setResponse(200, list({release(QStringLiteral("v1.4.0"), false, QStringLiteral("Build 3"))}));
    fixture.checks.checkForUpdates(true);
    // Waits for any end of the check, not for the expected kind, so a wrong result fails at once
    // in the comparison below and shows its kind.
    QTRY_VERIFY(fixture.state.status().kind() != Kind::checking);
    QCOMPARE(fixture.state.status().kind(), kind);
}

void TestUpdateChecks::missingVersionMakesTheCheckANoOp()
{
    // The bundle has a build but no version, so there is nothing to compare a release with. Both
    // ways of starting a check must then leave the status, the requests and the stored time
    // untouched.
    Fixture fixture({{QStringLiteral("CFBundleVersion"), QStringLiteral("20")}});
    QSignalSpy changes(&fixture.state, &UpdateCheckState::statusChanged);
    fixture.checks.checkForUpdates(true);
    fixture.checks.runAutomaticCheck();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(fixture.state.status().kind(), Kind::idle);
    QVERIFY(!fixture.checkRunning());
    QVERIFY(!fixture.lastCheck().isValid());
}

void TestUpdateChecks::secondRequestWhileCheckingIsDropped()
{
    Fixture fixture;
    // The server gives no answer in this mode, which holds the check in its checking state for the
    // rest of the test.
    fixture.server.setResponse(200, {}, LocalReleaseServer::Mode::hang);
    fixture.checks.requestUpdateCheck();
    fixture.checks.requestUpdateCheck();
    // The request runs from the event loop, not inside the call.
    QCOMPARE(fixture.state.status().kind(), Kind::idle);
    // Two calls were made before the event loop ran, but only one request may reach the server.
    QTRY_COMPARE(fixture.server.requests().size(), 1);
    QCOMPARE(fixture.state.status().kind(), Kind::checking);
    QCOMPARE(fixture.checks.findChildren<ReleaseListRequest*>().size(), 1);
    // A direct call is dropped as well, so the guard does not depend on the path through
    // requestUpdateCheck.
    fixture.checks.checkForUpdates(false);
    QCOMPARE(fixture.checks.findChildren<ReleaseListRequest*>().size(), 1);
}

// An invalid value in the first two columns stands for a key that is absent from the preferences.
void TestUpdateChecks::automaticCheckRunsOncePerDay_data()
{
    QTest::addColumn<QVariant>("automatic");
    QTest::addColumn<QVariant>("lastCheck");
    QTest::addColumn<bool>("runs");

    QTest::addRow("never checked") << QVariant() << QVariant() << true;
    // Exactly 86400 seconds old: the limit itself already counts as due.
    QTest::addRow("a day ago") << QVariant(true) << QVariant(now - 86400) << true;
    QTest::addRow("stored as an integer") << QVariant(true) << QVariant(qlonglong(now - 90000)) << true;
    // Half a second short of a day, so the check must wait. Together with the row of exactly one
    // day this fixes the limit from both sides.
    QTest::addRow("less than a day ago") << QVariant(true) << QVariant(now - 86399.5) << false;
    // The age is negative here (-100 seconds), which is less than a day, so no check runs.
    QTest::addRow("later than now") << QVariant() << QVariant(now + 100) << false;
    QTest::addRow("automatic checks off") << QVariant(false) << QVariant() << false;
    // The text "no" is not read as false; a value of another type falls back to the default, which
    // is on.
    QTest::addRow("setting not a Bool counts as on") << QVariant(QStringLiteral("no")) << QVariant() << true;
    QTest::addRow("last check not a number counts as never") << QVariant() << QVariant(QStringLiteral("x")) << true;
}

void TestUpdateChecks::automaticCheckRunsOncePerDay()
{
    QFETCH(QVariant, automatic);
    QFETCH(QVariant, lastCheck);
    QFETCH(bool, runs);
    Fixture fixture;
    fixture.setSetting(AppSettings::name(AppSettings::Key::automaticUpdateChecks), automatic);
    fixture.setSetting(AppSettings::name(AppSettings::Key::lastUpdateCheck), lastCheck);
    fixture.server.setResponse(200, older());

    fixture.checks.runAutomaticCheck();
    // The status changes inside the call, so idle here means that the check was refused and not
    // merely that it has yet to begin.
    QCOMPARE(fixture.state.status().kind(), runs ? Kind::checking : Kind::idle);
    QCOMPARE(fixture.checkRunning(), runs);
    if (runs) {
        QTRY_COMPARE(fixture.state.status().kind(), Kind::current);
        QCOMPARE(fixture.lastCheck().toDouble(), now);
    }
}

void TestUpdateChecks::cancelEndsOnlyTheAutomaticCheck()
{
    Fixture fixture;
    fixture.setSetting(AppSettings::name(AppSettings::Key::lastUpdateCheck), 5.0);
    fixture.server.setResponse(200, {}, LocalReleaseServer::Mode::hang);

    fixture.checks.runAutomaticCheck();
    // Waits until the request has reached the server, so that the cancel meets a check that is
    // really under way.
    QTRY_COMPARE(fixture.server.requests().size(), 1);
    fixture.checks.cancelAutomaticCheck();
    // The status goes back to idle inside the call, while the request object may live until the
    // event loop deletes it; that is why only its end is waited for. The stored time stays at 5,
    // so a cancelled check does not use up the day.
    QCOMPARE(fixture.state.status().kind(), Kind::idle);
    QCOMPARE(fixture.lastCheck().toDouble(), 5.0);
    QTRY_VERIFY(!fixture.checkRunning());

    // The window's automatic check finds an interactive check running and leaves it alone.
    fixture.checks.checkForUpdates(true);
    // The automatic check is dropped because one is running. It must not mark the running check as
    // its own, or the cancel below would end a check the user asked for.
    fixture.checks.runAutomaticCheck();
    // One request from the cancelled check and one from the interactive check; the dropped one
    // adds none.
    QTRY_COMPARE(fixture.server.requests().size(), 2);
    fixture.checks.cancelAutomaticCheck();
    QCOMPARE(fixture.state.status().kind(), Kind::checking);
    QVERIFY(fixture.checkRunning());
}

void TestUpdateChecks::frameworkHandlesChecksWhenTheFeedIsSet()
{
    RecordingController::Log log;
    // The feed address in the bundle together with a factory that returns a controller is what
    // turns the checks over to the framework.
    Fixture fixture({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")},
                     {InstallerUpdater::feedAddressKey(), QStringLiteral("https://updates.example/appcast.xml")}},
                    [&log](InstallerUpdater&) { return std::make_unique<RecordingController>(log); });
    QSignalSpy changes(&fixture.state, &UpdateCheckState::statusChanged);

    fixture.checks.requestUpdateCheck();
    // A single request makes the controller, starts it and asks it for a check, all before the
    // call returns.
    QCOMPARE(log.made, 1);
    QCOMPARE(log.starts, 1);
    QCOMPARE(log.checks, 1);
    fixture.checks.runAutomaticCheck();
    // Gives anything left in the event queue a chance to run, so that the counts of zero below
    // mean that no check of the release list was started.
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);
    QVERIFY(!fixture.checkRunning());
    QCOMPARE(fixture.server.requests().size(), 0);

    // Later starts only adjust the framework's automatic checks.
    fixture.setSetting(AppSettings::name(AppSettings::Key::automaticUpdateChecks), false);
    fixture.checks.runAutomaticCheck();
    QVERIFY(fixture.updater.start(false));
    QCOMPARE(log.made, 1);
    QCOMPARE(log.starts, 1);
    // One entry for two calls: the first turns the flag from true to false, and start(false) then
    // finds it false already and does not set it again.
    QCOMPARE(log.automaticSets, QList<bool>{false});
    QCOMPARE(log.checks, 1);
}

void TestUpdateChecks::feedWithoutFrameworkUsesTheReleaseList_data()
{
    QTest::addColumn<QVariant>("feed");
    QTest::addColumn<bool>("frameworkLoads");
    QTest::addRow("no feed key") << QVariant() << true;
    QTest::addRow("feed key not a string") << QVariant(qlonglong(1)) << true;
    QTest::addRow("feed key but no framework")
        << QVariant(QStringLiteral("https://updates.example/appcast.xml")) << false;
}

// A controller is used only when the feed is a string and the factory delivers one. In each row
// one of these is lacking, and the check must end with the release from the local server.
void TestUpdateChecks::feedWithoutFrameworkUsesTheReleaseList()
{
    QFETCH(QVariant, feed);
    QFETCH(bool, frameworkLoads);
    RecordingController::Log log;
    QVariantMap info{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4.0")}};
    if (feed.isValid())
        info.insert(InstallerUpdater::feedAddressKey(), feed);
    // Returning null plays a framework that cannot be loaded.
    Fixture fixture(info, [&log, frameworkLoads](InstallerUpdater&) -> std::unique_ptr<InstallerUpdater::Controller> {
        if (!frameworkLoads)
            return nullptr;
        return std::make_unique<RecordingController>(log);
    });
    fixture.server.setResponse(200, newer());
    fixture.checks.requestUpdateCheck();
    QTRY_COMPARE(fixture.state.status().kind(), Kind::available);
    // In the two rows without a usable feed the factory could deliver a controller, so the zero
    // shows that it was not even asked.
    QCOMPARE(log.made, 0);
    QVERIFY(!fixture.updater.hasController());
}

void TestUpdateChecks::frameworkDriverReportsScheduledUpdates()
{
    InstallerUpdater updater;
    QVERIFY(updater.supportsGentleScheduledUpdateReminders());
    updater.willShowUpdate(false); // no handler set: nothing happens
    QList<bool> told;
    updater.scheduledUpdateAvailable = [&told](bool available) {
        told.append(available);
    };
    // An update announced with true is not reported to the handler; the same call with false is.
    updater.willShowUpdate(true);
    QVERIFY(told.isEmpty());
    updater.willShowUpdate(false);
    // The end of the session reports false, which lets the handler take back what the earlier true
    // made it show.
    updater.willFinishUpdateSession();
    QCOMPARE(told, (QList<bool>{true, false}));
}

// Runs without a GUI application object, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestUpdateChecks)
#include "tst_UpdateChecks.moc"
