#include "extras/DockGalleryCard.h"
#include "extras/DockGalleryCardButton.h"
#include "extras/DockGalleryView.h"
#include "extras/DockHoverPreviews.h"
#include "extras/DockWindowGallery.h"
#include "extras/DockWindowPeekPanel.h"
#include "extras/DockWindowPreviewPanel.h"
#include "extras/DockWindowThumbnail.h"
#include "platform/Pointer.h"
#include "platform/ScreenCaptureAccess.h"
#include "platform/WindowServer.h"
#include "support/AccessibilityTrust.h"
#include "support/Bundles.h"
#include "support/Screenshots.h"
#include "support/StandInDockTree.h"
#include "support/TestRoot.h"
#include "support/TestWindows.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTest>
#include <memory>

using Status = DockHoverPreviews::Status;

namespace {

constexpr qint32 dockPID = 4242;
// The shelf along the bottom of the 1280 × 800 X screen, and the test program's tile on it.
const QRectF shelf(400, 730, 480, 70);
const QRectF appTile(410, 736, 60, 60);
const QString bundle = QStringLiteral("/Applications/Test Windows.app");

// How near a colour is to another, channel by channel.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

void grantPermissions(const TestRoot& root)
{
    AccessibilityTrust::write(root, true);
    root.writePlist(ScreenCaptureAccess::path(), QVariantMap{{QStringLiteral("granted"), true}});
}

// The stand-in Dock lists the test program as one app tile, and the workspace lists the program as running.
bool listAsOneApp(const TestRoot& root, const TestWindows& windows)
{
    makeBundle(bundle, {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("test.windows")},
                        {QStringLiteral("CFBundleName"), QStringLiteral("Test Windows")}});
    QVariantMap tile = StandInDockTree::appTile(QStringLiteral("Test Windows"), appTile);
    tile.insert(QStringLiteral("AXURL"),
                QVariantMap{{QStringLiteral("kind"), QStringLiteral("url")},
                            {QStringLiteral("url"), QUrl::fromLocalFile(bundle).toString(QUrl::FullyEncoded)}});
    StandInDockTree::runDock(root, dockPID);
    StandInDockTree::write(root, StandInDockTree::dockWithTiles(shelf, {tile}));
    RunningApplications::Application app;
    app.bundleIdentifier = QStringLiteral("test.windows");
    app.bundlePath = bundle;
    app.localizedName = QStringLiteral("Test Windows");
    app.processIdentifier = windows.processIdentifier();
    return RunningApplications::write({app});
}

// Whether the engine, turned on, has read its permissions.
bool turnOn(DockHoverPreviews& engine)
{
    engine.setAccessibilityProbe([] { return true; });
    engine.setEnabled(true);
    return QTest::qWaitFor([&] { return engine.hasPermissions(); });
}

} // namespace

// The window previews on a private X server: two windows of the test program, listed in the stand-in Dock's tree as
// one app's tile. The test runs on Qt's xcb platform on that server, so the pointer is the server's.
class TestWindowPreviewsOnX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restingOnTheTileShowsLivePreviewsAndAClickRaisesTheWindow();
    void aButtonHeldOutsideTheProgramsWindowsEndsTheHover();
};

