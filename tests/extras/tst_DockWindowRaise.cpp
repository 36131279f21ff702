/*
 * Raises windows of another process on a private X server and checks the answer, the stacking
 * order and which app is active. Before each test a fresh server, root and set of three windows
 * are built. A test takes its window from the catalog, opens it and waits for the raise's finished
 * signal. The cases that must fail also compare the stacking order before and after, since a false
 * answer alone would not show that nothing moved.
 */
#include "extras/DockPreviewWindow.h"
#include "extras/DockWindowCatalog.h"
#include "extras/DockWindowRaise.h"
#include "platform/ApplicationActivation.h"
#include "platform/ShareableContent.h"
#include "platform/WindowList.h"
#include "platform/WindowServer.h"
#include "support/AccessibilityTrust.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

RunningApplications::Application application(const TestWindows& windows)
{
    RunningApplications::Application app;
    app.localizedName = QStringLiteral("Painter");
    app.processIdentifier = windows.processIdentifier();
    return app;
}

// Joins the captures with the on-screen window numbers, the frontmost window first. A failed
// capture gives an empty list, so callers that need a window depend on the permissions written in
// init().
QList<DockPreviewWindow> catalog(const TestWindows& windows)
{
    const Result<QList<ShareableWindow>> captures = ShareableContent::current(true, true);
    if (!captures)
        return {};
    return DockWindowCatalog::windows(windows.processIdentifier(), *captures, WindowList::onScreenWindowNumbers());
}

// The raise's answer, once it has given one.
std::optional<bool> raise(const DockPreviewWindow& window, const RunningApplications::Application& app)
{
    QObject owner;
    DockWindowRaise* raising = window.open(app, std::nullopt, &owner);
    // The spy connects only after open() has returned, so this relies on finished being emitted
    // later, from the event loop. An earlier signal would be missed and end as std::nullopt after
    // 3 seconds.
    QSignalSpy finished(raising, &DockWindowRaise::finished);
    if (!finished.wait(3000))
        return std::nullopt;
    return finished.first().first().toBool();
}

} // namespace

class TestDockWindowRaise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void raisedWindowTopsTheStackingOrder();
    void minimizedWindowIsShownAndRaised();
    void windowWithoutElementIsNotRaised();
    void endedAppIsNotRaised();
    void cancelledRaiseAnswersFalse();

private:
    // Declared in the order they are built: the windows need the running server and come last.
    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<TestWindows> m_windows;
};

// The windows are mapped in list order, so Third ends on top and First at the bottom. Their
// rectangles overlap, each covering a corner of the one before.
void TestDockWindowRaise::init()
{
    m_server = std::make_unique<XvfbServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    m_root = std::make_unique<TestRoot>();
    AccessibilityTrust::write(*m_root, true);
    ScreenCapturePermission::write(*m_root, true);
    m_windows = std::make_unique<TestWindows>(
        QList<TestWindows::Window>{{QStringLiteral("First"), 0xd02020, QRect(10, 20, 300, 200)},
                                   {QStringLiteral("Second"), 0x20a020, QRect(200, 100, 300, 200)},
                                   {QStringLiteral("Third"), 0x2020d0, QRect(400, 180, 300, 200)}});
    QVERIFY(m_windows->isReady());
}

// Takes things down in reverse order, the windows while their server still runs. Resetting an
// empty pointer does nothing, so this also works after an init() that stopped halfway.
void TestDockWindowRaise::cleanup()
{
    m_windows.reset();
    m_root.reset();
    m_server.reset();
}

void TestDockWindowRaise::raisedWindowTopsTheStackingOrder()
{
    const QList<DockPreviewWindow> windows = catalog(*m_windows);
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows.last().title, QStringLiteral("First"));
    QVERIFY(!ApplicationActivation::isActive(m_windows->processIdentifier()));

    QCOMPARE(raise(windows.last(), application(*m_windows)), std::optional<bool>(true));

    // value(0) gives 0 for an empty list, so a missing window fails the comparison instead of
    // reading out of range.
    QCOMPARE(WindowList::onScreenWindowNumbers().value(0), m_windows->ids().at(0));
    QCOMPARE(WindowServer::activeWindow(), m_windows->ids().at(0));
    QVERIFY(ApplicationActivation::isActive(m_windows->processIdentifier()));
    // A second raise, with the app active already, lifts another window.
    QCOMPARE(raise(catalog(*m_windows).last(), application(*m_windows)), std::optional<bool>(true));
    // After the first raise the order is First, Third, Second, so the last entry of a fresh
    // catalog is Second, index 1 in ids().
    QCOMPARE(WindowList::onScreenWindowNumbers().value(0), m_windows->ids().at(1));
}

void TestDockWindowRaise::minimizedWindowIsShownAndRaised()
{
    // Unmapping Second takes it off the screen, yet the catalog still has to list it, after the
    // two windows that are visible.
    QVERIFY(m_windows->setMapped(1, false));
    const QList<DockPreviewWindow> windows = catalog(*m_windows);
    QCOMPARE(windows.size(), 3);
    QCOMPARE(windows.last().title, QStringLiteral("Second"));
    QVERIFY(windows.last().minimized);

    QCOMPARE(raise(windows.last(), application(*m_windows)), std::optional<bool>(true));

    QVERIFY(!WindowServer::isMinimized(m_windows->ids().at(1)));
    QCOMPARE(WindowList::onScreenWindowNumbers().value(0), m_windows->ids().at(1));
}

void TestDockWindowRaise::windowWithoutElementIsNotRaised()
{
    DockPreviewWindow window = catalog(*m_windows).last();
    // Only this copy loses its element; the window itself is still there and could be raised.
    window.element.reset();
    const QList<quint32> before = WindowList::onScreenWindowNumbers();

    QCOMPARE(raise(window, application(*m_windows)), std::optional<bool>(false));

    QCOMPARE(WindowList::onScreenWindowNumbers(), before);
    QVERIFY(!ApplicationActivation::isActive(m_windows->processIdentifier()));
}

void TestDockWindowRaise::endedAppIsNotRaised()
{
    const DockPreviewWindow window = catalog(*m_windows).last();
    RunningApplications::Application app = application(*m_windows);
    // Only the record says the app has ended. The process still runs, so the answer must come from
    // this flag.
    app.terminated = true;
    const QList<quint32> before = WindowList::onScreenWindowNumbers();

    QCOMPARE(raise(window, app), std::optional<bool>(false));

    QCOMPARE(WindowList::onScreenWindowNumbers(), before);
}

void TestDockWindowRaise::cancelledRaiseAnswersFalse()
{
    const DockPreviewWindow window = catalog(*m_windows).last();
    const QList<quint32> before = WindowList::onScreenWindowNumbers();
    QObject owner;
    DockWindowRaise* raising = window.open(application(*m_windows), std::nullopt, &owner);
    QSignalSpy finished(raising, &DockWindowRaise::finished);
    // No event has been processed since open(), so the cancel arrives before the raise could
    // finish. The wait below counts only signals that come after it starts, so the answer must be
    // delivered later, not from within cancel().
    raising->cancel();

    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(WindowList::onScreenWindowNumbers(), before);
}

QTEST_GUILESS_MAIN(TestDockWindowRaise)
#include "tst_DockWindowRaise.moc"
