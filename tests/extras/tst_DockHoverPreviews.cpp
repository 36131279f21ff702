#include "extras/DockHoverPreviews.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Status = DockHoverPreviews::Status;

class TestDockHoverPreviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusTexts_data();
    void statusTexts();
    void unknownTextIsNoStatus_data();
    void unknownTextIsNoStatus();

    void startsIdle();
    void turningOnStartsOneSamplingTimer();
    void turningOffStopsTheTimerAndKeepsTheStatus();
    void timerGoesWithTheEngine();
};

void TestDockHoverPreviews::statusTexts_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("text");

    QTest::addRow("ready") << Status::ready << QStringLiteral("Ready. Hover over an app with an open window.");
    QTest::addRow("no application") << Status::noApplication << QStringLiteral("Open an app window to preview it.");
    QTest::addRow("starting") << Status::starting << QStringLiteral("Opening the live preview\u2026");
    QTest::addRow("no window") << Status::noWindow
                               << QStringLiteral("This app has no open windows available to preview.");
    QTest::addRow("showing") << Status::showing << QStringLiteral("Showing the app\u2019s open windows.");
    QTest::addRow("failed") << Status::failed
                            << QStringLiteral(
                                   "macOS couldn\u2019t preview this window. Move off the icon and try again.");
    QTest::addRow("focus failed") << Status::focusFailed
                                  << QStringLiteral("macOS couldn\u2019t bring the selected window forward.");
}

void TestDockHoverPreviews::statusTexts()
{
    QFETCH(Status, status);
    QFETCH(QString, text);
    QCOMPARE(DockHoverPreviews::text(status), text);
    QCOMPARE(DockHoverPreviews::status(text), std::optional<Status>(status));
}

void TestDockHoverPreviews::unknownTextIsNoStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    QTest::addRow("straight apostrophe") << QStringLiteral("Showing the app's open windows.");
    QTest::addRow("three dots for the ellipsis") << QStringLiteral("Opening the live preview...");
    QTest::addRow("case name") << QStringLiteral("ready");
}

void TestDockHoverPreviews::unknownTextIsNoStatus()
{
    QFETCH(QString, text);
    QVERIFY(!DockHoverPreviews::status(text));
}

void TestDockHoverPreviews::startsIdle()
{
    const DockHoverPreviews engine;
    QCOMPARE(engine.status(), Status::ready);
    QVERIFY(!engine.hasAccessibility());
    QVERIFY(!engine.hasScreenRecording());
    QVERIFY(!engine.hasPermissions());
    QVERIFY(!engine.samplingTimer());
    QVERIFY(engine.findChildren<QTimer*>().isEmpty());
}

void TestDockHoverPreviews::turningOnStartsOneSamplingTimer()
{
    DockHoverPreviews engine;
    engine.setEnabled(true);
    const QTimer* timer = engine.samplingTimer();
    QVERIFY(timer);
    engine.setEnabled(true);
    QCOMPARE(engine.samplingTimer(), timer);
    QCOMPARE(engine.findChildren<QTimer*>().size(), 1);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 125);
    QCOMPARE(timer->timerType(), Qt::CoarseTimer);
    QCOMPARE(engine.status(), Status::ready);

    QSignalSpy ticks(timer, &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
}

void TestDockHoverPreviews::turningOffStopsTheTimerAndKeepsTheStatus()
{
    DockHoverPreviews engine;
    QSignalSpy statusChanges(&engine, &DockHoverPreviews::statusChanged);
    engine.setEnabled(false);
    QVERIFY(!engine.samplingTimer());
    engine.setEnabled(true);
    engine.setEnabled(false);
    QVERIFY(!engine.samplingTimer());
    QVERIFY(engine.findChildren<QTimer*>().isEmpty());
    QCOMPARE(engine.status(), Status::ready);
    QCOMPARE(statusChanges.count(), 0);
    // On again after off makes a fresh timer.
    engine.setEnabled(true);
    QVERIFY(engine.samplingTimer() && engine.samplingTimer()->isActive());
}

void TestDockHoverPreviews::timerGoesWithTheEngine()
{
    auto* engine = new DockHoverPreviews;
    engine->setEnabled(true);
    QSignalSpy gone(engine->samplingTimer(), &QObject::destroyed);
    delete engine;
    QCOMPARE(gone.count(), 1);
}

QTEST_GUILESS_MAIN(TestDockHoverPreviews)
#include "tst_DockHoverPreviews.moc"
