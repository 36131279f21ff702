/*
 * Runs single-window captures against a virtual X server and checks the stream size chosen, when
 * pictures arrive, their colour and opacity, and how a capture ends. Each test that needs a server
 * starts it first, then sets up a TestRoot, grants screen recording, maps plain coloured windows
 * and looks one up before handing it to a DockWindowCapture. Signal spies are attached before
 * start(), so an early signal is not missed. The locals are declared in dependency order, so on
 * leaving a test the capture is destroyed before the server it draws from.
 */
#include "extras/DockPreviewConfiguration.h"
#include "extras/DockWindowCapture.h"
#include "platform/PropertyList.h"
#include "platform/ShareableContent.h"
#include "platform/WindowStream.h"
#include "support/ScreenCapturePermission.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

// Finds a window by a linear search through the current listing. The result is empty both when the
// listing itself fails, as it does without screen recording, and when no entry has the number, so
// callers verify it before dereferencing.
std::optional<ShareableWindow> shareable(quint32 id)
{
    const Result<QList<ShareableWindow>> windows = ShareableContent::current(true, true);
    if (!windows)
        return std::nullopt;
    for (const ShareableWindow& window : *windows) {
        if (window.windowID == id)
            return window;
    }
    return std::nullopt;
}

// Masks off the alpha byte so that the result compares directly with a 0xRRGGBB window colour. The
// image must not be empty, as even pixel (0, 0) would then be out of range.
QRgb centre(const QImage& image)
{
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

// The pixels whose stored alpha byte is not 255 (QImage::pixel sets it for Format_RGB32, so the bytes are read).
qsizetype translucentPixels(const QImage& image)
{
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb holds only for images of 32 bits per pixel, which is why the
        // caller compares depth() with 32 first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        count += std::count_if(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; });
    }
    return count;
}

} // namespace

class TestDockWindowCapture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void configurationScalesToEvenSides_data();
    void configurationScalesToEvenSides();

    void streamsEachWindowsColour();
    void stallingStreamGivesAStillAfterTheWait_data();
    void stallingStreamGivesAStillAfterTheWait();
    void coveredWindowShowsItsOwnPicture();
    void stoppedCaptureShowsNoLateFrame();
    void closedWindowEndsTheStream();
    void withoutScreenRecordingTheCaptureFails();
};

// The rows fix one rule: scale by maximum over the longer side but never above 1, then round each
// side down to an even number of at least 2. For 700 by 1400 the factor is 560 / 1400 = 0.4,
// giving 280 by 560.
void TestDockWindowCapture::configurationScalesToEvenSides_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QSize>("expected");

    QTest::addRow("a window of 1120 by 700 streams at 560 by 350") << QSizeF(1120, 700) << 560.0 << QSize(560, 350);
    QTest::addRow("a small window is never scaled up") << QSizeF(301, 203) << 560.0 << QSize(300, 202);
    // Rounding down takes 3 to 2 but 1 to 0, so the lower limit of 2 has to be applied after the
    // rounding.
    QTest::addRow("a very small window gets 2 by 2") << QSizeF(3, 1) << 560.0 << QSize(2, 2);
    QTest::addRow("an odd side rounds down to even") << QSizeF(5, 7) << 560.0 << QSize(4, 6);
    QTest::addRow("a tall window scales by its height") << QSizeF(700, 1400) << 560.0 << QSize(280, 560);
    QTest::addRow("the peek's 1920 leaves a large window as it is") << QSizeF(1600, 900) << 1920.0 << QSize(1600, 900);
    // One infinite side is enough to bring both sides to 2: the finite height of 100 is not kept.
    QTest::addRow("a size that is not finite gets 2 by 2")
        << QSizeF(std::numeric_limits<double>::infinity(), 100) << 560.0 << QSize(2, 2);
    QTest::addRow("an empty size gets 2 by 2") << QSizeF(0, 0) << 560.0 << QSize(2, 2);
}

void TestDockWindowCapture::configurationScalesToEvenSides()
{
    QFETCH(QSizeF, size);
    QFETCH(double, maximum);
    QFETCH(QSize, expected);
    const StreamConfiguration configuration = dockPreviewConfiguration(size, maximum);
    QCOMPARE(QSize(configuration.width, configuration.height), expected);
    // Eight frames a second, 125 ms apart, whatever the size in the row. The waits in the tests
    // below are long enough to span several such intervals.
    QCOMPARE(configuration.minimumFrameInterval, 1.0 / 8.0);
    QCOMPARE(configuration.queueDepth, 3);
    QVERIFY(!configuration.showsCursor);
}

