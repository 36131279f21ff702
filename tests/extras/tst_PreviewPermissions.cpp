/*
 * Tests how DockHoverPreviews learns and requests its permissions, and how it reads the Dock's
 * edge. Each case writes its inputs as files under a fresh TestRoot, drives an engine, then
 * compares the engine's state, its change signals and the files left behind. Accessibility answers
 * come from a script run as a child process, so those results arrive later and are awaited with
 * the QTRY macros. Screen recording and the Dock's edge are checked straight after the calls that
 * refresh them. A probe has to be set on the engine before the refresh whose answer a test relies
 * on.
 */
#include "extras/DockHoverPreviews.h"
#include "platform/Accessibility.h"
#include "platform/ChildProcess.h"
#include "platform/PropertyList.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/SystemSettings.h"
#include "support/AccessibilityTrust.h"
#include "support/Scripts.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Both pane texts end in a newline because they are compared with the whole settings log: a second
// opening, or a different pane, would fail the comparison.
const QString accessibilityPane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility\n");
const QString screenCapturePane =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture\n");

QByteArray accessFile(const QVariantMap& values)
{
    return PropertyList::toXml(values).value();
}

// A file that can't be opened or parsed gives an empty map, so a count read from it with toInt()
// is 0. An expected count of 0 therefore also matches a file or key that doesn't exist.
QVariantMap readPlist(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PropertyList::fromXml(file.readAll()).value_or(QVariant()).toMap();
}

} // namespace

class TestPreviewPermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row, not just each test function, so files
    // and probe counts don't carry over between rows.
    void init();
    void cleanup();

    void screenRecording_data();
    void screenRecording();
    void requestAccessibility_data();
    void requestAccessibility();
    void callersShareOneProbe();
    void aFailingProbeIsNoAccessibility_data();
    void aFailingProbeIsNoAccessibility();
    void dockEdge_data();
    void dockEdge();
    void monitorChecksAgainAfterItsPeriod();

private:
    // A stand-in for the program's "--check-dock-access": a real child process that counts its starts.
    DockHoverPreviews::AccessibilityProbe probe(const QString& body);
    int probeStarts() const;
    // When each probe started, in milliseconds of the system clock.
    QList<qint64> probeStartTimes() const;

    // Owned for one row only. The engines are locals of the test functions, so they are destroyed
    // before cleanup() drops the root.
    std::unique_ptr<TestRoot> m_root;
};

void TestPreviewPermissions::init()
{
    m_root = std::make_unique<TestRoot>();
}

void TestPreviewPermissions::cleanup()
{
    m_root.reset();
}

// The script records its start before it runs the body, so a probe that fails, is killed or is
// still sleeping has already been counted. The returned callable holds its own copy of the path
// and reports success only for a run that succeeded.
DockHoverPreviews::AccessibilityProbe TestPreviewPermissions::probe(const QString& body)
{
    const QString path = m_root->path(QStringLiteral("probe"));
    // arg() replaces only a percent sign followed by a digit, so the %s and %N meant for date stay
    // as they are. They print seconds followed by nine digits of nanoseconds, one line per start.
    writeScript(path, QStringLiteral("date +%s%N >> '%1'\n%2").arg(m_root->path(QStringLiteral("probe-starts")), body));
    return [path] {
        return ChildProcess::run(path, {QStringLiteral("--check-dock-access")}).succeeded();
    };
}

int TestPreviewPermissions::probeStarts() const
{
    return int(readText(m_root->path(QStringLiteral("probe-starts"))).count(QLatin1Char('\n')));
}

QList<qint64> TestPreviewPermissions::probeStartTimes() const
{
    QList<qint64> times;
    // Nanoseconds become milliseconds by integer division: 1700000000123456789 gives
    // 1700000000123.
    for (const QString& line : readText(m_root->path(QStringLiteral("probe-starts"))).split(u'\n', Qt::SkipEmptyParts))
        times.append(line.toLongLong() / 1000000);
    return times;
}

