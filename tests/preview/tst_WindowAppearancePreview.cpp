/*
 * Checks the window appearance preview at three levels: the values it reports, the rectangles the
 * painter lays out, and the pixels it draws. Reported radii, captions and widths are compared
 * directly from data rows. The drawing tests render a preview into an image through one helper
 * with a fixed palette, then sample single pixels at places taken from the expected window or from
 * the painter's own geometry. Tolerances absorb gradients and blending, so a sample must stay
 * clear of edges it is not meant to test. The last test wraps a preview in its widget and checks
 * its accessible name and height.
 */
#include "preview/WindowAppearancePreview.h"
#include "preview/WindowAppearancePreviewPainter.h"
#include "preview/WindowAppearancePreviewWidget.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

namespace {

using Mode = WindowAppearancePreview::Mode;
using Focus = WindowAppearancePreview::FinderFocus;

// Compares each channel on its own, with the tolerance included, and ignores alpha.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

// The colour c under black at opacity 0.2.
QColor dimmed(const QColor& c)
{
    return QColor(int(c.red() * 0.8 + 0.5), int(c.green() * 0.8 + 0.5), int(c.blue() * 0.8 + 0.5));
}

// The two backgrounds are greys with equal channels and the accent is pure blue, so in the Finder
// checks an excess of blue over red can only come from a highlight or an outline, not from the
// surface beneath.
PreviewPalette palette()
{
    PreviewPalette colors;
    colors.accent = QColor(0, 0, 255);
    colors.controlBackground = QColor(40, 40, 40);
    colors.textBackground = QColor(20, 20, 20);
    return colors;
}

// The image starts white, so whatever the painter leaves alone reads as white. Its height of 270
// is the 239 points of the area plus 31 below it for the caption. The results are sampled at one
// pixel per point.
QImage render(const WindowAppearancePreview& preview, double width = 500)
{
    QImage image(int(width), 270, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    WindowAppearancePreviewPainter().paint(painter, QRectF(0, 0, width, 270), preview, palette());
    return image;
}

// The window of an area 500 wide and 239 high: 395 × 167, centred.
const QRectF window(52.5, 36, 395, 167);

} // namespace

class TestWindowAppearancePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportedRadius_data();
    void reportedRadius();
    void windowWidth_data();
    void windowWidth();
    void finderTilesLieInsideTheirWindow_data();
    void finderTilesLieInsideTheirWindow();
    void backdropAndWindowCorners();
    void finderHighlights_data();
    void finderHighlights();
    void widgetIsOneAccessibleElement();
};

// The app window rows cover rounding on both sides of a half and below zero. The custom flag picks
// the first word of the caption but does not alter the spoken label.
void TestWindowAppearancePreview::reportedRadius_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<double>("radius");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibility");
    QTest::addRow("window 26.5 rounds up")
        << Mode::appWindow() << 26.5 << Focus::sidebar << true << 27 << QStringLiteral("Custom preview · 27 pt")
        << QStringLiteral("Window Corner Radius Preview, 27 points");
    QTest::addRow("window 26.49 rounds down")
        << Mode::appWindow() << 26.49 << Focus::selection << false << 26 << QStringLiteral("Default preview · 26 pt")
        << QStringLiteral("Window Corner Radius Preview, 26 points");
    QTest::addRow("window -0.5 rounds away from zero")
        << Mode::appWindow() << -0.5 << Focus::sidebar << true << -1 << QStringLiteral("Custom preview · -1 pt")
        << QStringLiteral("Window Corner Radius Preview, -1 points");
    // The window radius of 26 must not show up in the Finder rows: the focus picks from the mode's
    // pair instead, 6 (the second) for the selection and 10 (the first) for the sidebar.
    QTest::addRow("finder selection") << Mode::finder(10, 6) << 26.0 << Focus::selection << true << 6
                                      << QStringLiteral("Custom preview · 6 pt")
                                      << QStringLiteral("File Selection Corner Radius, 6 points");
    QTest::addRow("finder sidebar") << Mode::finder(10, 6) << 26.0 << Focus::sidebar << false << 10
                                    << QStringLiteral("Default preview · 10 pt")
                                    << QStringLiteral("Sidebar Corner Radius, 10 points");
}

