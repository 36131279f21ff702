/*
 * Runs the window listing against real windows on a private X server, once with the permissions
 * granted, once cancelled and once without Screen Recording. Each test starts the server first,
 * then writes the permissions into a fresh root, and only then opens the windows and asks for
 * their list. The locals are destroyed in reverse, so the windows go before the root and the
 * server.
 */
#include "extras/DockWindowListing.h"
#include "support/AccessibilityTrust.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QTest>

class TestDockWindowListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheAppsWindowsInStackingOrder();
    void cancelledListingGivesUpEmpty();
    void withoutScreenRecordingTheListingFails();
};

void TestDockWindowListing::listsTheAppsWindowsInStackingOrder()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    // The two rectangles do not overlap, so the expected order can only come from the stacking,
    // not from one window covering the other.
    const TestWindows windows({{QStringLiteral("Front"), 0xd02020, QRect(300, 20, 300, 200)},
                               {QStringLiteral("Back"), 0x20a020, QRect(10, 20, 200, 200)}});
    QVERIFY(windows.isReady());

    const Result<QList<DockPreviewWindow>> found =
        DockWindowListing::windows(windows.processIdentifier(), [] { return false; });
    QVERIFY(found);
    QCOMPARE(found->size(), 2);
    // Mapped last, the second window lies on top.
    QCOMPARE(found->at(0).title, QStringLiteral("Back"));
    QCOMPARE(found->at(1).title, QStringLiteral("Front"));
}

void TestDockWindowListing::cancelledListingGivesUpEmpty()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());

    const Result<QList<DockPreviewWindow>> found =
        DockWindowListing::windows(windows.processIdentifier(), [] { return true; });
    // Giving up is not an error: the result holds a value, and that value is an empty list. A
    // caller can't tell it from an app without windows by the result alone.
    QVERIFY(found);
    QVERIFY(found->isEmpty());
}

void TestDockWindowListing::withoutScreenRecordingTheListingFails()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    // Only Accessibility is written. That isolates the missing Screen Recording permission as the
    // cause of the NoPermission error.
    AccessibilityTrust::write(root, true);
    const TestWindows windows({{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());

    const Result<QList<DockPreviewWindow>> found =
        DockWindowListing::windows(windows.processIdentifier(), [] { return false; });
    QVERIFY(!found);
    QCOMPARE(found.error().code, FileError::Code::NoPermission);
}

QTEST_GUILESS_MAIN(TestDockWindowListing)
#include "tst_DockWindowListing.moc"
