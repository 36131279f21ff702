/*
 * Draws a sample Dock into off-screen images and checks the colours found at places computed
 * separately. A typical test builds a preview with sample(), paints it with render(), asks
 * expected() for the matching rectangles and then reads single pixels, spans or pixel counts. The
 * sample apps and the grey palette set up in initTestCase() must be in place before the first
 * paint, since the colour checks rest on them. Most tests share one painter, so its palette, photo
 * and kept copies carry over from test to test; the test of kept repaints makes its own. That test
 * and the large Dock test also read the painter's counters, to prove that work was reused and not
 * merely that the picture is right.
 */
#include "model/DockPreset.h"
#include "model/FinderCorners.h"
#include "preview/DockPreview.h"
#include "preview/DockPreviewPainter.h"
#include "preview/MacPreviewMedia.h"
#include "support/Bundles.h"
#include "support/Images.h"
#include "support/Looks.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <memory>

// The sample Dock is drawn into images and read back by pixel. The expected places are worked out here from
// the sample's own measures (tile side, paddings, spacings), not from the painter's geometry.
namespace {

// The four app colours and the backdrop differ from one another by more than 40 in at least one
// channel, which is the default tolerance of near(). Photos and Music are the closest pair, with
// greens of 210 and 140. A new sample colour has to keep that distance, or a tile could be taken
// for its neighbour.
const QColor finderColor(170, 40, 60);
const QColor safariColor(30, 200, 40);
const QColor photosColor(230, 210, 20);
const QColor musicColor(240, 140, 0);
const QColor backdrop(128, 128, 128);

// Size of the sample in points, not pixels. expected() places the shelf within these measures and
// render() paints into them by default, so the two have to change together.
constexpr double width = 600;
constexpr double height = 136;

struct Expected
{
    // Side of one square tile; the rectangles below are in points too, from the top left of the
    // painted sample.
    double icon = 0;
    QRectF shelf;
    QList<QRectF> tiles; // finder, safari, photos, music, trash
    QRectF separator;
};

// Works out the layout for one edge. For the bottom at size 64 the tile is 64 × 0.78 = 49.92, the
// shelf 5 × 49.92 + 1 + 5 × 6 + 14 = 294.6 long and 63.92 deep, so it starts at x 152.7 and spans
// y 58.08 to 122. At the sides 64 × 0.42 = 26.88 is clamped to 21, which gives a column 140 long
// and 35 wide.
Expected expected(DockEdge edge, int size)
{
    Expected e;
    const bool row = edge == DockEdge::bottom;
    e.icon = row ? std::clamp(size * 0.78, 27.0, 60.0) : std::clamp(size * 0.42, 14.0, 21.0);
    const double spacing = row ? 6 : 4;
    // Five tiles and the one-point separator have five gaps between them; the 14 is a padding of 7
    // at each end. The column of 140 is longer than the 136 points of height, so at the sides the
    // shelf starts at y -2 and the first tile at y 5.
    const double length = 5 * e.icon + 1 + 5 * spacing + 14;
    const double breadth = e.icon + 14;
    if (row)
        e.shelf = QRectF((width - length) / 2, height - 14 - breadth, length, breadth);
    else if (edge == DockEdge::left)
        e.shelf = QRectF(8, (height - length) / 2, breadth, length);
    else
        e.shelf = QRectF(width - 8 - breadth, (height - length) / 2, breadth, length);
    // From here on "along" runs in the direction of the tiles and "across" at right angles to it,
    // so one loop serves both a row and a column. Both start inside the padding of 7.
    double along = (row ? e.shelf.left() : e.shelf.top()) + 7;
    const double across = (row ? e.shelf.top() : e.shelf.left()) + 7;
    for (int i = 0; i < 5; ++i) {
        // The separator takes its place before the fifth tile, with the usual gap on either side.
        // For the bottom at size 64 it starts at x 383.38 and the Trash at 390.38; the Trash then
        // ends at 440.3, exactly 7 short of the shelf's end at 447.3.
        if (i == 4) {
            const double sep = e.icon * 0.76;
            e.separator = row ? QRectF(along, across + (e.icon - sep) / 2, 1, sep)
                              : QRectF(across + (e.icon - sep) / 2, along, sep, 1);
            along += 1 + spacing;
        }
        e.tiles.append(row ? QRectF(along, across, e.icon, e.icon) : QRectF(across, along, e.icon, e.icon));
        along += e.icon + spacing;
    }
    return e;
}

// Compares channel by channel, so one channel out of tolerance is enough to tell two colours
// apart. Alpha is not looked at.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The shelf's glass is the only bluish thing over the grey backdrop; white borders and black shadows keep
// blue and red together.
bool glassy(const QColor& color)
{
    // Grey gives a difference of 0. Safari's own colour passes as well, with blue 40 against red
    // 30, so this is a test for places between tiles or for the outermost match along a row, not
    // for a pixel that may lie on the Safari tile.
    return color.blue() - color.red() > 8;
}

int brightness(const QColor& color)
{
    return (color.red() + color.green() + color.blue()) / 3;
}

// Takes a place in points and reads the pixel that contains it: at scale 2, x 152.7 becomes column
// 305. The place must lie inside the image, as there is no bounds check here, unlike in
// countPixels().
QColor pixel(const QImage& image, double x, double y)
{
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(int(x * ratio), int(y * ratio));
}

// The extent (in points) of the pixels of one colour along the row through y.
double rowExtent(const QImage& image, double y, const QColor& color)
{
    // The extent runs from the first match to the last, so anything of another colour in between,
    // such as a badge or a dot, does not shorten it. A stray match elsewhere in the row would
    // lengthen it. With no match the result is 0.
    const double ratio = image.devicePixelRatio();
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixelColor(x, int(y * ratio)), color)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : (last - first + 1) / ratio;
}

