/*
 * Renders the widget faces into in-memory images and reads the pixels back to check geometry,
 * colours and text placement. The images start out transparent, so alpha tells painted from
 * unpainted pixels, and helpers find the bounds, rows or columns of a given colour. The pixel
 * tests on a 250 point tile share one geometry: the face has a side of 210, starts at 20, ends at
 * 230 and is centred on 125, and distances are written as fractions of that side. Text depends on
 * the default QLocale, which init() resets before each row. The last test draws the faces side by
 * side on one sheet and saves it as a picture.
 */
#include "extras/DockWidgetTile.h"
#include "extras/FittedText.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

QDateTime at(int hour, int minute, int day = 24)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::LocalTime);
}

// Paints one tile and returns the picture. Without a valid canvas the image is as large as the
// tile; a larger canvas with an origin shows whether the tile moves as a whole and stays within
// its place.
QImage render(DockWidget widget, const QSizeF& size, const QDateTime& date,
              const std::optional<BatteryStatus>& battery = std::nullopt, const QPointF& origin = QPointF(),
              const QSize& canvas = QSize())
{
    QImage image(canvas.isValid() ? canvas : size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the alpha checks would read
    // leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DockWidgetTile(widget, size, date, battery).paint(painter, origin);
    return image;
}

// Blends a translucent colour onto an opaque one, channel by channel. For the calendar's border
// the red channel is 0.63 * 0.42 + 0.99 * 0.58 = 0.8388. The result is opaque, as near() demands.
QColor over(const QColor& top, double opacity, const QColor& bottom)
{
    return QColor::fromRgbF(float(top.redF() * opacity + bottom.redF() * (1 - opacity)),
                            float(top.greenF() * opacity + bottom.greenF() * (1 - opacity)),
                            float(top.blueF() * opacity + bottom.blueF() * (1 - opacity)));
}

// The tolerance counts in steps of 0 to 255 per channel and absorbs rounding. Alpha gets none: a
// half-covered pixel at the outer edge of a face never matches, however wide the tolerance.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return actual.alpha() == 255 && std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString describe(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A macro because QVERIFY2 returns from the function it stands in: inside a helper function it
// would leave the helper and let the test go on. Coordinates are cut down to whole pixels, so
// 22.625 reads column 22. The arguments x, y and expected can be evaluated more than once and
// should have no side effects.
#define QVERIFY_COLOR(image, x, y, expected)                                                                           \
    do {                                                                                                               \
        const QColor actual_ = (image).pixelColor(int(x), int(y));                                                     \
        QVERIFY2(near(actual_, (expected)), qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")                   \
                                                           .arg(int(x))                                                \
                                                           .arg(int(y))                                                \
                                                           .arg(describe(actual_), describe(expected))));              \
    } while (false)

// The smallest rectangle holding every pixel that is not fully transparent.
QRect paintedBounds(const QImage& image)
{
    // A null rectangle united with another gives the other, so the first painted pixel sets the
    // bounds and an empty picture returns a null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The columns of the pixels near the colour within the rows [top, bottom).
QPair<int, int> columnsOf(const QImage& image, const QColor& color, int top, int bottom, int tolerance = 40)
{
    // Both start values lie outside the image. If no pixel matches, a picture 250 wide returns
    // {250, -1}, whose negative width fails the checks that demand a minimum.
    int left = image.width();
    int right = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The wide default tolerance also counts the partly blended pixels at the edges of
            // glyphs.
            if (near(image.pixelColor(x, y), color, tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// The rows of the pixels near the colour.
QPair<int, int> rowsOf(const QImage& image, const QColor& color, int tolerance = 40)
{
    // As in columnsOf(), no match leaves the top below the bottom: {250, -1} for a height of 250.
    // The whole image is searched, so separate shapes of one colour merge into one span.
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

// Angles run clockwise from twelve o'clock. The y axis points down in an image, hence the minus
// sign: 90 degrees leads to (distance, 0), which is to the right, and 180 degrees to (0,
// distance), which is down.
QPointF along(const QPointF& centre, double degrees, double distance)
{
    const double radians = degrees * M_PI / 180;
    return centre + QPointF(std::sin(radians) * distance, -std::cos(radians) * distance);
}

// Filled during static initialisation, before QTEST_MAIN creates the application object, so
// allCases() must not depend on one.
const QList<DockWidget> widgets = DockWidget::allCases();
const std::optional<BatteryStatus> noBattery;

} // namespace

class TestDockWidgetTile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row, so the first test does not depend on the machine's own locale and a
    // row of clockText() does not affect the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void faceIsCentredAtFiveSixthsOfTheShorterSide_data();
    void faceIsCentredAtFiveSixthsOfTheShorterSide();
    void paintsAtTheOrigin();
    void squareFacesHaveRoundedCorners_data();
    void squareFacesHaveRoundedCorners();

    void clockText_data();
    void clockText();
    void batteryValueAndSymbol_data();
    void batteryValueAndSymbol();
    void readoutValueSitsUnderTheSymbol();

    void analogHands_data();
    void analogHands();
    void analogDialTicksAndDot();

    void calendarPage();
    void longTextShrinksThenIsCut();

    void screenshot();
};

void TestDockWidgetTile::faceIsCentredAtFiveSixthsOfTheShorterSide_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("face");
    // The side is 0.84 of the shorter edge: 128 * 0.84 = 107.52, which leaves (128 - 107.52) / 2 =
    // 10.24 on each side.
    QTest::addRow("Dock tile 128") << QSizeF(128, 128) << QRectF(10.24, 10.24, 107.52, 107.52);
    QTest::addRow("grid cell 62") << QSizeF(62, 62) << QRectF(4.96, 4.96, 52.08, 52.08);
    // The height decides here: the side is 84, with (200 - 84) / 2 = 58 left and right and 8 above
    // and below.
    QTest::addRow("wide frame 200 x 100") << QSizeF(200, 100) << QRectF(58, 8, 84, 84);
    QTest::addRow("tall frame 100 x 200") << QSizeF(100, 200) << QRectF(8, 58, 84, 84);
}

void TestDockWidgetTile::faceIsCentredAtFiveSixthsOfTheShorterSide()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, face);
    for (DockWidget widget : widgets) {
        const DockWidgetTile tile(widget, size, at(15, 7), BatteryStatus{87, false});
        // The computed rectangle is compared first and the painted pixels afterwards, so an error
        // in the geometry is told apart from one in the drawing.
        QCOMPARE(tile.faceRect(), face);
        const QRect painted = paintedBounds(render(widget, size, at(15, 7), BatteryStatus{87, false}));
        // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the edge.
        // One pixel of slack is needed because an edge such as 10.24 falls within a pixel.
        QVERIFY2(std::abs(painted.left() - face.left()) <= 1 && std::abs(painted.top() - face.top()) <= 1 &&
                     std::abs(painted.right() + 1 - face.right()) <= 1 &&
                     std::abs(painted.bottom() + 1 - face.bottom()) <= 1,
                 qPrintable(widget.rawValue()));
    }
}

void TestDockWidgetTile::paintsAtTheOrigin()
{
    for (DockWidget widget : widgets) {
        // The face sits at (58, 8) in its tile, so the origin (30, 50) moves it to (88, 58). Its
        // edges fall on whole pixels, which allows an exact comparison, and the canvas leaves room
        // on all sides for stray paint to show.
        const QImage image = render(widget, QSizeF(200, 100), at(9, 41), noBattery, QPointF(30, 50), QSize(260, 160));
        QCOMPARE(paintedBounds(image), QRect(88, 58, 84, 84));
    }
}

void TestDockWidgetTile::squareFacesHaveRoundedCorners_data()
{
    QTest::addColumn<DockWidget>("widget");
    QTest::addColumn<QColor>("background");
    // The analog clock has no row, as its face is round.
    QTest::addColumn<double>("radius"); // in sides
    QTest::addRow("digital clock") << DockWidget(DockWidget::clock) << DockWidgetTile::clockBackground() << 0.24;
    QTest::addRow("battery") << DockWidget(DockWidget::battery) << DockWidgetTile::batteryBackground() << 0.24;
    QTest::addRow("calendar") << DockWidget(DockWidget::calendar) << QColor::fromRgbF(0.99f, 0.95f, 0.88f) << 0.22;
}

void TestDockWidgetTile::squareFacesHaveRoundedCorners()
{
    QFETCH(DockWidget, widget);
    QFETCH(QColor, background);
    QFETCH(double, radius);
    const QImage image = render(widget, QSizeF(250, 250), at(15, 7), BatteryStatus{87, false});
    // 250 * 0.84 = 210 for the side, and (250 - 210) / 2 = 20 for the margin.
    const double s = 210;
    const double left = 20;
    // The corner is cut off; halfway along the corner's diagonal reach it is filled.
    QCOMPARE(image.pixelColor(int(left + 0.04 * s), int(left + 0.04 * s)).alpha(), 0);
    // The opposite corner, 8.4 in from both edges. With a radius of 50.4 the point is about 59
    // from the centre of the arc and so outside it; with the calendar's 46.2 it is about 53,
    // outside as well.
    QCOMPARE(image.pixelColor(int(left + s - 0.04 * s), int(left + s - 0.04 * s)).alpha(), 0);
    // 0.045 of the side is 9.45, which is past the calendar's border of 5.25, so the same spot
    // shows plain background on all three faces.
    QVERIFY_COLOR(image, left + 0.045 * s, left + 0.5 * s, background);
    // At 0.55 of the radius along both axes the point is about 32 from the arc's centre, well
    // within 50.4. A radius much larger than stated would cut it off.
    QVERIFY_COLOR(image, left + radius * s * 0.55, left + radius * s * 0.55, background);
    // Straight edges between the corners.
    QVERIFY_COLOR(image, left + 0.5 * s, left + 0.045 * s, background);
    // Row 19 is the last one above the face and must stay unpainted.
    QCOMPARE(image.pixelColor(int(left + 0.5 * s), int(left) - 1).alpha(), 0);
    // Well inside the radius on the edge: still rounded away.
    QCOMPARE(image.pixelColor(int(left + 0.01 * s), int(left + 0.1 * s)).alpha(), 0);
}

void TestDockWidgetTile::clockText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("text");
    // The large clock text carries the digits without a day period, wherever the locale would
    // place it.
    QTest::addRow("12-hour locale, afternoon, no marker") << "en_US" << at(15, 7) << "3:07";
    // In a 12-hour locale hour 0 shows as 12, not 0.
    QTest::addRow("12-hour locale, just after midnight") << "en_US" << at(0, 5) << "12:05";
    QTest::addRow("marker before the hour, Korean") << "ko_KR" << at(15, 7) << "3:07";
    QTest::addRow("flexible day period before the hour, Taiwanese Chinese") << "zh_TW" << at(15, 7) << "3:07";
    QTest::addRow("24-hour locale") << "de_DE" << at(15, 7) << "15:07";
    // British English pads the hour to two digits, while the 12-hour rows above show a single
    // digit.
    QTest::addRow("24-hour locale, morning") << "en_GB" << at(9, 41) << "09:41";
}

void TestDockWidgetTile::clockText()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, date);
    QLocale::setDefault(QLocale(locale));
    QTEST(DockWidgetTile::clockText(date), "text");
}

