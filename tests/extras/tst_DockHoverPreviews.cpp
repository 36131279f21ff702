#include "extras/DockHoverPreviews.h"
#include "extras/DockWindowGallery.h"
#include "extras/DockWindowPreviewPanel.h"
#include "extras/DockWindowThumbnail.h"
#include "platform/ScreenCaptureAccess.h"
#include "support/AccessibilityTrust.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

using Status = DockHoverPreviews::Status;
using Application = RunningApplications::Application;

namespace {

// Stands for the Dock's process. The app behind the Notes tile has another identifier, that of the
// test process.
constexpr qint32 dockPID = 4242;
// An 800 × 600 screen with the shelf along its bottom, in Accessibility coordinates.
const QRectF shelf(200, 530, 400, 70);
// The tiles are 60 pt wide with a 4 pt gap: Notes ends at x 270 and Calculator starts at 274. The
// grace test puts the pointer into that gap.
const QRectF notesTile(210, 536, 60, 60);
const QRectF calculatorTile(274, 536, 60, 60);

// Notes carries a bundle URL and Calculator just a title, so the two are identified in different
// ways. With withTiles false the shelf is still there but empty, which is how a Dock that has
// stopped listing its tiles looks to the engine.
QVariantMap dockTree(bool withTiles = true)
{
    QVariantMap notes = StandInDockTree::appTile(QStringLiteral("Notes"), notesTile);
    notes.insert(QStringLiteral("AXURL"),
                 QVariantMap{{QStringLiteral("kind"), QStringLiteral("url")},
                             {QStringLiteral("url"), QStringLiteral("file:///Applications/Notes.app")}});
    const QVariantList tiles{notes, StandInDockTree::appTile(QStringLiteral("Calculator"), calculatorTile)};
    return StandInDockTree::dockWithTiles(shelf, withTiles ? tiles : QVariantList());
}

// The window list as the engine sees it: the same windows for every app, each with a capture source (whose
// capture fails: there is no such window on any X server) and an Accessibility element. Called on the thread pool.
class StandInWindows
{
public:
    // Frames step 20 pt to the right, so the windows differ in place as well as in title. The list
    // is filled here and not changed afterwards.
    explicit StandInWindows(int count)
    {
        for (int i = 0; i < count; ++i) {
            DockPreviewWindow window;
            window.id = i;
            window.title = QStringLiteral("Window %1").arg(i + 1);
            window.window =
                ShareableWindow{quint32(0x7fff00 + i), 0, window.title, QRectF(40 + 20 * i, 40, 400, 300), 0, true};
            // A default element that refers to no app. It is what makes the raise fail in the card
            // click test.
            window.element = AXUIElement();
            m_windows.append(window);
        }
    }

    // The returned function holds a plain pointer to this object, so the object has to outlive
    // every listing that may still run. It records each process asked for before it answers, which
    // lets a test count the listings.
    DockHoverPreviews::WindowLister lister()
    {
        return [this](qint32 processIdentifier, const std::function<bool()>&) -> Result<QList<DockPreviewWindow>> {
            const QMutexLocker lock(&m_mutex);
            m_listed.append(processIdentifier);
            return m_windows;
        };
    }
    QList<qint64> listed()
    {
        // The lister appends on a pool thread while the test reads on its own, so both sides take
        // the lock and the caller gets a copy.
        const QMutexLocker lock(&m_mutex);
        return m_listed;
    }

private:
    QMutex m_mutex;
    QList<DockPreviewWindow> m_windows;
    QList<qint64> m_listed;
};

} // namespace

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

    // QtTest calls init() and cleanup() around each test and each data row, so what one of them
    // revokes or rewrites does not reach the next.
    void init();
    void cleanup();
    void restingOnATileOpensOneGalleryAfterTheDwell();
    void anotherTileEndsTheHoverAndStartsAFreshDwell();
    void aTileOfNoRunningAppSaysSoOncePerHover();
    void aLostTileIsKeptForTheGraceTime();
    void leavingTheBandEndsTheHover();
    void aMouseButtonEndsTheHover();
    void aLostPermissionEndsTheHoverAtTheNextRefresh_data();
    void aLostPermissionEndsTheHoverAtTheNextRefresh();
    void aNewDockEdgeEndsTheHover();
    void clickingACardEndsTheHoverAndSaysWhenItsWindowStaysBehind();