void TestWindowPreviewsOnX::restingOnTheTileShowsLivePreviewsAndAClickRaisesTheWindow()
{
    TestRoot root;
    grantPermissions(root);
    const QRgb red = qRgb(0xd0, 0x30, 0x30);
    const QRgb green = qRgb(0x30, 0xa0, 0x50);
    const QRgb blue = qRgb(0x30, 0x50, 0xd0);
    TestWindows windows({{QStringLiteral("Back window"), red, QRect(100, 100, 420, 300)},
                         {QStringLiteral("Front window"), green, QRect(300, 200, 420, 300)}});
    QVERIFY(windows.isReady());
    const quint32 back = windows.ids().at(0);
    const quint32 front = windows.ids().at(1);
    QVERIFY(WindowServer::raise(front));
    QTRY_COMPARE(WindowServer::stackingOrder().indexOf(front) < WindowServer::stackingOrder().indexOf(back), true);

    QVERIFY(listAsOneApp(root, windows));

    DockHoverPreviews engine;
    QVERIFY(turnOn(engine));
    QCursor::setPos(appTile.center().toPoint());
    QTRY_COMPARE(QCursor::pos(), appTile.center().toPoint());

    QTRY_COMPARE_WITH_TIMEOUT(engine.status(), Status::showing, 5000);
    DockWindowPreviewPanel* panel = engine.previewPanel();
    QVERIFY(panel && panel->isVisible());
    DockWindowGallery* gallery = engine.gallery();
    QCOMPARE(gallery->title(), QStringLiteral("Test Windows"));
    QCOMPARE(gallery->windows().size(), 2);
    // Frontmost first.
    QCOMPARE(gallery->windows().at(0).title, QStringLiteral("Front window"));
    QCOMPARE(gallery->windows().at(1).title, QStringLiteral("Back window"));
    // Two live previews, each the colour of its window.
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->thumbnail(0)->image().isNull() && !gallery->thumbnail(1)->image().isNull(),
                             5000);
    const QImage frontPicture = gallery->thumbnail(0)->image();
    const QImage backPicture = gallery->thumbnail(1)->image();
    QVERIFY(near(frontPicture.pixel(frontPicture.width() / 2, frontPicture.height() / 2), green));
    // The part of the back window that the front one does not cover.
    QVERIFY(near(backPicture.pixel(backPicture.width() / 5, backPicture.height() / 5), red));
    // The panel stands above the tile, beside it on the screen.
    QVERIFY(panel->geometry().bottom() < appTile.top());
    QVERIFY(Screenshots::save(panel->grab().toImage(), QStringLiteral("window-gallery-on-x")));

    // Resting on a card peeks at that window over its own place; leaving the card ends the peek.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(panel->galleryView()->cards().at(0)->button(), &enter);
    QVERIFY(!panel->peekPanel());
    QTRY_VERIFY(panel->peekPanel() && panel->peekPanel()->isVisible());
    QCOMPARE(panel->peekPanel()->geometry(), QRect(300, 200, 420, 300));
    const QImage peek = panel->peekPanel()->image();
    QVERIFY(near(peek.pixel(peek.width() / 2, peek.height() / 2), green));
    // The peek goes on live: the window painted anew shows in it.
    QVERIFY(windows.paint(1, blue));
    QTRY_VERIFY_WITH_TIMEOUT(near(panel->peekPanel()->image().pixel(peek.width() / 2, peek.height() / 2), blue), 3000);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel->galleryView()->cards().at(0)->button(), &leave);
    QVERIFY(!panel->peekPanel());

    // A click on the back window's card ends the hover and brings that window to the front.
    const QList<DockGalleryCard*> cards = panel->galleryView()->cards();
    QCOMPARE(cards.size(), 2);
    QTest::mouseClick(cards.at(1)->button(), Qt::LeftButton);
    QVERIFY(!engine.previewPanel());
    QTRY_COMPARE_WITH_TIMEOUT(WindowServer::stackingOrder().value(0), back, 3000);
    QCOMPARE(WindowServer::activeWindow(), back);
    QCOMPARE(engine.status(), Status::ready);
}

void TestWindowPreviewsOnX::aButtonHeldOutsideTheProgramsWindowsEndsTheHover()
{
    TestRoot root;
    grantPermissions(root);
    TestWindows windows({{QStringLiteral("Only window"), qRgb(0x30, 0xa0, 0x50), QRect(100, 100, 420, 300)}});
    QVERIFY(windows.isReady());
    QVERIFY(listAsOneApp(root, windows));
    DockHoverPreviews engine;
    QVERIFY(turnOn(engine));
    QCursor::setPos(appTile.center().toPoint());
    QTRY_COMPARE(QCursor::pos(), appTile.center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(engine.status(), Status::showing, 5000);
    QVERIFY(engine.previewPanel());

    // The button goes down on the server where the pointer rests, over the Dock's tile and no window of this program:
    // Qt is told nothing of it, the X server's pointer holds it.
    QVERIFY(windows.pressButton(1));
    // A test that fails does not leave the button down for the next one.
    auto release = qScopeGuard([&] { windows.releaseButton(1); });
    QTRY_COMPARE_WITH_TIMEOUT(engine.status(), Status::ready, 2000);
    QVERIFY(!engine.previewPanel());
    QVERIFY(!engine.hoveredTile());
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    QVERIFY(Pointer::anyButtonPressed());

    // Released, the pointer still resting on the tile shows the previews again.
    release.dismiss();
    QVERIFY(windows.releaseButton(1));
    QTRY_VERIFY(!Pointer::anyButtonPressed());
    QTRY_COMPARE_WITH_TIMEOUT(engine.status(), Status::showing, 5000);
    QVERIFY(engine.previewPanel());
}

int main(int argc, char** argv)
{
    // The server must run before the application connects to it.
    XvfbServer xvfb;
    if (!xvfb.isRunning()) {
        std::fprintf(stderr, "No private X server: %s\n", qPrintable(xvfb.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    TestWindowPreviewsOnX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowPreviewsOnX.moc"