void TestDockWidgetTile::batteryValueAndSymbol_data()
{
    QTest::addColumn<std::optional<BatteryStatus>>("battery");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("symbol");
    // A missing battery changes the value to a dash but keeps the symbol that 87 percent has.
    QTest::addRow("no battery: em dash") << noBattery << QStringLiteral("\u2014") << "battery.75percent";
    QTest::addRow("87 percent") << std::optional<BatteryStatus>(BatteryStatus{87, false}) << "87%"
                                << "battery.75percent";
    QTest::addRow("full and charging") << std::optional<BatteryStatus>(BatteryStatus{100, true}) << "100%"
                                       << "battery.100percent.bolt";
    // The symbol does not follow the level: charging at 0 percent gives the same symbol as
    // charging at 100.
    QTest::addRow("empty and charging") << std::optional<BatteryStatus>(BatteryStatus{0, true}) << "0%"
                                        << "battery.100percent.bolt";
}

void TestDockWidgetTile::batteryValueAndSymbol()
{
    QFETCH(std::optional<BatteryStatus>, battery);
    QTEST(DockWidgetTile::batteryText(battery), "value");
    QTEST(DockWidgetTile::batterySymbol(battery), "symbol");
}

void TestDockWidgetTile::readoutValueSitsUnderTheSymbol()
{
    // The value line is the lower part of the stack: white pixels there span the text's width.
    const double s = 210;
    // Row 125 is the middle of the face, and 230 is the first row below it.
    const int valueTop = int(20 + 0.5 * s);
    const int faceBottom = int(20 + s);
    // Three texts of different length: a single dash, "100%" and the time "3:07".
    const QImage dash = render(DockWidget::battery, QSizeF(250, 250), at(15, 7), noBattery);
    const QImage full = render(DockWidget::battery, QSizeF(250, 250), at(15, 7), BatteryStatus{100, true});
    const QImage clock = render(DockWidget::clock, QSizeF(250, 250), at(15, 7));
    const auto [dashLeft, dashRight] = columnsOf(dash, Qt::white, valueTop, faceBottom);
    const auto [fullLeft, fullRight] = columnsOf(full, Qt::white, valueTop, faceBottom);
    const auto [clockLeft, clockRight] = columnsOf(clock, Qt::white, valueTop, faceBottom);
    // The first condition also catches a value that was not drawn at all. 0.4 of the side is 84
    // pixels, and the "100%" below must exceed 126, so the two limits cannot both be met by one
    // fixed width.
    QVERIFY(dashRight > dashLeft && dashRight - dashLeft < 0.4 * s);
    QVERIFY(fullRight - fullLeft > 0.6 * s);
    // The longest value has to stay within the face, whose columns run from 20 to 229.
    QVERIFY(fullLeft >= 20 && fullRight < 230);
    QVERIFY(clockRight - clockLeft > 0.35 * s);
    // Both lines are centred on the face.
    for (const auto& [left, right] :
         {std::pair(dashLeft, dashRight), std::pair(fullLeft, fullRight), std::pair(clockLeft, clockRight)})
        QVERIFY2(std::abs((left + right) / 2.0 - 125) <= 0.03 * s, qPrintable(QString::number((left + right) / 2.0)));
    // The symbol is above, in the upper half.
    const auto [symbolTop, symbolBottom] = rowsOf(render(DockWidget::clock, QSizeF(250, 250), at(15, 7)), Qt::white);
    // The limits are rows 41 and 114.5, so the symbol starts clear of the top edge but above the
    // middle.
    QVERIFY(symbolTop > 20 + 0.1 * s && symbolTop < 20 + 0.45 * s);
    QVERIFY(symbolBottom > valueTop);
}