// Leftmost and rightmost glassy places along row y, the right one exclusive. Tiles in between do
// not matter, since only the outermost matches count. Coordinates are used as pixels without a
// ratio, so the image must be drawn at scale 1. A row without glass gives -1 and 0, which fails
// the comparisons with the shelf's sides.
QPair<double, double> glassSpan(const QImage& image, double y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (glassy(image.pixelColor(x, int(y)))) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {double(first), double(last + 1)};
}

// Steps down from the shelf's top, 1.5 points in from its left side, until the glass starts.
int cornerInset(const QImage& image, const QRectF& shelf)
{
    for (int t = 0; t < shelf.height(); ++t) {
        if (glassy(image.pixelColor(int(shelf.left() + 1.5), int(shelf.top()) + t)))
            return t;
    }
    return -1;
}

// Counts the pixels of an area that pass the test. Edges are truncated to whole pixels and the
// right and bottom ones are exclusive, so x from 211.62 to 213.62 covers columns 211 and 212.
// Parts of the area outside the image are skipped, which lets callers pass rectangles that reach
// over its edge.
int countPixels(const QImage& image, const QRectF& area, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = int(area.top()); y < int(area.bottom()); ++y) {
        for (int x = int(area.left()); x < int(area.right()); ++x) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

// The limits keep the sample apps out: Finder's red is only 170, and Music, which carries the
// badge, has a green of 140.
bool isBadgeRed(const QColor& color)
{
    return color.red() > 200 && color.green() < 90 && color.blue() < 90;
}

} // namespace

// Qt Test runs initTestCase() first and then the other slots in the order of their declaration. A
// slot ending in _data supplies the rows for the slot of the same name, and its column names and
// types must match the QFETCH lines there.
class TestDockPreviewPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void presetsOnEachEdge_data();
    void presetsOnEachEdge();
    void runningDotsAndBadge_data();
    void runningDotsAndBadge();
    void customIndicatorAndBadgeColours();
    void hoverEnlargesAndLabels_data();
    void hoverEnlargesAndLabels();
    void labelsBesideSideDocks_data();
    void labelsBesideSideDocks();
    void miniature();
    void borderAndHiddenGlass();
    void backgroundArtwork();
    void doubleScale();
    void largeDockRepaintsFromKeptCopies();
    void repaintOfTheSameStateDrawsWhatWasKept();
    void screenshot();

private:
    QImage render(const DockPreview& preview, double ratio = 1, double imageHeight = height);
    DockPreview sample(const DockStyle& style, DockEdge edge, int size = 64, bool indicators = false);

    // Held by the fixture rather than by initTestCase(), so that it outlives that function and
    // lasts through all the tests.
    std::unique_ptr<TestRoot> m_root;
    // Shared by the tests, so a test that changes its photo or palette has to put it back before
    // the next one measures against the grey backdrop.
    DockPreviewPainter m_painter;
};