void TestDockWindowCapture::streamsEachWindowsColour()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    // Green is 600 by 350, just over the 560 limit, while Red fits within it. One test thus covers
    // both the unscaled and the scaled path.
    const TestWindows windows({{QStringLiteral("Red"), 0xd02020, QRect(10, 20, 300, 200)},
                               {QStringLiteral("Green"), 0x20a020, QRect(400, 20, 1120 / 2 + 40, 350)}});
    QVERIFY(windows.isReady());

    const QList<QRgb> colours{0xd02020, 0x20a020};
    // Green scales by 560 / 600, so its height becomes 350 * 560 / 600 = 326.67, which rounds down
    // to the even 326. Red keeps its own size.
    const QList<QSize> sizes{QSize(300, 200), QSize(560, 326)};
    for (int i = 0; i < 2; ++i) {
        const std::optional<ShareableWindow> window = shareable(windows.ids().at(i));
        QVERIFY(window);
        DockWindowCapture capture(*window);
        QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
        QElapsedTimer clock;
        clock.start();
        capture.start();
        QVERIFY(capture.isRunning());
        // Live frames come at up to 8 a second, well before the still would.
        QVERIFY(images.wait(2000));
        QVERIFY(clock.elapsed() < DockWindowCapture::stillDelayMilliseconds);
        // A second change has to follow the first, so the picture examined below comes from a
        // capture that kept delivering.
        QVERIFY(images.wait(2000));
        const QImage image = capture.image();
        QCOMPARE(image.size(), sizes.at(i));
        QCOMPARE(centre(image), colours.at(i));
        // The X server leaves the pad byte of its 32-bit pixels as it likes: the picture must be opaque anyway, at
        // the window's own size (the first) as well as scaled down.
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        // Has to precede translucentPixels(), which reads the raw bytes as 32-bit pixels. That
        // count is needed besides the two pixel() checks, because pixel() can report 255 whatever
        // the stored byte is.
        QCOMPARE(image.depth(), 32);
        QCOMPARE(translucentPixels(image), 0);
    }
}

// Each row names the status that the stream gives its frames and whether such frames count as live
// pictures. Only the started row expects a picture before the still is due.
void TestDockWindowCapture::stallingStreamGivesAStillAfterTheWait_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("live");

    QTest::addRow("frames that have just started are shown") << QStringLiteral("started") << true;
    QTest::addRow("idle frames are dropped") << QStringLiteral("idle") << false;
    QTest::addRow("blank frames are dropped") << QStringLiteral("blank") << false;
    QTest::addRow("suspended frames are dropped") << QStringLiteral("suspended") << false;
    QTest::addRow("stopped frames are dropped") << QStringLiteral("stopped") << false;
}

void TestDockWindowCapture::stallingStreamGivesAStillAfterTheWait()
{
    QFETCH(QString, status);
    QFETCH(bool, live);
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    // The status is in place before start(), so no frame can go out without it. The TestRoot must
    // exist by then, since the settings file is written through it.
    root.writeFile(WindowStream::settingsPath(),
                   PropertyList::toXml(QVariantMap{{QStringLiteral("frameStatus"), status}}).value());
    const TestWindows windows({{QStringLiteral("Blue"), 0x2020d0, QRect(30, 40, 240, 160)}});
    QVERIFY(windows.isReady());
    const std::optional<ShareableWindow> window = shareable(windows.ids().at(0));
    QVERIFY(window);

    DockWindowCapture capture(*window);
    QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
    QElapsedTimer clock;
    clock.start();
    capture.start();
    // A live frame and the still both arrive as imageChanged, so the signal alone doesn't tell
    // them apart. The time at which the first one comes does.
    QVERIFY(images.wait(2000));
    const qint64 first = clock.elapsed();
    if (live) {
        QVERIFY(first < DockWindowCapture::stillDelayMilliseconds);
    } else {
        QVERIFY(first >= DockWindowCapture::stillDelayMilliseconds);
        // The still is the only picture: the stream's frames never reach the card.
        QVERIFY(!images.wait(400));
        QCOMPARE(images.size(), 1);
    }
    // Both sources must give the same result: 240 by 160 lies below the scaling limit, so the size
    // is the window's own.
    QCOMPARE(capture.image().size(), QSize(240, 160));
    QCOMPARE(centre(capture.image()), QRgb(0x2020d0));
}