// The hour hand stands at 30 degrees per hour plus half a degree per minute, the minute hand at 6
// degrees per minute. At 09:45 that is 270 + 22.5 = 292.5 and 45 * 6 = 270.
void TestDockWidgetTile::analogHands_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QList<double>>("inkAt");  // angles at which the hands lie, 0.18 of the side out
    QTest::addColumn<QList<double>>("dialAt"); // angles free of hands
    // The dial angle 90 would be covered if the hour hand stayed on the three until the next full
    // hour.
    QTest::addRow("15:30: hour hand at 105, minute hand at 180")
        << at(15, 30) << QList<double>{105, 180} << QList<double>{0, 90, 120, 270};
    // The hands coincide, so one angle is listed; hours 0 and 12 must give the same picture.
    QTest::addRow("00:00: both hands point to twelve") << at(0, 0) << QList<double>{0} << QList<double>{90, 180, 270};
    QTest::addRow("12:00 is twelve too") << at(12, 0) << QList<double>{0} << QList<double>{90, 180, 270};
    QTest::addRow("09:45: hour hand at 292.5, minute hand at 270")
        << at(9, 45) << QList<double>{292.5, 270} << QList<double>{0, 90, 180, 310};
}

void TestDockWidgetTile::analogHands()
{
    QFETCH(QDateTime, date);
    QFETCH(QList<double>, inkAt);
    QFETCH(QList<double>, dialAt);
    const QImage image = render(DockWidget::analogClock, QSizeF(250, 250), date);
    const double s = 210;
    const QPointF centre(125, 125);
    const QColor ink = DockWidgetTile::analogInk();
    const QColor dial = QColor::fromRgbF(0.98f, 0.95f, 0.86f);
    for (double angle : inkAt) {
        // 0.18 of the side is 37.8 pixels from the centre: outside the centre dot, short of the
        // ticks, and within the length of both hands.
        const QPointF p = along(centre, angle, 0.18 * s);
        QVERIFY_COLOR(image, p.x(), p.y(), ink);
    }
    // Without these points a dial filled with ink would pass the loop above.
    for (double angle : dialAt) {
        const QPointF p = along(centre, angle, 0.18 * s);
        QVERIFY_COLOR(image, p.x(), p.y(), dial);
    }
}