void TestDockPreviewPainter::initTestCase()
{
    // The sample media are read once per process, so the four sample apps are installed before anything draws.
    m_root = std::make_unique<TestRoot>();
    makeBundle(QStringLiteral("/Applications/Finder.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.finder")}}, finderColor);
    makeBundle(QStringLiteral("/Applications/Safari.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Safari")}}, safariColor);
    makeBundle(QStringLiteral("/Applications/Photos.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Photos")}}, photosColor);
    makeBundle(QStringLiteral("/Applications/Music.app"),
               {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Music")}}, musicColor);
    // Checks one icon's centre closely before any drawing. If the installed bundles were not
    // picked up, the run stops here with a plain cause and not later with puzzling pixel
    // differences.
    QVERIFY(near(MacPreviewMedia::dockAppIcons().value(QStringLiteral("com.apple.Safari")).pixelColor(32, 32),
                 safariColor, 2));
    // With no photo set, the area around the shelf is this flat grey. Its equal channels are what
    // makes glassy(), brightness() and the comparisons with the ground usable.
    PreviewPalette palette;
    palette.underPageBackground = backdrop;
    m_painter.setPalette(palette);
    m_painter.setPhoto(std::nullopt);
}

// Paints in points: the ratio enlarges only the pixel buffer, and the device pixel ratio maps the
// same rectangle onto it. A side Dock asks for a height of 156 but gets 136 here unless the caller
// passes another height, which matches expected(), where the column is centred on 136.
QImage TestDockPreviewPainter::render(const DockPreview& preview, double ratio, double imageHeight)
{
    QImage image(int(width * ratio), int(imageHeight * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_painter.paint(painter, QRectF(0, 0, width, imageHeight), preview);
    // Painting has to be finished before the image is handed on, as a QImage must not be returned
    // or copied while a painter is still active on it.
    painter.end();
    return image;
}

// Builds the preview that the tests start from. The Trash is given a fixed, empty appearance here,
// so two samples made with the same arguments show the same last tile.
DockPreview TestDockPreviewPainter::sample(const DockStyle& style, DockEdge edge, int size, bool indicators)
{
    DockLayout layout;
    layout.size = size;
    layout.edge = edge;
    DockPreview preview(style, layout, indicators);
    preview.setTrashAppearance(DockTrashAppearance{TrashIconState::empty, false});
    return preview;
}

void TestDockPreviewPainter::presetsOnEachEdge_data()
{
    QTest::addColumn<DockPreset>("preset");
    QTest::addColumn<DockEdge>("edge");
    const QList<QPair<DockEdge, const char*>> edges{
        {DockEdge::bottom, "bottom"}, {DockEdge::left, "left"}, {DockEdge::right, "right"}};
    // Takes the presets from the list itself, so a newly added one is tested on the three edges
    // without a change here. If it has no visible glass, it also needs a branch of its own in the
    // test below.
    for (DockPreset preset : DockPresets::allCases()) {
        for (const auto& [edge, name] : edges)
            QTest::addRow("%s on the %s edge", qPrintable(DockPresets::title(preset, true)), name) << preset << edge;
    }
}

void TestDockPreviewPainter::presetsOnEachEdge()
{
    QFETCH(DockPreset, preset);
    QFETCH(DockEdge, edge);
    const DockStyle style = DockPresets::appearance(preset, Glass::system);
    const DockPreview preview = sample(style, edge);
    const QImage image = render(preview);
    // The size must be the one sample() used, here its default of 64; otherwise the rectangles
    // describe another Dock.
    const Expected e = expected(edge, 64);
    // A side Dock's sample is raised to hold its column with 8 points above and below.
    QCOMPARE(preview.previewHeight(), edge == DockEdge::bottom ? height : std::max(height, e.shelf.height() + 16));

    // Tiles: each sample app's colour fills a square of the tile side at its place.
    const QList<QColor> colors{finderColor, safariColor, photosColor, musicColor};
    for (int i = 0; i < 4; ++i) {
        const QRectF tile = e.tiles.at(i);
        QVERIFY2(near(pixel(image, tile.center().x(), tile.center().y()), colors.at(i)),
                 qPrintable(QString::number(i)));
        // Measured low in the tile, clear of Music's badge.
        const double extent = rowExtent(image, tile.bottom() - 3, colors.at(i));
        QVERIFY2(std::abs(extent - e.icon) <= 1.5, qPrintable(QStringLiteral("tile %1: %2").arg(i).arg(extent)));
        // Nothing of the tile outside its frame.
        QVERIFY2(!near(pixel(image, tile.left() - 2, tile.center().y()), colors.at(i)), qPrintable(QString::number(i)));
        QVERIFY2(!near(pixel(image, tile.right() + 2, tile.center().y()), colors.at(i)),
                 qPrintable(pixel(image, tile.right() + 2, tile.center().y()).name() + QString::number(i)));
    }

    const DockThemeDetails details = style.details.value_or(DockThemeDetails());
    const bool glass = details.opacity > 0 && !details.hideGlass.value_or(false);
    // The radius is capped at half of the tile side plus 16. At the bottom that is (49.92 + 16) ×
    // 0.5 = 32.96, so the fallback of 24 stays as it is, while a style asking for 40 would get
    // 32.96.
    const double radius = std::min((e.icon + 16) * 0.5, double(style.radius.value_or(24)));
    if (glass) {
        // The glass spans the shelf across; along the edge, the gap between Finder and Safari.
        const double across = edge == DockEdge::bottom ? e.tiles.at(0).center().y() : e.tiles.at(0).bottom() + 2;
        const auto [left, right] = glassSpan(image, across);
        QVERIFY2(std::abs(left - e.shelf.left()) <= 1.5, qPrintable(QString::number(left)));
        QVERIFY2(std::abs(right - e.shelf.right()) <= 1.5, qPrintable(QString::number(right)));
        if (edge == DockEdge::bottom) {
            const double x = (e.tiles.at(0).right() + e.tiles.at(1).left()) / 2;
            QVERIFY(glassy(pixel(image, x, e.shelf.top() + 1)));
            QVERIFY(!glassy(pixel(image, x, e.shelf.top() - 1.5)));
            QVERIFY(glassy(pixel(image, x, e.shelf.bottom() - 1)));
            // The corner, 1.5 points in from the shelf's left side: square shelves start at the top, rounded
            // ones where the curve reaches; a continuous curve reaches no nearer than a circular arc would.
            const int inset = cornerInset(image, e.shelf);
            if (radius < 1) {
                QVERIFY2(inset >= 0 && inset <= 1, qPrintable(QString::number(inset)));
            } else {
                // Depth at which a circular arc passes 1.5 points in from the side. For radius 24
                // it is 24 - √(576 - 506.25) = 15.65, so the inset may be from 14.65 up to
                // min(38.4, 31.96) + 1 = 32.96. The upper limit leaves room for a flatter,
                // continuous curve.
                const double arc = radius - std::sqrt(radius * radius - (radius - 1.5) * (radius - 1.5));
                QVERIFY2(inset >= arc - 1 && inset <= std::min(1.6 * radius, e.shelf.height() / 2) + 1,
                         qPrintable(QStringLiteral("inset %1 for radius %2").arg(inset).arg(radius)));
            }
        }
    } else if (preset == DockPreset::invisible) {
        QVERIFY(!glassy(pixel(image, e.shelf.left() + 3, e.shelf.center().y())));
        // The point (300, 20) is bare backdrop for each edge: the bottom shelf starts at y 58.08,
        // and the side shelves lie within 43 points of the left or right side. Later checks use it
        // as the ground colour for the same reason.
        QVERIFY(std::abs(brightness(pixel(image, e.shelf.left() + 3, e.shelf.center().y())) -
                         brightness(pixel(image, 300, 20))) <= 3);
    } else {
        // The classic shelf's drawn image, stretched over the shelf: it shows between the tiles, reaches the
        // square bottom corner, and nothing of it (nor a shadow, the glass being off) lies outside.
        QCOMPARE(preset, DockPreset::classic);
        const QColor ground = pixel(image, 300, 20);
        if (edge == DockEdge::bottom) {
            const double x = (e.tiles.at(0).right() + e.tiles.at(1).left()) / 2;
            QVERIFY(countPixels(image, QRectF(x - 1, e.shelf.top(), 2, e.shelf.height()),
                                [&](const QColor& c) { return !near(c, ground, 10); }) > 10);
            QVERIFY(!near(pixel(image, e.shelf.left() + 3, e.shelf.bottom() - 3), ground, 6));
            QVERIFY(near(pixel(image, e.shelf.left() - 2, e.shelf.bottom() + 2), ground, 1));
        } else {
            const double y = (e.tiles.at(0).bottom() + e.tiles.at(1).top()) / 2;
            QVERIFY(countPixels(image, QRectF(e.shelf.left(), y - 1, e.shelf.width(), 2),
                                [&](const QColor& c) { return !near(c, ground, 10); }) > 10);
            const double outside = edge == DockEdge::left ? e.shelf.right() + 4 : e.shelf.left() - 4;
            QVERIFY(near(pixel(image, outside, y), ground, 1));
        }
    }

    // The separator before the Trash: a white line of one point at 0.48 × separator ÷ 100 over the shelf. The
    // same look without a separator gives the ground it lies on.
    DockStyle bare = style;
    // A copy with only the separator changed, so that the two pictures can differ nowhere but at
    // the line and their difference is the line alone.
    DockThemeDetails bareDetails = details;
    bareDetails.separator = 0;
    bare.details = bareDetails;
    const QImage ground = render(sample(bare, edge));
    const bool row = edge == DockEdge::bottom;
    const QPointF line = e.separator.center();
    // Brightness gained at a distance from the line's middle, measured along the row or column.
    // Subtracting the ground cancels whatever the shelf draws there.
    const auto lift = [&](double offset) {
        const QPointF at = row ? line + QPointF(offset, 0) : line + QPointF(0, offset);
        return brightness(pixel(image, at.x(), at.y())) - brightness(pixel(ground, at.x(), at.y()));
    };
    // The line need not fall on whole pixels, so its light is summed over three. At the bottom it
    // runs from x 383.38 to 384.38 and is shared by columns 383 and 384. The sum stays that of one
    // full pixel: over a ground of 128 with a separator of 100, 127 × 0.48 = 60.
    const int total = lift(-1) + lift(0) + lift(1);
    const int expectedLift =
        int((255 - brightness(pixel(ground, line.x(), line.y()))) * 0.48 * details.separator / 100);
    QVERIFY2(std::abs(total - expectedLift) <= 8, qPrintable(QStringLiteral("%1 vs %2").arg(total).arg(expectedLift)));
    // Three points away is still inside the gap between Music and the Trash, even at the sides
    // where the gaps are 4, so a line that is too wide or misplaced shows up here.
    QCOMPARE(lift(-3), 0);
    QCOMPARE(lift(3), 0);
    // Across, it is 0.76 of a tile long.
    const QPointF end = row ? QPointF(line.x(), e.separator.top() + 1) : QPointF(e.separator.left() + 1, line.y());
    const QPointF past = row ? QPointF(line.x(), e.separator.top() - 2) : QPointF(e.separator.left() - 2, line.y());
    if (details.separator > 0) {
        QVERIFY(brightness(pixel(image, end.x(), end.y())) > brightness(pixel(ground, end.x(), end.y())));
        QCOMPARE(brightness(pixel(image, past.x(), past.y())), brightness(pixel(ground, past.x(), past.y())));
    }
}

void TestDockPreviewPainter::runningDotsAndBadge_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addRow("bottom") << DockEdge::bottom;
    QTest::addRow("left") << DockEdge::left;
    QTest::addRow("right") << DockEdge::right;
}

void TestDockPreviewPainter::runningDotsAndBadge()
{
    QFETCH(DockEdge, edge);
    DockThemeDetails details;
    details.opacity = 0; // a bare shelf: dots and badge stand on the plain backdrop
    const DockStyle style{std::nullopt, Glass::system, std::nullopt, details, std::nullopt};
    const Expected e = expected(edge, 64);
    // Middle of a dot 3 points across whose far side lies 4 points beyond the tile, towards the
    // screen edge the Dock sits on. For the bottom, with tiles ending at y 115, that is y 117.5.
    const auto dotCentre = [&](const QRectF& tile) {
        switch (edge) {
        case DockEdge::bottom:
            return QPointF(tile.center().x(), tile.bottom() + 4 - 1.5);
        case DockEdge::left:
            return QPointF(tile.left() - 4 + 1.5, tile.center().y());
        case DockEdge::right:
            break;
        }
        return QPointF(tile.right() + 4 - 1.5, tile.center().y());
    };

    // The run without indicators proves that the light found in the first run comes from the dots
    // and not from the shelf or a tile. With a ground of 128, a lit pixel must be brighter than
    // 208.
    for (bool indicators : {true, false}) {
        const QImage image = render(sample(style, edge, 64, indicators));
        const int ground = brightness(pixel(image, 300, 20));
        for (int i = 0; i < 4; ++i) {
            const QPointF dot = dotCentre(e.tiles.at(i));
            const bool lit = brightness(pixel(image, dot.x(), dot.y())) > ground + 80;
            // Finder and Safari are the running sample apps.
            QCOMPARE(lit, indicators && i < 2);
        }
    }

    const QImage image = render(sample(style, edge, 64, true));
    const QRectF music = e.tiles.at(3);
    // Top-trailing, 3 points out: red beyond the tile's top and right edges, none at the other corners.
    const QRectF outside(music.right() + 0.5, music.top() + 4, 2.5, 8);
    QVERIFY(countPixels(image, outside, isBadgeRed) > 0);
    // The area in which the badge is looked for: 16 points into the tile from its right edge and 3
    // beyond it, from 3 above the top down to 19 below it.
    const QRectF badge(music.right() - 16, music.top() - 3, 19, 22);
    QVERIFY(countPixels(image, badge, isBadgeRed) > 40);
    QCOMPARE(countPixels(image, QRectF(music.left() - 3, music.top() - 3, 10, 10), isBadgeRed), 0);
    QCOMPARE(countPixels(image, QRectF(music.right() - 7, music.bottom() - 7, 10, 10), isBadgeRed), 0);
    // The "2" is white on the badge.
    QVERIFY(countPixels(image, badge, [](const QColor& c) { return brightness(c) > 200; }) > 3);
    // Only Music carries the badge.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(countPixels(image, e.tiles.at(i).adjusted(-3, -3, 3, 3), isBadgeRed), 0);
}

void TestDockPreviewPainter::customIndicatorAndBadgeColours()
{
    DockThemeDetails details;
    details.opacity = 0;
    details.customIndicator = true;
    details.indicatorColor = QStringLiteral("00FF00");
    details.customIndicatorSize = true;
    details.indicatorSize = 8;
    details.customBadge = true;
    details.badgeColor = QStringLiteral("0000FF");
    const DockStyle style{std::nullopt, Glass::system, std::nullopt, details, std::nullopt};
    const QImage image = render(sample(style, DockEdge::bottom, 64, true));
    const Expected e = expected(DockEdge::bottom, 64);

    // An 8-point dot, its bottom 4 points below the tile.
    const QRectF finder = e.tiles.at(0);
    // The larger dot keeps its lower edge, so it grows upwards over the tile. With 8 points its
    // middle falls exactly on the tile's bottom, y 115, and it reaches from 111 to 119.
    const QColor dot = pixel(image, finder.center().x(), finder.bottom() + 4 - 4);
    QVERIFY2(dot.green() > 200 && dot.red() < 60, qPrintable(dot.name()));
    // The two places bracket the dot's radius of 4. At 3 across and 2 down the distance is √13 =
    // 3.6, inside the dot; at 6 across it is well outside.
    QVERIFY(near(pixel(image, finder.center().x() + 3, finder.bottom() + 2), QColor(0, 255, 0), 60));
    QVERIFY(!near(pixel(image, finder.center().x() + 6, finder.bottom() + 2), QColor(0, 255, 0), 60));

    const QRectF music = e.tiles.at(3);
    QVERIFY(countPixels(image, QRectF(music.right() - 16, music.top() - 3, 19, 22),
                        [](const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }) > 40);
    // The custom colour has to replace the red rather than lie over part of it.
    QCOMPARE(countPixels(image, QRectF(music.right() - 16, music.top() - 3, 19, 22), isBadgeRed), 0);
}

void TestDockPreviewPainter::hoverEnlargesAndLabels_data()
{
    QTest::addColumn<bool>("magnify");
    QTest::addColumn<bool>("hideLabels");
    QTest::addRow("magnified with label") << true << false;
    QTest::addRow("magnified without label") << true << true;
    QTest::addRow("label only") << false << false;
}

void TestDockPreviewPainter::hoverEnlargesAndLabels()
{
    QFETCH(bool, magnify);
    QFETCH(bool, hideLabels);
    DockThemeDetails details;
    details.hideLabels = hideLabels;
    DockPreview preview =
        sample(DockStyle{std::nullopt, Glass::system, std::nullopt, details, std::nullopt}, DockEdge::bottom);
    // The layout is copied, changed and set again, so the size and edge given to sample() stay in
    // force and expected() still applies.
    DockLayout layout = preview.layout();
    layout.magnify = magnify;
    preview.setLayout(layout);
    preview.setHoveredIcon(QStringLiteral("safari"));
    preview.setHoverProgress(1);
    const QImage image = render(preview);
    const Expected e = expected(DockEdge::bottom, 64);
    const QRectF safari = e.tiles.at(1);

    // Magnified, the tile should measure 49.92 × 1.22 = 60.9. That is 5.5 more on each side, which
    // still fits into the gaps of 6.
    const double side = rowExtent(image, safari.center().y(), safariColor);
    QVERIFY2(std::abs(side - e.icon * (magnify ? 1.22 : 1.0)) <= 1.5, qPrintable(QString::number(side)));
    // The neighbours keep their size.
    QVERIFY(std::abs(rowExtent(image, e.tiles.at(3).center().y(), musicColor) - e.icon) <= 1.5);

    // The label sits 23 points above the tile's top on the light material.
    const QRectF label(safari.center().x() - 10, safari.top() - 21, 20, 6);
    // The area is 20 × 6 = 120 pixels. Asking for more than 30 light ones leaves room for the
    // label's text, which covers part of the material.
    const int light = countPixels(image, label, [](const QColor& c) { return brightness(c) > 200; });
    if (hideLabels)
        QCOMPARE(light, 0);
    else
        QVERIFY2(light > 30, qPrintable(QString::number(light)));

    // Mid-way through the transition the tile is between the two sizes.
    if (magnify) {
        preview.setHoveredIcon(QStringLiteral("music"));
        preview.setHoverProgress(0.5);
        const QImage halfway = render(preview);
        const double shrinking = rowExtent(halfway, safari.center().y(), safariColor);
        // Only the open range from 51.92 to 58.9 is required, so the check shows that Safari is
        // shrinking without fixing the exact size at half progress.
        QVERIFY(shrinking > e.icon + 2 && shrinking < e.icon * 1.22 - 2);
    }
}

void TestDockPreviewPainter::labelsBesideSideDocks_data()
{
    QTest::addColumn<DockEdge>("edge");
    QTest::addRow("left") << DockEdge::left;
    QTest::addRow("right") << DockEdge::right;
}

void TestDockPreviewPainter::labelsBesideSideDocks()
{
    QFETCH(DockEdge, edge);
    DockPreview preview = sample(DockStyle(), edge);
    preview.setHoveredIcon(QStringLiteral("safari"));
    preview.setHoverProgress(1);
    const QImage image = render(preview);
    const Expected e = expected(edge, 64);
    const QRectF safari = e.tiles.at(1);
    // The label's far edge lies a tile and 22 points beyond the tile's outer edge, on the screen side away
    // from the Dock's edge; the label stands on the light material there, the Dock's shadow included.
    const double far = edge == DockEdge::left ? safari.right() + e.icon + 22 : safari.left() - e.icon - 22;
    const QRectF strip = edge == DockEdge::left ? QRectF(far - 14, safari.center().y() - 2, 10, 4)
                                                : QRectF(far + 4, safari.center().y() - 2, 10, 4);
    QVERIFY(countPixels(image, strip, [](const QColor& c) { return brightness(c) > 200; }) > 20);
    const QRectF beyond = edge == DockEdge::left ? QRectF(far + 3, safari.center().y() - 2, 10, 4)
                                                 : QRectF(far - 13, safari.center().y() - 2, 10, 4);
    QCOMPARE(countPixels(image, beyond, [](const QColor& c) { return brightness(c) > 200; }), 0);
}

void TestDockPreviewPainter::miniature()
{
    // Indicators are switched on here on purpose: the missing dots checked at the end are then due
    // to the miniature and not to the setting.
    DockPreview preview = sample(DockStyle(), DockEdge::bottom, 64, true);
    preview.setMiniature(true);
    QCOMPARE(preview.previewHeight(), 43.0);
    QCOMPARE(preview.iconSize(), 15.0);
    QCOMPARE(preview.shelfRadius(), 10.32); // 24 × 0.43, below (15 + 16) × 0.5
    const QImage image = render(preview, 1, 43);
    // Tiles 15 wide, 2 apart, shelf padding 3 and outer padding 3: the shelf's bottom at 40.
    const double length = 5 * 15 + 1 + 6 * 2 + 6;
    const double left = (width - length) / 2;
    // The shelf is 21 high, a tile of 15 with 3 above and below, and ends at y 40, so the tile
    // starts at y 22. The next tile follows 15 + 2 = 17 points further on.
    const QRectF finder(left + 3, 43 - 3 - 21 + 3, 15, 15);
    QVERIFY(near(pixel(image, finder.center().x(), finder.center().y()), finderColor));
    QVERIFY(std::abs(rowExtent(image, finder.center().y(), finderColor) - 15) <= 1.5);
    const QRectF safari = finder.translated(17, 0);
    QVERIFY(near(pixel(image, safari.center().x(), safari.center().y()), safariColor));
    QVERIFY(glassy(pixel(image, left + 1.5, finder.center().y())));
    QVERIFY(!glassy(pixel(image, left - 1.5, finder.center().y())));
    // No running dots and no badge in a miniature.
    QCOMPARE(countPixels(image, QRectF(0, 0, width, 43), isBadgeRed), 0);
    QVERIFY(brightness(pixel(image, finder.center().x(), finder.bottom() + 2.5)) < 120);
}

void TestDockPreviewPainter::borderAndHiddenGlass()
{
    const Expected e = expected(DockEdge::bottom, 64);
    const double x = (e.tiles.at(0).right() + e.tiles.at(1).left()) / 2;

    DockThemeDetails details;
    details.borderWidth = 2;
    details.borderColor = QStringLiteral("FF00FF");
    QImage image =
        render(sample(DockStyle{std::nullopt, Glass::opaque, std::nullopt, details, std::nullopt}, DockEdge::bottom));
    // The shelf's top is at y 58.08, so these offsets read rows 58 and 59, the two rows of a
    // border drawn inside the shelf. The offset of 3 reads row 61, past the border.
    QVERIFY(near(pixel(image, x, e.shelf.top() + 0.5), QColor(255, 0, 255), 30));
    QVERIFY(near(pixel(image, x, e.shelf.top() + 1.5), QColor(255, 0, 255), 30));
    QVERIFY(!near(pixel(image, x, e.shelf.top() + 3), QColor(255, 0, 255), 60));

    // Hidden glass: no glass, no default border, no shadow, while the tint still draws.
    details = Looks::tint(QStringLiteral("00FF00"), 50);
    details.hideGlass = true;
    image =
        render(sample(DockStyle{std::nullopt, Glass::system, std::nullopt, details, std::nullopt}, DockEdge::bottom));
    const QColor inside = pixel(image, x, e.shelf.center().y() - 20);
    QVERIFY2(inside.green() > inside.red() + 50, qPrintable(inside.name()));
    const QColor ground = pixel(image, 300, 20);
    // Four points below the shelf is y 126, where a shadow would darken the backdrop. The
    // tolerance of 2 leaves no room for even a faint one.
    QVERIFY2(near(pixel(image, x, e.shelf.bottom() + 4), ground, 2),
             qPrintable(pixel(image, x, e.shelf.bottom() + 4).name() + ground.name()));
}

void TestDockPreviewPainter::backgroundArtwork()
{
    const Expected e = expected(DockEdge::bottom, 64);
    const double x = (e.tiles.at(0).right() + e.tiles.at(1).left()) / 2;
    DockThemeDetails details;
    details.opacity = 0;
    details.artwork = pngBytes(4, 4, QColor(255, 255, 0));
    details.imageOpacity = 100;
    QImage image = render(sample(DockStyle{0, Glass::system, std::nullopt, details, std::nullopt}, DockEdge::bottom));
    // Stretched over the whole square shelf.
    QVERIFY(near(pixel(image, e.shelf.left() + 1, e.shelf.top() + 1), QColor(255, 255, 0), 30));
    QVERIFY(near(pixel(image, e.shelf.right() - 1, e.shelf.bottom() - 1), QColor(255, 255, 0), 30));
    QVERIFY(near(pixel(image, x, e.shelf.center().y()), QColor(255, 255, 0), 30));

    // Bytes that are no image leave the shelf bare.
    details.artwork = QByteArray("not an image");
    image = render(sample(DockStyle{0, Glass::system, std::nullopt, details, std::nullopt}, DockEdge::bottom));
    QVERIFY(!near(pixel(image, x, e.shelf.center().y()), QColor(255, 255, 0), 60));
}

void TestDockPreviewPainter::doubleScale()
{
    const QImage image = render(sample(DockStyle::tahoe(), DockEdge::bottom), 2);
    const Expected e = expected(DockEdge::bottom, 64);
    const QRectF finder = e.tiles.at(0);
    // Drawn from pixels of twice the density: the tile is 99.84 pixels wide.
    int first = -1;
    int last = -1;
    // Works in raw pixels, since the point here is the density itself. The Finder tile starts at
    // 159.7 points, so its first pixel should be near 319.
    const int y = int(finder.center().y() * 2);
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixelColor(x, y), finderColor)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QVERIFY2(std::abs((last - first + 1) - e.icon * 2) <= 2, qPrintable(QString::number(last - first + 1)));
    QVERIFY(std::abs(first - finder.left() * 2) <= 2);
}

void TestDockPreviewPainter::largeDockRepaintsFromKeptCopies()
{
    QList<DockIconItem> items;
    for (int i = 0; i < 64; ++i) {
        const QString identifier = QStringLiteral("com.example.many%1").arg(i);
        const QString path = QStringLiteral("/Applications/Many %1.app").arg(i);
        // The hue steps by 5 up to 315 for the last app, which stays below the limit of 360 that
        // QColor accepts. More apps would need a smaller step.
        makeBundle(path, {{QStringLiteral("CFBundleIdentifier"), identifier}}, QColor::fromHsv(i * 5, 200, 220));
        items.append(DockIconItem{QString::number(i), QStringLiteral("Many %1").arg(i), path, QStringLiteral("Pinned"),
                                  identifier});
    }
    DockStyle style = Looks::layered();
    DockPreview preview(style, DockLayout(), true);
    preview.setInventory(items);
    QCOMPARE(preview.tiles().size(), 65);
    render(preview, 2);
    const int resampled = m_painter.gridResamples();
    // The 64 apps and the Trash make 65 tiles, and each needs its picture and its shadow, so 2 ×
    // 65 = 130 copies. The count is noted after the first paint and must not move during the
    // second.
    QVERIFY(resampled >= 130);

    // A slider step redraws the shelf: its 65 tiles and their shadows come from the copies of the paint before.
    style.radius = 9;
    preview.setStyle(style);
    render(preview, 2);
    QCOMPARE(m_painter.gridResamples(), resampled);
}

void TestDockPreviewPainter::repaintOfTheSameStateDrawsWhatWasKept()
{
    QImage photo(1440, 960, QImage::Format_RGB32);
    {
        QPainter photoPainter(&photo);
        QLinearGradient gradient(0, 0, 1440, 960);
        gradient.setColorAt(0, QColor(40, 90, 160));
        gradient.setColorAt(1, QColor(220, 150, 60));
        photoPainter.fillRect(photo.rect(), gradient);
    }
    // Paints at scale 2 into an image of 620 × 156 points, leaving a margin of 10 around the
    // sample. The fill colour stands for whatever lies beneath the sample when it is painted.
    const auto paintOver = [&](DockPreviewPainter& painter, const DockPreview& preview, const QColor& under) {
        QImage image(1240, 312, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(under);
        QPainter p(&image);
        painter.paint(p, QRectF(10, 10, 600, 136), preview);
        return image;
    };
    // The reference picture: a new painter has nothing kept, so it has to draw everything. It also
    // leaves the counter of the painter under test alone.
    const auto fresh = [&](const DockPreview& preview, const QColor& under) {
        DockPreviewPainter painter;
        painter.setPhoto(photo);
        return paintOver(painter, preview, under);
    };
    DockPreview preview = sample(Looks::layered(), DockEdge::bottom, 64, true);
    // A painter of its own, so that the counter starts at 0 and paints from other tests cannot be
    // the ones that are kept.
    DockPreviewPainter painter;
    painter.setPhoto(photo);
    const QImage first = paintOver(painter, preview, backdrop);
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), first), 0);
    QCOMPARE(painter.keptRepaints(), 0);
    // From the third paint of one state on, the picture drawn before.
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), first), 0);
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), first), 0);
    QCOMPARE(painter.keptRepaints(), 2);

    // Other pixels under the rounded corners show through them: the sample is drawn again.
    QCOMPARE(maximumDifference(paintOver(painter, preview, Qt::white), fresh(preview, Qt::white)), 0);
    QCOMPARE(painter.keptRepaints(), 2);

    // So is another state of the sample.
    preview.setHoveredIcon(QStringLiteral("safari"));
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), fresh(preview, backdrop)), 0);
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), fresh(preview, backdrop)), 0);
    // The new state goes through the same steps as the first: two paints are drawn in full and the
    // third is taken from the kept picture, which raises the count from 2 to 3.
    QCOMPARE(painter.keptRepaints(), 2);
    QCOMPARE(maximumDifference(paintOver(painter, preview, backdrop), fresh(preview, backdrop)), 0);
    QCOMPARE(painter.keptRepaints(), 3);

    // And the same state under another application font, which the hovered tile's label is drawn in.
    const QFont font = QGuiApplication::font();
    // A failing QCOMPARE returns from the function at once. The guard puts the application font
    // back on that path too, so later tests do not draw their labels in the larger font.
    const auto restore = qScopeGuard([&font] { QGuiApplication::setFont(font); });
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.6);
    QGuiApplication::setFont(larger);
    // Stored first so that the counter can be read right after this one paint; the picture itself
    // is compared afterwards.
    const QImage relabelled = paintOver(painter, preview, backdrop);
    QCOMPARE(painter.keptRepaints(), 3);
    QCOMPARE(maximumDifference(relabelled, fresh(preview, backdrop)), 0);
}