void TestPreviewPermissions::screenRecording_data()
{
    QTest::addColumn<QByteArray>("file");  // empty: none
    QTest::addColumn<bool>("before");      // the preflight
    QTest::addColumn<bool>("after");       // after the request
    QTest::addColumn<int>("requestCount"); // -1: the file is left as it was
    QTest::addColumn<QString>("settings");

    QTest::addRow("no file: not allowed; the request prompts and opens the pane")
        << QByteArray() << false << false << 1 << screenCapturePane;
    // With access already granted the request must leave the file untouched, hence -1 and an empty
    // settings log.
    QTest::addRow("granted: the request opens nothing")
        << accessFile({{u"granted"_qs, true}}) << true << true << -1 << QString();
    // The stored count goes on from its old value: 2 becomes 3.
    QTest::addRow("refused before: one more prompt")
        << accessFile({{u"granted"_qs, false}, {u"requestCount"_qs, 2}}) << false << false << 3 << screenCapturePane;
    QTest::addRow("a text is no Boolean")
        << accessFile({{u"granted"_qs, u"YES"_qs}}) << false << false << 1 << screenCapturePane;
    QTest::addRow("an unreadable file is not allowed and never rewritten")
        << QByteArray("not a property list") << false << false << -1 << screenCapturePane;
}

void TestPreviewPermissions::screenRecording()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(int, requestCount);
    QFETCH(QString, settings);
    if (!file.isEmpty())
        m_root->writeFile(ScreenCaptureAccess::path(), file);

    DockHoverPreviews engine;
    // The spy is attached before the first refresh so that it sees a change from the initial
    // false. A granted row gives one signal, and the later request must not add another.
    QSignalSpy changes(&engine, &DockHoverPreviews::hasScreenRecordingChanged);
    engine.refreshPermissions();
    QCOMPARE(engine.hasScreenRecording(), before);
    engine.requestScreenRecording();
    QCOMPARE(engine.hasScreenRecording(), after);
    QCOMPARE(changes.count(), after ? 1 : 0);
    QCOMPARE(readText(SystemSettings::logPath()), settings);
    if (requestCount >= 0)
        QCOMPARE(readPlist(ScreenCaptureAccess::path()).value(u"requestCount"_qs).toInt(), requestCount);
    else if (!file.isEmpty())
        QCOMPARE(readText(ScreenCaptureAccess::path()).toUtf8(), file);
}

void TestPreviewPermissions::requestAccessibility_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("readable"); // what the probe answers
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("prompts");

    QTest::addRow("trusted and the Dock readable: only a refresh") << true << true << QString() << 0;
    // Trust alone isn't enough: hasAccessibility() follows the probe. As the system already trusts
    // the program, the pane opens without a prompt.
    QTest::addRow("trusted but the Dock not readable: the pane opens") << true << false << accessibilityPane << 0;
    QTest::addRow("not trusted: the system prompts and the pane opens") << false << false << accessibilityPane << 1;
}

void TestPreviewPermissions::requestAccessibility()
{
    QFETCH(bool, trusted);
    QFETCH(bool, readable);
    QFETCH(QString, settings);
    QFETCH(int, prompts);
    AccessibilityTrust::write(*m_root, trusted);
    DockHoverPreviews engine;
    engine.setAccessibilityProbe(probe(readable ? u"exit 0\n"_qs : u"exit 1\n"_qs));
    // Starts as the opposite of the expected value, so the comparison can pass only if the
    // callback has set it.
    bool answer = !readable;
    bool answered = false;
    engine.refreshAccessibility([&](bool value) {
        answer = value;
        answered = true;
    });
    QTRY_VERIFY(answered);
    QCOMPARE(answer, readable);
    QCOMPARE(engine.hasAccessibility(), readable);

    engine.requestAccessibility();
    QCOMPARE(readText(SystemSettings::logPath()), settings);
    QCOMPARE(readPlist(Accessibility::trustPath()).value(u"promptCount"_qs).toInt(), prompts);
    // The request refreshes: a second probe runs.
    QTRY_COMPARE(probeStarts(), 2);
}

void TestPreviewPermissions::callersShareOneProbe()
{
    DockHoverPreviews engine;
    // The sleep keeps the first probe running while the other callers arrive. Three callbacks and
    // refreshPermissions() then share a single start, and each callback is still answered once.
    engine.setAccessibilityProbe(probe(u"sleep 0.3\nexit 0\n"_qs));
    QSignalSpy changes(&engine, &DockHoverPreviews::hasAccessibilityChanged);
    QList<bool> answers;
    for (int caller = 0; caller < 3; ++caller)
        engine.refreshAccessibility([&answers](bool readable) { answers.append(readable); });
    engine.refreshPermissions();
    QTRY_COMPARE(answers.size(), 3);
    QCOMPARE(answers, QList<bool>({true, true, true}));
    QCOMPARE(probeStarts(), 1);
    QCOMPARE(changes.count(), 1);
    // A caller after the answer starts a new probe.
    engine.refreshAccessibility();
    QTRY_COMPARE(probeStarts(), 2);
}