void TestDockWidgetTile::analogDialTicksAndDot()
{
    // At 15:30 the hands stand at 105 and 180 degrees, which keeps them off the ticks sampled at
    // 90 and 30 degrees.
    const QImage image = render(DockWidget::analogClock, QSizeF(250, 250), at(15, 30));
    const double s = 210;
    const QPointF centre(125, 125);
    const QColor ink = DockWidgetTile::analogInk();
    const QColor dial = QColor::fromRgbF(0.98f, 0.95f, 0.86f);
    // Rim between the dial's edge (0.435) and the face's (0.5); nothing outside it.
    for (double angle : {0.0, 45.0, 200.0}) {
        const QPointF rim = along(centre, angle, 0.47 * s);
        QVERIFY_COLOR(image, rim.x(), rim.y(), ink);
        // 0.42 is just inside the dial's edge at 0.435, so a rim that is too wide fails here.
        const QPointF inside = along(centre, angle + 15, 0.42 * s);
        QVERIFY_COLOR(image, inside.x(), inside.y(), dial);
    }
    // Corners of the square around the round face: about 145 pixels from the centre, against a
    // radius of 105.
    QCOMPARE(image.pixelColor(22, 22).alpha(), 0);
    QCOMPARE(image.pixelColor(227, 227).alpha(), 0);
    // Hour ticks at opacity 0.9 and 0.092 long; the others at 0.52 and 0.052 long.
    QVERIFY_COLOR(image, centre.x() + 0.34 * s, centre.y(), over(ink, 0.9, dial));
    // Together with the sample at 0.34 this shows the tick's length: the long one at three o'clock
    // still has ink at 0.38.
    QVERIFY_COLOR(image, centre.x() + 0.38 * s, centre.y(), over(ink, 0.9, dial));
    const QPointF oneOClock = along(centre, 30, 0.34 * s);
    QVERIFY_COLOR(image, oneOClock.x(), oneOClock.y(), over(ink, 0.52, dial));
    // The short tick at one o'clock has already ended at 0.375.
    const QPointF pastMinorTick = along(centre, 30, 0.375 * s);
    QVERIFY_COLOR(image, pastMinorTick.x(), pastMinorTick.y(), dial);
    // Centre dot over the hands.
    QVERIFY_COLOR(image, centre.x(), centre.y(), QColor::fromRgbF(0.73f, 0.34f, 0.22f));
    // 7.35 pixels from the centre, so this also sets a lower limit for the dot's radius.
    QVERIFY_COLOR(image, centre.x() + 0.035 * s, centre.y(), QColor::fromRgbF(0.73f, 0.34f, 0.22f));
}

