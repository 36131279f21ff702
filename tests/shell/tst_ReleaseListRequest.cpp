/*
 * Checks how a release list fetch ends over real HTTP: with an update, a refused status, a broken
 * or silent connection, a cancellation or an address that cannot be used. A test first writes the
 * server's address into the preferences under a TestRoot and then constructs the request, which
 * starts without a further call. The Outcome comes back through the finished signal; run() waits
 * for it and copies it out, while the cancel test listens for itself.
 */
#include "LocalReleaseServer.h"
#include "ReleaseFixtures.h"
#include "model/AppSettings.h"
#include "shell/ReleaseListRequest.h"
#include "support/TestRoot.h"

#include <QElapsedTimer>
#include <QTest>

using namespace ReleaseFixtures;
using Code = ReleaseUpdates::Error::Code;

// Fetches from a local HTTP server named by the release list host setting.
class TestReleaseListRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchesTheListFromTheServer();
    void statusOtherThan200Fails_data();
    void statusOtherThan200Fails();
    void transportFailures_data();
    void transportFailures();
    void silentServerTimesOut();
    void cancelEndsAtOnce();
    void unusableAddressFails();

private:
    // Waits for the one finished signal; fails the test when it does not come or comes twice.
    static void run(ReleaseListRequest& request, ReleaseUpdates::Outcome& outcome)
    {
        int finished = 0;
        // The connection is made after construction, so finished has to arrive later from the
        // event loop. A signal emitted inside the constructor would be missed and the wait below
        // would time out.
        QObject::connect(&request, &ReleaseListRequest::finished, &request, [&](const ReleaseUpdates::Outcome& result) {
            outcome = result;
            ++finished;
        });
        // The wait has to outlast the request's own time limit, or silentServerTimesOut() would
        // fail before the request gives up.
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, ReleaseListRequest::timeLimitMs + 3000);
        // Keeps the event loop running a little longer, so that a second signal would be counted
        // before the final comparison.
        QTest::qWait(20);
        QCOMPARE(finished, 1);
    }
};

void TestReleaseListRequest::fetchesTheListFromTheServer()
{
    TestRoot root;
    LocalReleaseServer server;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(AppSettings::Key::releaseListHost), server.address()}});
    server.setResponse(200, list({release(QStringLiteral("v1.5.0"), false, QStringLiteral("Build 31\nFaster Dock.")),
                                  release(QStringLiteral("v1.4.0"), false, QStringLiteral("Build 20"))}));

    ReleaseListRequest request(QStringLiteral("1.4.0"), 20, ReleaseUpdates::Channel::stable);
    ReleaseUpdates::Outcome outcome;
    run(request, outcome);
    // A failed check inside run() returns only from run(), so the caller has to stop here or it
    // would go on to inspect an Outcome that was never filled.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(outcome.ok());
    QVERIFY(outcome.update());
    QCOMPARE(outcome.update()->release.tagName, QStringLiteral("v1.5.0"));
    QCOMPARE(outcome.update()->release.notes(), QStringLiteral("Build 31\nFaster Dock."));

    QCOMPARE(server.requests().size(), 1);
    const QByteArray sent = server.requests().first();
    QVERIFY2(sent.startsWith("GET /repos/varnokit/dock-vantrel/releases?per_page=100 HTTP/1.1\r\n"), sent.constData());
    QVERIFY2(sent.contains("\r\nAccept: application/vnd.github+json\r\n"), sent.constData());
    QVERIFY(!sent.contains("Cookie"));
}

void TestReleaseListRequest::statusOtherThan200Fails_data()
{
    QTest::addColumn<int>("status");
    QTest::addRow("forbidden") << 403;
    QTest::addRow("not found") << 404;
    QTest::addRow("server error") << 500;
    // 204 lies in the success range of HTTP, yet it has to fail like the error statuses.
    QTest::addRow("no content") << 204;
}

void TestReleaseListRequest::statusOtherThan200Fails()
{
    QFETCH(int, status);
    TestRoot root;
    LocalReleaseServer server;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(AppSettings::Key::releaseListHost), server.address()}});
    // The error statuses carry a valid list with a newer release, so the failure can come from the
    // status alone.
    server.setResponse(status,
                       status == 204 ? QByteArray() : list({release(QStringLiteral("v1.5.0"), false, QString())}));

    ReleaseListRequest request(QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable);
    ReleaseUpdates::Outcome outcome;
    run(request, outcome);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().code, Code::badServerResponse);
}