void TestWindowAppearancePreview::reportedRadius()
{
    QFETCH(Mode, mode);
    QFETCH(double, radius);
    QFETCH(Focus, focus);
    QFETCH(bool, custom);
    QFETCH(int, reported);
    QFETCH(QString, caption);
    QFETCH(QString, accessibility);
    const WindowAppearancePreview preview(mode, radius, focus, custom, std::nullopt);
    QCOMPARE(preview.previewRadius(), reported);
    QCOMPARE(preview.caption(), caption);
    QCOMPARE(preview.accessibilityLabel(), accessibility);
    QCOMPARE(mode.name(), mode.kind == Mode::Kind::finder ? QStringLiteral("Finder") : QStringLiteral("Landscape.jpg"));
    // Drawn corners never go below 0.
    QVERIFY(preview.windowCornerRadius() >= 0);
}

// The expected width is the area less 34 points of margin, held between 0 and 395: 300 gives 266,
// 500 would give 466 and is cut to 395, and 30 would give −4 and becomes 0.
void TestWindowAppearancePreview::windowWidth_data()
{
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("expected");
    QTest::addRow("narrower than the margins") << 30.0 << 0.0;
    QTest::addRow("exactly the margins") << 34.0 << 0.0;
    QTest::addRow("between") << 300.0 << 266.0;
    QTest::addRow("wide") << 500.0 << 395.0;
}

void TestWindowAppearancePreview::windowWidth()
{
    QFETCH(double, area);
    QFETCH(double, expected);
    QCOMPARE(WindowAppearancePreview::windowWidth(area), expected);
}

// The widths follow from a sidebar of 103 points. A window of 250 leaves 147, which is three tiles
// of 49 with nothing over for gaps. One of 290 leaves 187, so three tiles of 57 take 171 and 16
// are spare. At 100 the sidebar takes more than the whole width, and the tiles shrink to 0.
void TestWindowAppearancePreview::finderTilesLieInsideTheirWindow_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<double>("tileWidth");
    QTest::addRow("the page's widest window keeps the tiles' measures") << QSizeF(395, 167) << 57.0;
    QTest::addRow("the sample Dock's window shares out the spare width") << QSizeF(290, 112) << 57.0;
    QTest::addRow("a window too narrow for three tiles narrows them") << QSizeF(250, 112) << 49.0;
    QTest::addRow("a window no wider than its sidebar has empty tiles") << QSizeF(100, 112) << 0.0;
}

void TestWindowAppearancePreview::finderTilesLieInsideTheirWindow()
{
    QFETCH(QSizeF, window);
    QFETCH(double, tileWidth);
    const WindowAppearancePreview preview(Mode::finder(10, 5), 16, Focus::sidebar, false, std::nullopt);
    // The window is placed at (20, 10) rather than the origin, so a rectangle laid out without the
    // window's offset falls outside the file area.
    const WindowAppearancePreviewPainter::WindowGeometry geometry =
        WindowAppearancePreviewPainter::windowGeometry(preview, QRectF(QPointF(20, 10), window));
    QCOMPARE(geometry.fileTiles.size(), 3);
    // Clamped at 0 for the 100-point window, where the sidebar may reach past the content. The
    // file area is then a line, and the inclusive checks below accept only empty tiles lying on
    // it.
    const QRectF files(geometry.sidebar.right(), geometry.content.top(),
                       std::max(0.0, geometry.content.right() - geometry.sidebar.right()), geometry.content.height());
    for (const QRectF& tile : geometry.fileTiles) {
        QVERIFY2(tile.left() >= files.left() && tile.right() <= files.right() && tile.top() >= files.top() &&
                     tile.bottom() <= files.bottom(),
                 qPrintable(QStringLiteral("tile %1…%2 in a file area %3…%4")
                                .arg(tile.left())
                                .arg(tile.right())
                                .arg(files.left())
                                .arg(files.right())));
        QCOMPARE(tile.width(), tileWidth);
    }
    if (window.width() >= 395) {
        // Room to spare: 14 points in from the sidebar and 8 between tiles.
        QCOMPARE(geometry.fileTiles.at(0).left(), geometry.sidebar.right() + 14);
        QCOMPARE(geometry.fileTiles.at(1).left(), geometry.fileTiles.at(0).right() + 8);
    }
}

