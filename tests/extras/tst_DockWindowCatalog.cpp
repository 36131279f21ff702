/*
 * Checks how captures, a stacking order and Accessibility windows are merged into one list of
 * preview windows for a process. Made-up captures, owned by a process without windows, test
 * filtering, ranking and cancellation without an X server. The other listing tests map real
 * windows on a virtual server and feed the output of ShareableContent and WindowList into
 * DockWindowCatalog::windows(). Accessibility trust is written before each listing, and screen
 * recording is granted wherever real captures are requested.
 */
#include "extras/DockWindowCatalog.h"
#include "platform/ShareableContent.h"
#include "platform/WindowList.h"
#include "platform/WindowServer.h"
#include "support/AccessibilityTrust.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QTest>

namespace {

// A process that owns no window on any X server, for captures that no Accessibility window can match.
constexpr qint32 otherProcess = 999999;

// Builds a capture that passes the filters by default: on screen and, at 200 by 100, above the
// minimum size. Rows then spoil one property at a time. A null title gives no title at all, which
// is distinct from the empty string that "" gives.
ShareableWindow capture(quint32 id, const char* title, QRectF frame = QRectF(0, 0, 200, 100))
{
    ShareableWindow window;
    window.windowID = id;
    window.owningProcessID = otherProcess;
    window.title = title ? std::optional<QString>(QString::fromUtf8(title)) : std::nullopt;
    window.frame = frame;
    window.onScreen = true;
    return window;
}

QStringList names(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Reduces a listing to its titles in order, so that a single comparison checks both which windows
// are present and how they are ranked.
QStringList titles(const QList<DockPreviewWindow>& windows)
{
    QStringList list;
    for (const DockPreviewWindow& window : windows)
        list.append(window.title);
    return list;
}

} // namespace

class TestDockWindowCatalog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capturesAloneAreOrderedAndFiltered_data();
    void capturesAloneAreOrderedAndFiltered();
    void titleFallsBackToTheCaptureThenUntitled();

    void listsAProcesssWindowsInStackingOrder();
    void minimizedAndTooSmallWindowsFollowWithoutCaptureSource();
    void windowManagersListsDecideWindowsAndOrder();
    void cancelledListingIsEmpty();
};

// The ordering holds window numbers from front to back. The captures are mostly given in another
// order, so that a list merely passed through would not match.
void TestDockWindowCatalog::capturesAloneAreOrderedAndFiltered_data()
{
    QTest::addColumn<QList<ShareableWindow>>("captures");
    QTest::addColumn<QList<quint32>>("ordering");
    QTest::addColumn<QStringList>("expected");

    const QList<ShareableWindow> three{capture(1, "one"), capture(2, "two"), capture(3, "three")};
    QTest::addRow("captures follow the stacking order, frontmost first")
        << three << QList<quint32>{3, 1, 2} << names({"three", "one", "two"});
    // Window 2 stands at positions 0, 2 and 4, window 3 at 1 and window 1 at 3. Ranking by first
    // position gives 2, 3, 1, whereas ranking by last position would put window 2 at the end.
    QTest::addRow("a number listed twice ranks by its first position")
        << three << QList<quint32>{2, 3, 2, 1, 2} << names({"two", "three", "one"});
    // Windows 1 and 3 have no rank and tie, so the sort must keep their input order. Those that
    // are listed, 4 and 2, go ahead of them.
    QTest::addRow("captures missing from the ordering come last in the order given")
        << QList<ShareableWindow>{capture(1, "one"), capture(2, "two"), capture(3, "three"), capture(4, "four")}
        << QList<quint32>{4, 2} << names({"four", "two", "one", "three"});

    // Each of these three fails exactly one condition: the owner, the layer or being on screen.
    // All of them appear in the ordering, so being ranked does not save a capture from the filter.
    ShareableWindow otherApp = capture(5, "other app");
    otherApp.owningProcessID = otherProcess + 1;
    ShareableWindow layered = capture(6, "menu");
    layered.windowLayer = 20;
    ShareableWindow hidden = capture(7, "hidden");
    hidden.onScreen = false;
    QTest::addRow("other apps, other layers and off-screen windows are left out")
        << QList<ShareableWindow>{otherApp, layered, hidden, capture(8, "kept")} << QList<quint32>{5, 6, 7, 8}
        << names({"kept"});
    // The limits are inclusive: 48 by 36 is kept. The other two captures each miss one limit by
    // 0.1 while the other side is ample, so both sides are tested separately.
    QTest::addRow("a capture narrower than 48 or lower than 36 points is left out")
        << QList<ShareableWindow>{capture(1, "narrow", QRectF(0, 0, 47.9, 200)),
                                  capture(2, "low", QRectF(0, 0, 200, 35.9)),
                                  capture(3, "smallest kept", QRectF(0, 0, 48, 36))}
        << QList<quint32>{1, 2, 3} << names({"smallest kept"});
    // A missing title and an empty one are treated alike. The captures are large enough and
    // ranked, so the title is the only ground for dropping them.
    QTest::addRow("an untitled capture that no window matches is dropped")
        << QList<ShareableWindow>{capture(1, nullptr), capture(2, ""), capture(3, "titled")} << QList<quint32>{1, 2, 3}
        << names({"titled"});
}