private:
    // Waits for one tick of the engine's timer at the given time.
    void tickAt(DockHoverPreviews& engine, double time);
    void turnOn(DockHoverPreviews& engine);

    std::unique_ptr<TestRoot> m_root;
    std::shared_ptr<StandInWindows> m_windows;
    // The engine's time in seconds. It moves when tickAt() sets it, however long the test really
    // takes.
    double m_now = 100;
    // What the Accessibility probe answers; read on the thread pool.
    std::shared_ptr<std::atomic_bool> m_readable = std::make_shared<std::atomic_bool>(true);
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
    // Checked in both directions, so two statuses may not share a text: the way back would then
    // give the wrong one for at least one row.
    QCOMPARE(DockHoverPreviews::status(text), std::optional<Status>(status));
}

void TestDockHoverPreviews::unknownTextIsNoStatus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << QString();
    // The real text has the curly apostrophe U+2019. The match is exact, so look-alike characters
    // give no status.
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
    // The timer comes with setEnabled(true); an engine that was not turned on samples nothing.
    QVERIFY(!engine.samplingTimer());
    QVERIFY(engine.findChildren<QTimer*>().isEmpty());
}

void TestDockHoverPreviews::turningOnStartsOneSamplingTimer()
{
    DockHoverPreviews engine;
    engine.setEnabled(true);
    const QTimer* timer = engine.samplingTimer();
    QVERIFY(timer);
    // Turning on twice must keep the first timer. A second one would sample twice as often, and
    // turning off might leave one of them running.
    engine.setEnabled(true);
    QCOMPARE(engine.samplingTimer(), timer);
    QCOMPARE(engine.findChildren<QTimer*>().size(), 1);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    // Eight samples a second, which is also the step by which real dwell times can run over.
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
    // Turning off an engine that was not on has to be harmless and silent.
    engine.setEnabled(false);
    QVERIFY(!engine.samplingTimer());
    engine.setEnabled(true);
    engine.setEnabled(false);
    QVERIFY(!engine.samplingTimer());
    // No event loop has run since the timer was turned off, so it must already be gone from the
    // engine's children and not merely be due for deletion.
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
    // The spy watches the timer, not the engine, and is read right after the delete: the timer has
    // to go together with its owner.
    QSignalSpy gone(engine->samplingTimer(), &QObject::destroyed);
    delete engine;
    QCOMPARE(gone.count(), 1);
}

void TestDockHoverPreviews::init()
{
    // Comes first, since the helpers below write their files through this root.
    m_root = std::make_unique<TestRoot>();
    m_now = 100;
    m_readable->store(true);
    AccessibilityTrust::write(*m_root, true);
    m_root->writePlist(ScreenCaptureAccess::path(), QVariantMap{{QStringLiteral("granted"), true}});
    StandInDockTree::runDock(*m_root, dockPID);
    StandInDockTree::write(*m_root, dockTree());
    QVERIFY(Screens::write({{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}}));
    // This test's own process stands for Notes: a bundle without an executable runs while its process exists.
    Application notes;
    notes.bundleIdentifier = QStringLiteral("test.notes");
    notes.bundlePath = QStringLiteral("/Applications/Notes.app");
    notes.localizedName = QStringLiteral("Notes");
    // A process identifier that surely exists while the test runs. Calculator is left out of the
    // list, so its tile belongs to no running app.
    notes.processIdentifier = QCoreApplication::applicationPid();
    QVERIFY(RunningApplications::write({notes}));
    m_windows = std::make_shared<StandInWindows>(2);
    // Tests start with the pointer resting on Notes, at (240, 566).
    QCursor::setPos(notesTile.center().toPoint());
}

void TestDockHoverPreviews::cleanup()
{
    m_root.reset();
}

void TestDockHoverPreviews::turnOn(DockHoverPreviews& engine)
{
    engine.setClock([this] { return m_now; });
    // Captures the shared flag and not this, so a probe still running on the pool keeps the flag
    // alive by itself.
    engine.setAccessibilityProbe([readable = m_readable] { return readable->load(); });
    engine.setWindowLister(m_windows->lister());
    engine.setEnabled(true);
    QTRY_VERIFY(engine.hasPermissions());
}