void TestWindowAppearancePreview::backdropAndWindowCorners()
{
    // No photo: the blue gradient under black at 0.2, also inside the app window.
    const QImage square = render(WindowAppearancePreview(Mode::appWindow(), 0, Focus::sidebar, false, std::nullopt));
    // Rows 1 and 237 lie just inside the top and bottom of the 239-point area, so they should be
    // close to the gradient's two end colours. The tolerance of 6 covers the small step away from
    // the ends.
    QVERIFY(near(square.pixelColor(250, 1), dimmed(rgb(0.15, 0.39, 0.52)), 6));
    QVERIFY(near(square.pixelColor(250, 237), dimmed(rgb(0.05, 0.16, 0.25)), 6));
    // Below the area, the caption row on the page.
    QCOMPARE(square.pixelColor(250, 243), QColor(Qt::white));
    const QColor inside = square.pixelColor(250, int(window.top() + 100));
    QVERIFY2(inside.blue() > inside.red() + 30, qPrintable(inside.name()));

    // Radius 0: the window's colour reaches its corner; radius 30: the corner (22.2 points) shows the backdrop.
    const QColor windowColor = rgb(0.09, 0.13, 0.19);
    // Two points in from both sides is inside the window only while the corner is nearly square.
    // With a corner of 22.2 points the same spot is about 28 from the centre of the arc, hence
    // outside it.
    QVERIFY(near(square.pixelColor(int(window.left() + 2), int(window.top() + 2)), windowColor, 12));
    const QImage round = render(WindowAppearancePreview(Mode::appWindow(), 30, Focus::sidebar, false, std::nullopt));
    QVERIFY(!near(round.pixelColor(int(window.left() + 2), int(window.top() + 2)), windowColor, 12));
    // 30 points along, the 22.2-point curve has ended and the top edge is straight, which shows
    // that the window itself was drawn and only its corner is missing.
    QVERIFY(near(round.pixelColor(int(window.left() + 30), int(window.top() + 2)), windowColor, 12));

    // The shadow falls 9 points below the window.
    const QColor shade = square.pixelColor(250, int(window.bottom() + 6));
    const QColor open = square.pixelColor(10, int(window.bottom() + 6));
    QVERIFY2(shade.lightness() < open.lightness() * 0.85, qPrintable(shade.name() + open.name()));

    // A very narrow area draws no window at all.
    const QImage narrow =
        render(WindowAppearancePreview(Mode::appWindow(), 0, Focus::sidebar, false, std::nullopt), 30);
    // An area of 30 is less than the 34 points of margin, so the window's width is 0. The sample
    // is the middle of the area, where a window would have to be.
    QVERIFY(!near(narrow.pixelColor(15, 119), windowColor, 12));

    // A photo fills the area and the window's content.
    QImage photo(40, 30, QImage::Format_RGB32);
    // One flat colour, so scaling 40 × 30 pixels up to the area cannot change a sampled value.
    photo.fill(QColor(200, 100, 0));
    const QImage withPhoto = render(WindowAppearancePreview(Mode::appWindow(), 0, Focus::sidebar, false, photo));
    // The photo is dimmed as the backdrop but keeps its full colour inside the window, so red 200
    // reads as 160 here and as 200 in the next check.
    QVERIFY(near(withPhoto.pixelColor(10, 10), dimmed(QColor(200, 100, 0)), 4));
    QVERIFY(near(withPhoto.pixelColor(250, int(window.top() + 80)), QColor(200, 100, 0), 4));
}