void TestDockWidgetTile::calendarPage()
{
    const QImage image = render(DockWidget::calendar, QSizeF(250, 250), at(15, 7));
    const double s = 210;
    const QColor page = QColor::fromRgbF(0.99f, 0.95f, 0.88f);
    // The weekday and the day number are told apart by colour alone: their red channels are about
    // 148 and 41, far beyond the tolerance of 20 used below.
    const QColor weekday = QColor::fromRgbF(0.58f, 0.22f, 0.17f);
    const QColor day = QColor::fromRgbF(0.16f, 0.13f, 0.12f);
    // The border lies inside the page's edge, 0.025 of the side wide, at 0.42 opacity.
    const QColor border = over(QColor::fromRgbF(0.63f, 0.41f, 0.25f), 0.42, page);
    // The middle of the border: it is 5.25 pixels wide, and 2.625 in from the edge reads column
    // 22.
    QVERIFY_COLOR(image, 20 + 0.0125 * s, 125, border);
    QVERIFY_COLOR(image, 125, 20 + s - 0.0125 * s, border);
    // 8.4 pixels in, where the border has ended and the plain page begins.
    QVERIFY_COLOR(image, 20 + 0.04 * s, 125, page);

    // Weekday above the day number, both centred and inside the page's padding.
    const auto [weekdayTop, weekdayBottom] = rowsOf(image, weekday, 20);
    const auto [dayTop, dayBottom] = rowsOf(image, day, 20);
    // Fails too when a colour is not found, since the span would then be {250, -1}.
    QVERIFY(weekdayTop > 20 && weekdayBottom < dayTop && dayBottom < 20 + s);
    // The search is limited to the weekday's own rows. The bottom is exclusive in columnsOf(),
    // hence the added 1.
    const auto [weekdayLeft, weekdayRight] = columnsOf(image, weekday, weekdayTop, weekdayBottom + 1, 20);
    const auto [dayLeft, dayRight] = columnsOf(image, day, dayTop, dayBottom + 1, 20);
    QVERIFY(std::abs((weekdayLeft + weekdayRight) / 2.0 - 125) <= 0.03 * s);
    QVERIFY(std::abs((dayLeft + dayRight) / 2.0 - 125) <= 0.03 * s);
    // The insets add up to 0.14 of the side, or 29.4 pixels, so the text may lie between 49.4 and
    // 200.6, with one pixel of slack for blended edges.
    QVERIFY(weekdayLeft >= 20 + (0.065 + 0.075) * s - 1 && weekdayRight <= 20 + s - (0.065 + 0.075) * s + 1);
    // The day number is far larger than the weekday: 0.52 against 0.165 of the side.
    QVERIFY((dayBottom - dayTop) > 2 * (weekdayBottom - weekdayTop));
    // The whole stack is centred vertically on the page.
    QVERIFY(std::abs((weekdayTop + dayBottom) / 2.0 - 125) <= 0.06 * s);
}