void TestDockWindowCatalog::capturesAloneAreOrderedAndFiltered()
{
    QFETCH(QList<ShareableWindow>, captures);
    QFETCH(QList<quint32>, ordering);
    QFETCH(QStringList, expected);
    TestRoot root;
    AccessibilityTrust::write(root, true);

    // No Accessibility window belongs to this process, so the entries can come from the captures
    // alone.
    const QList<DockPreviewWindow> windows = DockWindowCatalog::windows(otherProcess, captures, ordering);

    QCOMPARE(titles(windows), expected);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The id is the position in the finished list, not the window number: in the first row
        // window 3 comes out with id 0. It therefore runs without gaps even when captures were
        // filtered out.
        QCOMPARE(windows.at(i).id, i);
        QVERIFY(windows.at(i).window);
        // With no Accessibility match an entry has a capture source but no element, and it cannot
        // count as minimized or have tabs.
        QVERIFY(!windows.at(i).element);
        QVERIFY(!windows.at(i).minimized);
        QVERIFY(windows.at(i).tabs.isEmpty());
    }
}

// The first argument wins over the capture's title, and the fixed text comes last. An empty string
// counts as missing just as nullopt does, which the second and third calls show for either
// argument.
void TestDockWindowCatalog::titleFallsBackToTheCaptureThenUntitled()
{
    QCOMPARE(DockWindowCatalog::title(QStringLiteral("Mail"), QStringLiteral("Inbox")), QStringLiteral("Mail"));
    QCOMPARE(DockWindowCatalog::title(QString(), QStringLiteral("Inbox")), QStringLiteral("Inbox"));
    QCOMPARE(DockWindowCatalog::title(std::nullopt, QString()), QStringLiteral("Untitled Window"));
}

void TestDockWindowCatalog::listsAProcesssWindowsInStackingOrder()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Red"), 0xd02020, QRect(10, 20, 300, 200)},
                               {QStringLiteral("Green"), 0x20a020, QRect(400, 20, 320, 210)},
                               {QStringLiteral("Blue"), 0x2020d0, QRect(10, 300, 340, 220)}});
    QVERIFY(windows.isReady());
    // A second set of windows on the same server plays another app. Its window must stay out of
    // the listing made for the first set's process.
    const TestWindows otherApp({{QStringLiteral("Other"), 0x808080, QRect(800, 400, 200, 200)}});
    QVERIFY(otherApp.isReady());
    // Red goes to the top; the others stay in the order they were mapped.
    QVERIFY(WindowServer::raise(windows.ids().at(0)));

    // Captures and window numbers are both read after the raise, since a snapshot taken earlier
    // would still have Red at the bottom.
    const Result<QList<ShareableWindow>> captures = ShareableContent::current(true, true);
    QVERIFY(captures);
    const QList<DockPreviewWindow> listed =
        DockWindowCatalog::windows(windows.processIdentifier(), *captures, WindowList::onScreenWindowNumbers());

    // Mapping Red, Green, Blue leaves Blue on top and Red lowest. Raising Red then gives Red,
    // Blue, Green from front to back.
    QCOMPARE(titles(listed), names({"Red", "Blue", "Green"}));
    const QList<QRectF> frames{QRectF(10, 20, 300, 200), QRectF(10, 300, 340, 220), QRectF(400, 20, 320, 210)};
    // Window indices 0, 2, 1, matching the expected order rather than the order of creation.
    const QList<quint32> ids{windows.ids().at(0), windows.ids().at(2), windows.ids().at(1)};
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const DockPreviewWindow& window = listed.at(i);
        QCOMPARE(window.id, i);
        QVERIFY(window.window);
        QCOMPARE(window.window->windowID, ids.at(i));
        QCOMPARE(window.window->frame, frames.at(i));
        QVERIFY(window.element);
        // The capture and the element of an entry must refer to the same window. The three windows
        // differ in size and place, so a wrong pairing would also show in the frames compared
        // above.
        QCOMPARE(window.element->windowNumber(), ids.at(i));
        QVERIFY(!window.minimized);
    }
}