void TestWindowAppearancePreview::finderHighlights_data()
{
    QTest::addColumn<Focus>("focus");
    QTest::addRow("sidebar") << Focus::sidebar;
    QTest::addRow("selection") << Focus::selection;
}

void TestWindowAppearancePreview::finderHighlights()
{
    QFETCH(Focus, focus);
    const WindowAppearancePreview preview(Mode::finder(20, 6), 16, focus, true, std::nullopt);
    const QImage image = render(preview);
    // Must get the same preview and rectangle as render(), because the samples below use these
    // coordinates as pixel positions in the image.
    const WindowAppearancePreviewPainter::Geometry layout =
        WindowAppearancePreviewPainter::geometry(preview, QRectF(0, 0, 500, 270));
    // The window is centred: 52.5 is half of 500 − 395, and 36 is half of 239 − 167.
    QCOMPARE(layout.window.window, window);
    QCOMPARE(layout.window.sidebar.width(), 103.0);
    // The radii are scaled down or up for the drawing: 20 becomes 11.2 for the sidebar row, and 6
    // becomes 8.7 for the tile.
    QCOMPARE(layout.window.sidebarHighlightRadius, 20 * 0.56);
    QCOMPARE(layout.window.selectedTileRadius, 6 * 1.45);
    QCOMPARE(layout.window.fileTiles.size(), 3);
    QCOMPARE(layout.window.selectedTile.size(), QSizeF(57, 48));

    const QRectF highlight = layout.window.sidebarHighlight;
    // The accent at 0.18 over the sidebar colour, well inside the highlight.
    const QColor fill = image.pixelColor(int(highlight.right() - 4), int(highlight.center().y()));
    // Blue should be 40 + (255 − 40) × 0.18, about 79, and red 40 × 0.82, about 33.
    QVERIFY2(fill.blue() > 70 && fill.red() < 45, qPrintable(fill.name()));
    // The corner, rounded at 11.2 points, shows the sidebar.
    QVERIFY(near(image.pixelColor(int(highlight.left() + 1), int(highlight.top() + 1)), QColor(40, 40, 40), 8));
    // The accent outline on the highlight's edge only while the sidebar has the focus.
    const QColor edge = image.pixelColor(int(highlight.center().x()), int(highlight.top()));
    // Compared as a bool so that both rows test something: with the focus on the selection, the
    // edge must stay near the fill's blue of 79.
    QCOMPARE(edge.blue() > 180, focus == Focus::sidebar);

    // The selected tile: white at 0.23 and an outline, cyan while the selection has the focus.
    const QRectF tile = layout.window.selectedTile;
    const QColor outline = image.pixelColor(int(tile.center().x()), int(tile.bottom() - 1));
    // Without the focus the outline is a neutral grey, so red and blue must nearly agree.
    if (focus == Focus::selection)
        QVERIFY2(outline.blue() > outline.red() + 60 && outline.green() > 120, qPrintable(outline.name()));
    else
        QVERIFY2(std::abs(outline.blue() - outline.red()) < 10 && outline.red() > 90, qPrintable(outline.name()));
    // Far enough in to miss the outline sampled one point above the bottom edge, and still within
    // the rounded corner.
    const QColor plate = image.pixelColor(int(tile.left() + 6), int(tile.bottom() - 4));
    QVERIFY2(near(plate, QColor(74, 74, 74), 10), qPrintable(plate.name())); // 20 + (255 − 20) × 0.23
}

void TestWindowAppearancePreview::widgetIsOneAccessibleElement()
{
    // Declared before the widget, so it is destroyed after it.
    TestRoot root;
    WindowAppearancePreviewWidget widget(
        WindowAppearancePreview(Mode::finder(10, 6), 16, Focus::sidebar, false, std::nullopt));
    QCOMPARE(widget.accessibleName(), QStringLiteral("Sidebar Corner Radius, 10 points"));
    // More than the 239 points of the area, which leaves room for the caption.
    QVERIFY(widget.sizeHint().height() > 239);
}

QTEST_MAIN(TestWindowAppearancePreview)
#include "tst_WindowAppearancePreview.moc"