void TestReleaseListRequest::transportFailures_data()
{
    QTest::addColumn<bool>("serverRuns");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Code>("code");
    QTest::addRow("connection closed without an answer") << true << QByteArray() << Code::transport;
    QTest::addRow("nobody listening") << false << QByteArray() << Code::transport;
    // The answer has status 200 and a body, so the failure comes from the JSON that breaks off
    // after the key.
    QTest::addRow("corrupt list") << true << QByteArray("[{\"tag_name\":") << Code::decoding;
}

void TestReleaseListRequest::transportFailures()
{
    QFETCH(bool, serverRuns);
    QFETCH(QByteArray, body);
    QFETCH(Code, code);
    TestRoot root;
    QString address;
    auto server = std::make_unique<LocalReleaseServer>();
    // Read while the server exists, because the "nobody listening" row destroys it below and still
    // needs the address it had.
    address = server->address();
    // An empty body in a row selects a connection closed early, not an empty answer.
    if (body.isEmpty())
        server->setResponse(200, {}, LocalReleaseServer::Mode::closeEarly);
    else
        server->setResponse(200, body);
    if (!serverRuns)
        server.reset();
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(AppSettings::Key::releaseListHost), address}});

    ReleaseListRequest request(QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable);
    ReleaseUpdates::Outcome outcome;
    run(request, outcome);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().code, code);
}

void TestReleaseListRequest::silentServerTimesOut()
{
    TestRoot root;
    LocalReleaseServer server;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(AppSettings::Key::releaseListHost), server.address()}});
    server.setResponse(200, {}, LocalReleaseServer::Mode::hang);

    // Started before the request is constructed, so the measured time covers the request's whole
    // wait.
    QElapsedTimer clock;
    clock.start();
    ReleaseListRequest request(QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable);
    ReleaseUpdates::Outcome outcome;
    run(request, outcome);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().code, Code::transport);
    // A closed connection also gives Code::transport, so the elapsed time is what proves the wait.
    // A tenth is taken off because a coarse Qt timer may fire slightly early: a limit of 10000 ms
    // would need at least 9000 ms here.
    QVERIFY2(clock.elapsed() >= ReleaseListRequest::timeLimitMs * 9 / 10, qPrintable(outcome.error().detail));
}

void TestReleaseListRequest::cancelEndsAtOnce()
{
    TestRoot root;
    LocalReleaseServer server;
    root.writePreferences(QStringLiteral("local.varnokit"),
                          {{AppSettings::name(AppSettings::Key::releaseListHost), server.address()}});
    server.setResponse(200, {}, LocalReleaseServer::Mode::hang);

    ReleaseListRequest request(QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable);
    QList<ReleaseUpdates::Outcome> outcomes;
    connect(&request, &ReleaseListRequest::finished, this,
            [&outcomes](const ReleaseUpdates::Outcome& outcome) { outcomes.append(outcome); });
    // Waits until the server has the request, so that cancel() hits a fetch under way.
    QTRY_COMPARE(server.requests().size(), 1);
    request.cancel();
    // No event loop runs between cancel() and this comparison, so finished must be emitted inside
    // the call.
    QCOMPARE(outcomes.size(), 1);
    QVERIFY(!outcomes.first().ok());
    QCOMPARE(outcomes.first().error().code, Code::cancelled);
    // A second cancel() must not report again, and the wait gives a late signal from the aborted
    // fetch time to show up.
    request.cancel();
    QTest::qWait(20);
    QCOMPARE(outcomes.size(), 1);
}

void TestReleaseListRequest::unusableAddressFails()
{
    TestRoot root;
    // Plain HTTP to a host other than the loopback address is refused as an endpoint, so the test
    // needs no server.
    root.writePreferences(QStringLiteral("local.varnokit"), {{AppSettings::name(AppSettings::Key::releaseListHost),
                                                              QStringLiteral("http://mirror.example")}});
    ReleaseListRequest request(QStringLiteral("1.4.0"), 0, ReleaseUpdates::Channel::stable);
    ReleaseUpdates::Outcome outcome;
    run(request, outcome);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error().code, Code::badEndpoint);
}

QTEST_GUILESS_MAIN(TestReleaseListRequest)
#include "tst_ReleaseListRequest.moc"