void TestDockPreviewPainter::screenshot()
{
    // The three edges at the default tile size and the sample window, each at its own height, over the
    // template's desktop picture.
    const QString picture = qEnvironmentVariable("DOCK_VANTREL_BIN") +
                            QStringLiteral("/mac-template/System/Library/Desktop Pictures/Dusk Waves.jpg");
    const QImage photo(picture);
    QVERIFY2(!photo.isNull(), qPrintable(picture));
    m_painter.setPhoto(photo);
    QList<DockPreview> previews;
    for (DockEdge edge : {DockEdge::left, DockEdge::right, DockEdge::bottom})
        previews.append(sample(DockStyle::tahoe(), edge, DockLayout().size, true));
    // The loop above ends with the bottom edge, so the last preview is the bottom Dock. Reordering
    // the edges would move the window to another sample.
    previews.last().setShowsWindow(true);
    double total = 0;
    for (const DockPreview& preview : previews)
        total += preview.previewHeight() + 8;
    QImage sheet(QSize(int(width), int(total)) * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(2);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    double top = 0;
    for (const DockPreview& preview : previews) {
        // Each preview gets its full previewHeight() here, so the side Docks have the room they
        // ask for, and 8 points are left below each one, as counted in the total.
        m_painter.paint(painter, QRectF(0, top, width, preview.previewHeight()), preview);
        top += preview.previewHeight() + 8;
    }
    painter.end();
    // Reset before the final check, because a failed save returns at once and would otherwise
    // leave the photo set in the shared painter.
    m_painter.setPhoto(std::nullopt);
    QVERIFY(Screenshots::save(sheet, QStringLiteral("dock-samples")));
}

QTEST_MAIN(TestDockPreviewPainter)
#include "tst_DockPreviewPainter.moc"
