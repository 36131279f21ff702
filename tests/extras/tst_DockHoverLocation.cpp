/*
 * Checks the geometry behind a Dock hover: whether the pointer is near enough to the Dock's screen
 * edge, where the preview panel goes, which strip joins icon and panel, and how frames pass
 * between the two coordinate spaces. The band test gets its location from at(); the later tests
 * build one by hand on the primary screen, so a failure there concerns placement and not
 * detection. AppKit's y grows upward from the primary screen's bottom and the other space's y
 * grows downward from its top, so the primary screen's height of 900 links the two.
 */
#include "extras/DockHoverLocation.h"

#include <QTest>

namespace {

// AppKit coordinates: a 1440 × 900 primary screen and a 1920 × 1080 one to its right.
const Screens::Screen primary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 900)};
// This screen's top lies at 1080, while the flip between the spaces uses the primary screen's 900,
// so rows on this screen show up a mix-up of the two heights.
const Screens::Screen second{QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080)};

} // namespace

class TestDockHoverLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs a test slot once per row added by the slot of the same name plus _data, so the
    // two names have to change together.
    void band_data();
    void band();
    void panelFrame_data();
    void panelFrame();
    void bridge_data();
    void bridge();
    void framesConvertBetweenTheTwoSpaces();
};

void TestDockHoverLocation::band_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<QPointF>("pointer"); // AppKit
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QRectF>("screen");

    QTest::addRow("192 pt above the bottom edge is inside")
        << DockEdge::bottom << QPointF(700, 192) << true << primary.frame;
    QTest::addRow("192.5 pt above the bottom edge is outside")
        << DockEdge::bottom << QPointF(700, 192.5) << false << QRectF();
    QTest::addRow("right at the left edge is inside") << DockEdge::left << QPointF(0, 450) << true << primary.frame;
    QTest::addRow("193 pt from the left edge is outside") << DockEdge::left << QPointF(193, 450) << false << QRectF();
    // 1440 − 1248 = 192, so the limit itself counts on this side too.
    QTest::addRow("192 pt from the right edge is inside")
        << DockEdge::right << QPointF(1248, 450) << true << primary.frame;
    QTest::addRow("the second screen measures from its own bottom")
        << DockEdge::bottom << QPointF(2000, 100) << true << second.frame;
    // The pointer is 3360 − 3300 = 60 pt from this screen's right edge. Its y of 1000 is above the
    // primary screen's top, so the flipped point has a negative y: 900 − 1000 = −100.
    QTest::addRow("the second screen's right edge is the Dock's when it is on the right")
        << DockEdge::right << QPointF(3300, 1000) << true << second.frame;
    QTest::addRow("the right edge is measured on the screen that holds the pointer")
        << DockEdge::right << QPointF(1400, 450) << true << primary.frame;
    QTest::addRow("a pointer on no screen") << DockEdge::bottom << QPointF(-20, 10) << false << QRectF();
}

void TestDockHoverLocation::band()
{
    QFETCH(DockEdge, edge);
    QFETCH(QPointF, pointer);
    QFETCH(bool, inside);
    QFETCH(QRectF, screen);
    const std::optional<DockHoverLocation> location = DockHoverLocation::at(edge, pointer, {primary, second});
    QCOMPARE(location.has_value(), inside);
    // Rows outside the band end here, which is why their screen column can stay an empty
    // rectangle.
    if (!location)
        return;
    QCOMPARE(location->edge, edge);
    QCOMPARE(location->screenFrame, screen);
    // Expected for both screens: the flip is tied to the primary screen, whichever one holds the
    // pointer.
    QCOMPARE(location->globalTop, 900.0);
    QCOMPARE(location->quartzPoint, QPointF(pointer.x(), 900 - pointer.y()));
}

