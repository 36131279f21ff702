#include "extras/DockWindowListing.h"
#include "support/AccessibilityTrust.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

class TestDockWindowListing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheAppsWindowsOnTheMainThread();
    void cancelledListingAnswersNothing();
    void withoutScreenRecordingTheListingFails();
};

void TestDockWindowListing::listsTheAppsWindowsOnTheMainThread()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Front"), 0xd02020, QRect(300, 20, 300, 200)},
                               {QStringLiteral("Back"), 0x20a020, QRect(10, 20, 200, 200)}});
    QVERIFY(windows.isReady());

    DockWindowListing listing(windows.processIdentifier());
    QSignalSpy listed(&listing, &DockWindowListing::listed);
    listing.start();
    QVERIFY(listed.wait(5000));
    const auto found = listed.first().first().value<QList<DockPreviewWindow>>();
    QCOMPARE(found.size(), 2);
    // Mapped last, the second window lies on top.
    QCOMPARE(found.at(0).title, QStringLiteral("Back"));
    QCOMPARE(found.at(1).title, QStringLiteral("Front"));
}

void TestDockWindowListing::cancelledListingAnswersNothing()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());

    DockWindowListing listing(windows.processIdentifier());
    QSignalSpy listed(&listing, &DockWindowListing::listed);
    QSignalSpy failed(&listing, &DockWindowListing::failed);
    listing.start();
    listing.cancel();
    QVERIFY(!listed.wait(1000));
    QCOMPARE(failed.size(), 0);
}

void TestDockWindowListing::withoutScreenRecordingTheListingFails()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    AccessibilityTrust::write(root, true);
    const TestWindows windows({{QStringLiteral("Only"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());

    DockWindowListing listing(windows.processIdentifier());
    QSignalSpy listed(&listing, &DockWindowListing::listed);
    QSignalSpy failed(&listing, &DockWindowListing::failed);
    listing.start();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<FileError>().code, FileError::Code::NoPermission);
    QVERIFY(!listed.wait(300));
}

QTEST_GUILESS_MAIN(TestDockWindowListing)
#include "tst_DockWindowListing.moc"