void TestDockWindowCatalog::minimizedAndTooSmallWindowsFollowWithoutCaptureSource()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    // Narrow is 47 wide, one below the minimum of 48 for a capture. The object isn't const because
    // one of its windows is unmapped below.
    TestWindows windows({{QStringLiteral("Minimized"), 0xd02020, QRect(10, 20, 300, 200)},
                         {QStringLiteral("Narrow"), 0x20a020, QRect(400, 20, 47, 200)},
                         {QStringLiteral("Shown"), 0x2020d0, QRect(10, 300, 340, 220)}});
    QVERIFY(windows.isReady());
    // Unmapping is how this test minimizes a window. It happens before the snapshots, so the
    // captures already reflect it.
    QVERIFY(windows.setMapped(0, false));

    const Result<QList<ShareableWindow>> captures = ShareableContent::current(true, true);
    QVERIFY(captures);
    const QList<DockPreviewWindow> listed =
        DockWindowCatalog::windows(windows.processIdentifier(), *captures, WindowList::onScreenWindowNumbers());

    // The windows on screen come first from front to back, with Shown above Narrow because it was
    // mapped later. The minimized one follows them.
    QCOMPARE(titles(listed), names({"Shown", "Narrow", "Minimized"}));
    QVERIFY(listed.at(0).window);
    QVERIFY(!listed.at(0).minimized);
    // The narrow window is on screen but too small to capture: listed from Accessibility alone.
    QVERIFY(!listed.at(1).window);
    QVERIFY(listed.at(1).element);
    QVERIFY(!listed.at(1).minimized);
    // A minimized window remains listed through its Accessibility element, without a capture to
    // draw a picture from.
    QVERIFY(!listed.at(2).window);
    QVERIFY(listed.at(2).element);
    QVERIFY(listed.at(2).minimized);
}

void TestDockWindowCatalog::windowManagersListsDecideWindowsAndOrder()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    TestWindows windows({{QStringLiteral("One"), 0xd02020, QRect(10, 20, 300, 200)},
                         {QStringLiteral("Two"), 0x20a020, QRect(400, 20, 320, 210)},
                         {QStringLiteral("Three"), 0x2020d0, QRect(10, 300, 340, 220)}});
    QVERIFY(windows.isReady());
    // The window manager manages Three and One only and stacks One on top, whatever the server's own order; Two,
    // though mapped and carrying the app's process id, is not its client.
    QVERIFY(windows.manage({2, 0}));

    const Result<QList<ShareableWindow>> captures = ShareableContent::current(true, true);
    QVERIFY(captures);
    // Two has to be absent from the captures already, so the listing below doesn't depend on the
    // catalog alone to leave it out.
    for (const ShareableWindow& window : *captures)
        QVERIFY(window.windowID != windows.ids().at(1));
    // The numbers run from front to back, the reverse of the bottom-to-top indices given to
    // manage(). By mapping order alone Three would be in front, so One coming first shows that the
    // window manager's list decides.
    QCOMPARE(WindowList::onScreenWindowNumbers(), (QList<quint32>{windows.ids().at(0), windows.ids().at(2)}));
    const QList<DockPreviewWindow> listed =
        DockWindowCatalog::windows(windows.processIdentifier(), *captures, WindowList::onScreenWindowNumbers());
    QCOMPARE(titles(listed), names({"One", "Three"}));
    QCOMPARE(WindowServer::activeWindow(), windows.ids().at(0));
}

// The callback reports cancellation from its first call. Both captures are titled, large enough
// and ranked, so they would otherwise be listed, and the empty result must come from the
// cancellation.
void TestDockWindowCatalog::cancelledListingIsEmpty()
{
    TestRoot root;
    AccessibilityTrust::write(root, true);
    const QList<DockPreviewWindow> windows =
        DockWindowCatalog::windows(otherProcess, {capture(1, "one"), capture(2, "two")}, {1, 2}, [] { return true; });
    QVERIFY(windows.isEmpty());
}

QTEST_GUILESS_MAIN(TestDockWindowCatalog)
#include "tst_DockWindowCatalog.moc"