// The engine must be on, or there is no timer to watch. The time is set before the wait, so the
// awaited tick already sees it. A failed wait returns from this helper alone, and the calling test
// goes on to its own checks.
void TestDockHoverPreviews::tickAt(DockHoverPreviews& engine, double time)
{
    m_now = time;
    QSignalSpy ticks(engine.samplingTimer(), &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
}

void TestDockHoverPreviews::restingOnATileOpensOneGalleryAfterTheDwell()
{
    DockHoverPreviews engine;
    QSignalSpy captures(&engine, &DockHoverPreviews::captureStarted);
    turnOn(engine);
    tickAt(engine, 100);
    QCOMPARE(engine.hoveredTile(),
             std::optional(DockHoverTile::Identity::url(QUrl(u"file:///Applications/Notes.app"_qs))));
    // Moving about the same tile during the dwell does not start it again.
    QCursor::setPos(QPoint(215, 590));
    tickAt(engine, 100.2);
    QCursor::setPos(notesTile.center().toPoint());
    tickAt(engine, 100.4);
    QCOMPARE(captures.count(), 0);
    // The dwell is 0.45 s: 100.4 was too early, and 100.45 starts the capture.
    tickAt(engine, 100.45);
    QCOMPARE(captures.count(), 1);
    QCOMPARE(captures.first().first().value<Application>().localizedName, std::optional<QString>(u"Notes"_qs));
    // The windows are listed on the thread pool, so the status follows the capture signal some
    // time later.
    QTRY_COMPARE(engine.status(), Status::showing);
    QVERIFY(engine.previewPanel() && engine.previewPanel()->isVisible());
    QCOMPARE(engine.gallery()->title(), u"Notes"_qs);
    QCOMPARE(engine.gallery()->windows().size(), 2);
    // Each visible card's capture starts; these windows cannot be captured, so the cards say so.
    QTRY_VERIFY(engine.gallery()->thumbnail(0)->unavailable() && engine.gallery()->thumbnail(1)->unavailable());

    // Resting on, or moving about the same tile, starts nothing more.
    tickAt(engine, 101.5);
    QCursor::setPos(QPoint(220, 560));
    tickAt(engine, 102);
    tickAt(engine, 103);
    QCOMPARE(captures.count(), 1);
    // One entry means one listing for the whole hover, asked for the process behind Notes.
    QCOMPARE(m_windows->listed(), QList<qint64>{QCoreApplication::applicationPid()});
}

void TestDockHoverPreviews::anotherTileEndsTheHoverAndStartsAFreshDwell()
{
    DockHoverPreviews engine;
    QSignalSpy captures(&engine, &DockHoverPreviews::captureStarted);
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    QCursor::setPos(calculatorTile.center().toPoint());
    // One tick on the other tile is enough to close the panel, and the new dwell counts from
    // 100.6, not from the start of the old hover.
    tickAt(engine, 100.6);
    QVERIFY(!engine.previewPanel());
    QCOMPARE(engine.status(), Status::ready);
    QCOMPARE(engine.hoveredTile(), std::optional(DockHoverTile::Identity::title(u"Calculator"_qs)));
    // 0.4 s into the new dwell, so nothing is reported yet; 101.05 completes the 0.45 s.
    tickAt(engine, 101.0);
    QCOMPARE(engine.status(), Status::ready);
    tickAt(engine, 101.05);
    QCOMPARE(engine.status(), Status::noApplication);
}

void TestDockHoverPreviews::aTileOfNoRunningAppSaysSoOncePerHover()
{
    QVERIFY(RunningApplications::write({}));
    DockHoverPreviews engine;
    QSignalSpy statuses(&engine, &DockHoverPreviews::statusChanged);
    turnOn(engine);
    tickAt(engine, 100);
    // The dwell is over by this tick. The later ones find the same tile and must not announce the
    // status again, hence a single change.
    tickAt(engine, 100.5);
    tickAt(engine, 101);
    tickAt(engine, 102);
    QCOMPARE(engine.status(), Status::noApplication);
    QCOMPARE(statuses.count(), 1);
    // Without an app there is no process whose windows could be listed.
    QVERIFY(m_windows->listed().isEmpty());
}

void TestDockHoverPreviews::aLostTileIsKeptForTheGraceTime()
{
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    // The Dock stops listing its tiles; the pointer has not moved since the capture: the gallery stays.
    StandInDockTree::write(*m_root, dockTree(false));
    tickAt(engine, 101);
    // Four seconds is far beyond the grace time, so it is the unmoved pointer that holds the
    // gallery here.
    tickAt(engine, 105);
    QCOMPARE(engine.status(), Status::showing);
    // Moved within 3 pt of the tile's frame: kept for 0.45 s more.
    QCursor::setPos(QPoint(int(notesTile.right()) + 2, int(notesTile.center().y())));
    // The grace time counts from this tick, the first to see the moved pointer, and not from when
    // the tile was last listed: 106.4 is within it, 106.45 ends it.
    tickAt(engine, 106);
    tickAt(engine, 106.4);
    QCOMPARE(engine.status(), Status::showing);
    tickAt(engine, 106.45);
    QCOMPARE(engine.status(), Status::ready);
    QVERIFY(!engine.previewPanel());
}

void TestDockHoverPreviews::leavingTheBandEndsTheHover()
{
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    // 500 pt above the bottom edge, well out of the band. There is no grace time here: the next
    // tick ends the hover.
    QCursor::setPos(QPoint(100, 100));
    tickAt(engine, 100.6);
    QCOMPARE(engine.status(), Status::ready);
    QVERIFY(!engine.hoveredTile());
}

void TestDockHoverPreviews::aMouseButtonEndsTheHover()
{
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    // A window of the test's own takes the press, so that Qt reports a button as held without any
    // click on the gallery.
    QWidget other;
    other.resize(50, 50);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(&other, Qt::LeftButton);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
    tickAt(engine, 100.6);
    // The button has to stay down during the tick. It is released before the checks, so a failing
    // one does not leave it held for later tests.
    QTest::mouseRelease(&other, Qt::LeftButton);
    QCOMPARE(engine.status(), Status::ready);
    QVERIFY(!engine.previewPanel());
}

void TestDockHoverPreviews::aLostPermissionEndsTheHoverAtTheNextRefresh_data()
{
    QTest::addColumn<bool>("screenRecording"); // which permission is taken away
    QTest::addRow("Screen Recording revoked") << true;
    QTest::addRow("the Dock no longer readable") << false;
}

void TestDockHoverPreviews::aLostPermissionEndsTheHoverAtTheNextRefresh()
{
    QFETCH(bool, screenRecording);
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    if (screenRecording)
        m_root->writePlist(ScreenCaptureAccess::path(), QVariantMap{{QStringLiteral("granted"), false}});
    else
        m_readable->store(false);
    // One second after the engine was turned on, no refresh is due, so the hover lives on with the
    // old answer.
    tickAt(engine, 101);
    QCOMPARE(engine.status(), Status::showing);
    // The refresh 2 s after the last one asks again; the probe's answer may take a tick to arrive.
    tickAt(engine, 102.1);
    QTRY_VERIFY(!engine.hasPermissions());
    // The two permissions are kept apart: losing one leaves the other granted, yet
    // hasPermissions() needs both.
    QCOMPARE(engine.hasScreenRecording(), !screenRecording);
    QTRY_COMPARE(engine.status(), Status::ready);
    QVERIFY(!engine.previewPanel());
}

void TestDockHoverPreviews::aNewDockEdgeEndsTheHover()
{
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    m_root->writePreferences(QStringLiteral("com.apple.dock"),
                             {{QStringLiteral("orientation"), QStringLiteral("left")}});
    // 2.6 s after turning on, time enough for the new edge to be read. The pointer at x 240 is
    // also beyond the 192 pt reach of the left edge.
    tickAt(engine, 102.6);
    QCOMPARE(engine.dockEdge(), DockEdge::left);
    QVERIFY(!engine.previewPanel());
}

void TestDockHoverPreviews::clickingACardEndsTheHoverAndSaysWhenItsWindowStaysBehind()
{
    DockHoverPreviews engine;
    turnOn(engine);
    tickAt(engine, 100);
    tickAt(engine, 100.5);
    QTRY_COMPARE(engine.status(), Status::showing);
    const QList<QAbstractButton*> cards =
        engine.previewPanel()->findChildren<QAbstractButton*>(QStringLiteral("windowCard"));
    QCOMPARE(cards.size(), 2);
    QTest::mouseClick(cards.at(1), Qt::LeftButton);
    // The hover ends with the click itself, without waiting to learn whether the window came
    // forward. The status therefore goes to ready first and to focusFailed later.
    QVERIFY(!engine.previewPanel());
    QVERIFY(!engine.hoveredTile());
    QCOMPARE(engine.status(), Status::ready);
    // The window's element belongs to no app that answers: the raise fails.
    QTRY_COMPARE_WITH_TIMEOUT(engine.status(), Status::focusFailed, 3000);
}

// Needs the full application object, because the gallery and the window that takes the mouse press
// are widgets.
QTEST_MAIN(TestDockHoverPreviews)
#include "tst_DockHoverPreviews.moc"