void TestPreviewPermissions::aFailingProbeIsNoAccessibility_data()
{
    QTest::addColumn<QString>("body"); // empty: no program at all
    QTest::addRow("exit status 1") << u"exit 1\n"_qs;
    // In the shell $$ is the script's own process id, so the probe ends by a signal and has no
    // exit status of its own.
    QTest::addRow("killed by a signal") << u"kill -KILL $$\n"_qs;
    QTest::addRow("no probe program") << QString();
}

void TestPreviewPermissions::aFailingProbeIsNoAccessibility()
{
    QFETCH(QString, body);
    DockHoverPreviews engine;
    // Set before the spy exists, so only the drop to false is counted. From an initial false, a
    // failed probe would change nothing and there would be no signal to wait for.
    engine.setHasAccessibility(true);
    if (body.isEmpty()) {
        const QString missing = m_root->path(u"missing"_qs);
        engine.setAccessibilityProbe([missing] { return ChildProcess::run(missing, {}).succeeded(); });
    } else {
        engine.setAccessibilityProbe(probe(body));
    }
    QSignalSpy changes(&engine, &DockHoverPreviews::hasAccessibilityChanged);
    engine.refreshAccessibility();
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(!engine.hasAccessibility());
}

void TestPreviewPermissions::dockEdge_data()
{
    QTest::addColumn<QVariant>("orientation"); // invalid: not set
    QTest::addColumn<DockEdge>("edge");
    QTest::addRow("not set is the bottom") << QVariant() << DockEdge::bottom;
    QTest::addRow("left") << QVariant(u"left"_qs) << DockEdge::left;
    QTest::addRow("right") << QVariant(u"right"_qs) << DockEdge::right;
    QTest::addRow("an unknown text is the bottom") << QVariant(u"top"_qs) << DockEdge::bottom;
    QTest::addRow("a number is the bottom") << QVariant(1) << DockEdge::bottom;
}

void TestPreviewPermissions::dockEdge()
{
    QFETCH(QVariant, orientation);
    QFETCH(DockEdge, edge);
    QVariantMap dock;
    // An invalid variant leaves the key out of the preferences altogether, which is the "not set"
    // row.
    if (orientation.isValid())
        dock.insert(u"orientation"_qs, orientation);
    m_root->writePreferences(u"com.apple.dock"_qs, dock);
    DockHoverPreviews engine;
    engine.refreshPermissions();
    QCOMPARE(engine.dockEdge(), edge);
}

void TestPreviewPermissions::monitorChecksAgainAfterItsPeriod()
{
    DockHoverPreviews engine;
    engine.setAccessibilityProbe(probe(u"exit 0\n"_qs));
    engine.monitorAccessibility(true);
    // Monitoring twice must not double the checks: the start counts below still have to be 1 and
    // then 2.
    engine.monitorAccessibility(true);
    QTRY_COMPARE(probeStarts(), 1);
    // While active the next check comes 3 s after the first one answered, not sooner (a coarse timer may fire up to
    // 5 % early).
    QTRY_COMPARE_WITH_TIMEOUT(probeStarts(), 2, 30000);
    const QList<qint64> times = probeStartTimes();
    QCOMPARE(times.size(), 2);
    // The bound is 3000 ms less 5 %, which is 2850. The times run from start to start, so the
    // first probe's own run time can only lengthen the gap.
    QVERIFY2(times.at(1) - times.at(0) >= 2850, qPrintable(QString::number(times.at(1) - times.at(0))));
    engine.stopMonitoringAccessibility();
    QVERIFY(!engine.isMonitoringAccessibility());
    // Stopped, it checks no more. A third check would come one period after the second answered, so only waiting a
    // period and a little more shows that none does.
    QTest::qWait(3300);
    QCOMPARE(probeStarts(), 2);
}

// Runs the tests with a QCoreApplication, which provides the event loop for timers and waits
// without needing a display.
QTEST_GUILESS_MAIN(TestPreviewPermissions)
#include "tst_PreviewPermissions.moc"