void TestDockHoverLocation::panelFrame_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("icon");
    QTest::addColumn<QRectF>("expected");

    // x is the icon's centre less half the panel's width, 632 − 127 = 505; y is the icon's top
    // plus the gap, 68 + 26 = 94.
    QTest::addRow("centred 26 pt above an icon at the bottom")
        << DockEdge::bottom << QSizeF(254, 196) << QRectF(600, 4, 64, 64) << QRectF(505, 94, 254, 196);
    QTest::addRow("26 pt right of an icon at the left, centred on it")
        << DockEdge::left << QSizeF(254, 196) << QRectF(4, 400, 64, 64) << QRectF(94, 334, 254, 196);
    QTest::addRow("26 pt left of an icon at the right")
        << DockEdge::right << QSizeF(254, 196) << QRectF(1372, 400, 64, 64) << QRectF(1092, 334, 254, 196);
    // Centring would give x = 42 − 367 = −325, which is raised to the 8 pt margin.
    QTest::addRow("pushed back 8 pt from the screen's left edge")
        << DockEdge::bottom << QSizeF(734, 196) << QRectF(10, 4, 64, 64) << QRectF(8, 94, 734, 196);
    // Centring would give x = 1420 − 367 = 1053; the largest x that keeps the margin is 1440 − 8 −
    // 734 = 698.
    QTest::addRow("pushed back 8 pt from the screen's right edge")
        << DockEdge::bottom << QSizeF(734, 196) << QRectF(1400, 4, 40, 40) << QRectF(698, 70, 734, 196);
    // Centring would give y = 880 − 141 = 739; the largest y that keeps the margin is 900 − 8 −
    // 282 = 610.
    QTest::addRow("pushed down 8 pt below the screen's top")
        << DockEdge::left << QSizeF(254, 282) << QRectF(4, 860, 40, 40) << QRectF(70, 610, 254, 282);
    // Both margins cannot hold here: the right one would ask for x = 1440 − 8 − 1500 = −68. The
    // left one wins, so the panel runs off the right side.
    QTest::addRow("wider than the inset screen sticks to the left margin")
        << DockEdge::bottom << QSizeF(1500, 196) << QRectF(700, 4, 64, 64) << QRectF(8, 94, 1500, 196);
}

void TestDockHoverLocation::panelFrame()
{
    QFETCH(DockEdge, edge);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, icon);
    QFETCH(QRectF, expected);
    const DockHoverLocation location{edge, primary.frame, QPointF(), 900};
    QCOMPARE(location.panelFrame(size, icon), expected);
}

void TestDockHoverLocation::bridge_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addColumn<QRectF>("icon");
    QTest::addColumn<QRectF>("panel");
    QTest::addColumn<QRectF>("expected");

    // The strip runs from the icon's top, 68, to the panel's bottom, 94, and across the union of
    // both widths, here the panel's 505 to 759.
    QTest::addRow("bottom: the gap above the icon, as wide as both")
        << DockEdge::bottom << QRectF(600, 4, 64, 64) << QRectF(505, 94, 254, 196) << QRectF(505, 68, 254, 26);
    QTest::addRow("left: the gap right of the icon, as tall as both")
        << DockEdge::left << QRectF(4, 400, 64, 64) << QRectF(94, 334, 254, 196) << QRectF(68, 334, 26, 196);
    QTest::addRow("right: the gap left of the icon")
        << DockEdge::right << QRectF(1372, 400, 64, 64) << QRectF(1092, 334, 254, 196) << QRectF(1346, 334, 26, 196);
    // The panel starts at 40, below the icon's top at 68. The height is held at 0 instead of
    // becoming −28.
    QTest::addRow("a panel that overlaps the icon leaves no gap")
        << DockEdge::bottom << QRectF(600, 4, 64, 64) << QRectF(500, 40, 254, 196) << QRectF(500, 68, 254, 0);
}

void TestDockHoverLocation::bridge()
{
    QFETCH(DockEdge, edge);
    QFETCH(QRectF, icon);
    QFETCH(QRectF, panel);
    QFETCH(QRectF, expected);
    const DockHoverLocation location{edge, primary.frame, QPointF(), 900};
    QCOMPARE(location.bridge(icon, panel), expected);
}

void TestDockHoverLocation::framesConvertBetweenTheTwoSpaces()
{
    const DockHoverLocation location{DockEdge::bottom, primary.frame, QPointF(300, 850), 900};
    // A Dock tile 64 pt tall whose top is 836 pt below the primary screen's top.
    QCOMPARE(location.appKitFrame(QRectF(600, 832, 64, 64)), QRectF(600, 4, 64, 64));
    // The flip also swaps top and bottom, so the height enters into it: 900 − (4 + 64) = 832, and
    // the same sum leads back to 4.
    QCOMPARE(location.topLeftFrame(QRectF(600, 4, 64, 64)), QRectF(600, 832, 64, 64));
    // Without an icon frame the anchor is an empty rectangle at the pointer, flipped to AppKit:
    // 900 − 850 = 50.
    QCOMPARE(location.anchor(std::nullopt), QRectF(300, 50, 0, 0));
}

QTEST_GUILESS_MAIN(TestDockHoverLocation)
#include "tst_DockHoverLocation.moc"