void TestDockWindowCapture::coveredWindowShowsItsOwnPicture()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    // The second window covers the first one wholly, and the first one reaches past the screen's right edge.
    const TestWindows windows({{QStringLiteral("Covered"), 0xd02020, QRect(1000, 100, 400, 200)},
                               {QStringLiteral("Cover"), 0x20a020, QRect(900, 50, 600, 400)}});
    QVERIFY(windows.isReady());
    const std::optional<ShareableWindow> window = shareable(windows.ids().at(0));
    QVERIFY(window);

    DockWindowCapture capture(*window);
    QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
    capture.start();
    QVERIFY(images.wait(2000));
    const QImage image = capture.image();
    QCOMPARE(image.size(), QSize(400, 200));
    // The centre of the covered window is at (1200, 200) on the screen, inside the cover's
    // rectangle. A picture cut from the screen would be green here.
    QCOMPARE(centre(image), QRgb(0xd02020));
    // The last column is at x = 1399, in the part beyond the screen's edge. Its being red shows
    // that the picture isn't clipped to the visible area.
    QCOMPARE(image.pixel(image.width() - 1, image.height() / 2) & 0xffffff, QRgb(0xd02020));
}

void TestDockWindowCapture::stoppedCaptureShowsNoLateFrame()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Red"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());
    const std::optional<ShareableWindow> window = shareable(windows.ids().at(0));
    QVERIFY(window);

    DockWindowCapture capture(*window);
    QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
    capture.start();
    QVERIFY(images.wait(2000));
    capture.stop();
    // Counted after stop() and before the event loop runs again. qWait() then processes events for
    // 600 ms, more than four frame intervals, so a frame already queued or still under way would
    // raise the count.
    const qsizetype shown = images.size();
    QTest::qWait(600);
    QCOMPARE(images.size(), shown);
    QVERIFY(!capture.isRunning());
}

void TestDockWindowCapture::closedWindowEndsTheStream()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    // Held by pointer so that the windows can be destroyed in the middle of the test while the
    // capture lives on. The list type is spelled out because make_unique cannot deduce it from
    // braces.
    auto windows = std::make_unique<TestWindows>(
        QList<TestWindows::Window>{{QStringLiteral("Red"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows->isReady());
    const std::optional<ShareableWindow> window = shareable(windows->ids().at(0));
    QVERIFY(window);

    DockWindowCapture capture(*window);
    QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
    QSignalSpy ended(&capture, &DockWindowCapture::streamEnded);
    capture.start();
    // A picture must have arrived before the window closes, otherwise the later !hasImage() would
    // hold without showing that the picture was dropped.
    QVERIFY(images.wait(2000));
    windows.reset();
    QVERIFY(ended.wait(3000));
    QVERIFY(!capture.hasImage());
    QVERIFY(!capture.isRunning());
}

void TestDockWindowCapture::withoutScreenRecordingTheCaptureFails()
{
    XvfbServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    TestRoot root;
    ScreenCapturePermission::write(root, true);
    const TestWindows windows({{QStringLiteral("Red"), 0xd02020, QRect(10, 20, 300, 200)}});
    QVERIFY(windows.isReady());
    // The lookup has to come before the permission is withdrawn, as the listing fails without it.
    // The capture then starts with a valid window, leaving the permission as the only reason to
    // fail.
    const std::optional<ShareableWindow> window = shareable(windows.ids().at(0));
    QVERIFY(window);
    ScreenCapturePermission::write(root, false);
    // Confirms that the withdrawal takes effect at once for new requests in this process.
    QVERIFY(!ShareableContent::current(true, true));

    DockWindowCapture capture(*window);
    QSignalSpy failed(&capture, &DockWindowCapture::failed);
    QSignalSpy images(&capture, &DockWindowCapture::imageChanged);
    capture.start();
    // No event loop runs between start() and this check, so the failure has to be emitted from
    // within start(), and exactly once.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<FileError>().code, FileError::Code::NoPermission);
    QCOMPARE(DockWindowCapture::errorDomain(failed.first().first().value<FileError>()),
             QStringLiteral("local.varnokit.screen-capture"));
    QVERIFY(!capture.isRunning());
    // A failed start must not lead to a picture later either, so events are processed for a while
    // longer.
    QVERIFY(!images.wait(600));
}

// Runs on a QCoreApplication, so the test program itself needs no display. The X server comes from
// the tests.
QTEST_GUILESS_MAIN(TestDockWindowCapture)
#include "tst_DockWindowCapture.moc"