// Follows one text through the three outcomes of fitting: unchanged when there is room, scaled
// down to no less than 0.55, and cut with an ellipsis when even that is too wide.
void TestDockWidgetTile::longTextShrinksThenIsCut()
{
    // Nothing is drawn on it; the image serves as the device for which the text is measured.
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(20);
    const FittedText fits(QStringLiteral("24"), font, 400, 0.55, &device);
    QCOMPARE(fits.scale(), 1.0);
    QCOMPARE(fits.text(), QStringLiteral("24"));

    // With practically unlimited room this gives the unscaled width from which the tighter limits
    // are derived, so the test does not depend on the font in use.
    const FittedText natural(QStringLiteral("WEDNESDAY"), font, 10000, 0.55, &device);
    // 0.7 lies between the smallest scale and 1, so shrinking alone is enough and the text must
    // stay complete.
    const FittedText shrunk(QStringLiteral("WEDNESDAY"), font, natural.width() * 0.7, 0.55, &device);
    QVERIFY(shrunk.scale() < 1 && shrunk.scale() >= 0.55);
    QCOMPARE(shrunk.text(), QStringLiteral("WEDNESDAY"));
    QVERIFY(shrunk.width() <= natural.width() * 0.7);
    QVERIFY(shrunk.height() < natural.height());

    // At scale 0.55 the word needs more than the 0.4 on offer, so the scale stops at its minimum
    // and letters have to go.
    const FittedText cut(QStringLiteral("WEDNESDAY"), font, natural.width() * 0.4, 0.55, &device);
    QCOMPARE(cut.scale(), 0.55);
    // U+2026, the single ellipsis character rather than three full stops.
    QVERIFY(cut.text().endsWith(QChar(0x2026)));
    QVERIFY(cut.width() <= natural.width() * 0.4);
}

void TestDockWidgetTile::screenshot()
{
    // The four faces at the Dock tile's 128 points, at scale 2, and the battery's other states beside them.
    struct Face
    {
        DockWidget widget;
        std::optional<BatteryStatus> battery;
    };
    const QList<Face> faces{{DockWidget::clock, noBattery},
                            {DockWidget::analogClock, noBattery},
                            {DockWidget::calendar, noBattery},
                            {DockWidget::battery, BatteryStatus{87, false}},
                            {DockWidget::battery, BatteryStatus{100, true}},
                            {DockWidget::battery, noBattery}};
    const double tile = 128;
    // Room between the faces shows whether one draws beyond its tile.
    const double gap = 16;
    const QColor paper(236, 236, 236);
    // In points the sheet is 16 + 144 * 6 = 880 wide and 128 + 32 = 160 high; doubled, that makes
    // 1760 by 320 pixels.
    QImage sheet(QSize(int(gap + (tile + gap) * faces.size()), int(tile + 2 * gap)) * 2,
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the painter works in points and the positions below
    // need no factor of two.
    sheet.setDevicePixelRatio(2);
    sheet.fill(paper);
    QPainter painter(&sheet);
    QList<QRectF> tiles;
    for (int i = 0; i < faces.size(); ++i) {
        // Tile i starts at 16 + 144 * i, so the six start at 16, 160 and so on up to 736.
        tiles.append(QRectF(gap + i * (tile + gap), gap, tile, tile));
        DockWidgetTile(faces[i].widget, QSizeF(tile, tile), at(15, 7), faces[i].battery)
            .paint(painter, tiles.last().topLeft());
    }
    // Drawing has to be finished before the sheet is examined and saved.
    painter.end();
    LayoutChecks::verifyPictureWhole(sheet, tiles, paper);
    QVERIFY(Screenshots::save(sheet, QStringLiteral("widget-faces")));
}

// This needs the GUI application, not just the core one: text is painted and
// QGuiApplication::font() is read.
QTEST_MAIN(TestDockWidgetTile)
#include "tst_DockWidgetTile.moc"
