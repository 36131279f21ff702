#include "editor/widgets/SampleDockWidgets.h"
#include "extras/DockWidgetTile.h"
#include "preview/DockPreviewPainter.h"
#include "support/LayoutChecks.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QPainter>
#include <QTest>

// The sample Dock with widget tiles, drawn and read back by pixel. Where the tiles lie is worked out here from
// the sample's measures: tile side, spacings, paddings and the separator before the Trash.
namespace {

constexpr double width = 800;

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 24), QTime(hour, minute), Qt::LocalTime);
}

bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor pixel(const QImage& image, const QPointF& point)
{
    const double ratio = image.devicePixelRatio();
    return image.pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

// The widget frames of a sample Dock of five tiles, the separator and the given number of widgets, which come
// after the four app tiles and before the separator and the Trash.
QList<QRectF> widgetFrames(DockEdge edge, double icon, int widgets, double height)
{
    const bool row = edge == DockEdge::bottom;
    const double spacing = row ? 6 : 4;
    const int items = 5 + 1 + widgets;
    const double length = (5 + widgets) * icon + 1 + (items - 1) * spacing + 14;
    const double breadth = icon + 14;
    const QPointF shelf = row ? QPointF((width - length) / 2, height - 14 - breadth)
                              : QPointF(edge == DockEdge::left ? 8 : width - 8 - breadth, (height - length) / 2);
    QList<QRectF> frames;
    double along = (row ? shelf.x() : shelf.y()) + 7 + 4 * (icon + spacing);
    const double across = (row ? shelf.y() : shelf.x()) + 7;
    for (int i = 0; i < widgets; ++i) {
        frames.append(row ? QRectF(along, across, icon, icon) : QRectF(across, along, icon, icon));
        along += icon + spacing;
    }
    return frames;
}

// The face inside a widget frame: 0.84 of the tile, centred.
QRectF face(const QRectF& frame)
{
    const double side = frame.width() * 0.84;
    return QRectF(frame.center().x() - side / 2, frame.center().y() - side / 2, side, side);
}

int whitePixels(const QImage& image, const QRectF& area)
{
    const double ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
        for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestSampleDockWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void facesFollowTheTilesOnABottomDock();
    void facesShowTheMomentAndBattery();
    void sideDockWithWidgets();
    void screenshot();

private:
    QImage render(DockEdge edge, const QList<DockWidget>& widgets, const QDateTime& date,
                  const std::optional<BatteryStatus>& battery, double ratio = 1);

    TestRoot m_root;
    DockPreviewPainter m_painter;
};

QImage TestSampleDockWidgets::render(DockEdge edge, const QList<DockWidget>& widgets, const QDateTime& date,
                                     const std::optional<BatteryStatus>& battery, double ratio)
{
    DockLayout layout;
    layout.size = 64;
    layout.edge = edge;
    DockPreview preview(DockStyle::tahoe(), layout, true);
    preview.setTrashAppearance(DockTrashAppearance{TrashIconState::empty, false});
    preview.setSampleWidgets(SampleDockWidgets::tiles(widgets, date, battery));
    const double height = preview.previewHeight();
    QImage image(QSize(int(width * ratio), int(height * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    PreviewPalette palette;
    palette.underPageBackground = QColor(128, 128, 128);
    m_painter.setPalette(palette);
    m_painter.setPhoto(std::nullopt);
    QPainter painter(&image);
    m_painter.paint(painter, QRectF(0, 0, width, height), preview);
    return image;
}

void TestSampleDockWidgets::facesFollowTheTilesOnABottomDock()
{
    const QImage image = render(DockEdge::bottom, DockWidget::allCases(), at(15, 0), BatteryStatus{87, false}, 2);
    const QList<QRectF> frames = widgetFrames(DockEdge::bottom, 49.92, 4, 136);

    // Digital clock and battery: their backgrounds fill the face, 0.84 of the tile, and stop at its edge.
    for (int i : {0, 3}) {
        const QRectF f = face(frames.at(i));
        const QColor ground = i == 0 ? DockWidgetTile::clockBackground() : DockWidgetTile::batteryBackground();
        QVERIFY2(near(pixel(image, QPointF(f.center().x(), f.top() + 2)), ground), qPrintable(QString::number(i)));
        QVERIFY(near(pixel(image, QPointF(f.left() + 1, f.center().y())), ground));
        QVERIFY(near(pixel(image, QPointF(f.right() - 1, f.center().y())), ground));
        QVERIFY(!near(pixel(image, QPointF(f.left() - 1.5, f.center().y())), ground, 30));
        QVERIFY(!near(pixel(image, QPointF(f.right() + 1.5, f.center().y())), ground, 30));
    }
    // Analog clock at 15:00: the rim's ink at the face's edge, the minute hand up to twelve, the hour hand to
    // three, and dial below the centre.
    const QRectF analog = face(frames.at(1));
    const double s = analog.width();
    const QPointF centre = analog.center();
    QVERIFY(near(pixel(image, QPointF(analog.left() + 0.03 * s, centre.y())), DockWidgetTile::analogInk()));
    QVERIFY(near(pixel(image, centre + QPointF(0, -0.25 * s)), DockWidgetTile::analogInk(), 20));
    QVERIFY(near(pixel(image, centre + QPointF(0.18 * s, 0)), DockWidgetTile::analogInk(), 20));
    QVERIFY(near(pixel(image, centre + QPointF(0, 0.2 * s)), QColor::fromRgbF(0.98f, 0.95f, 0.86f)));
    // Calendar page colour just inside its border, beside the texts.
    const QRectF page = face(frames.at(2));
    QVERIFY(near(pixel(image, QPointF(page.left() + 0.06 * page.width(), page.center().y())),
                 QColor::fromRgbF(0.99f, 0.95f, 0.88f)));
}

void TestSampleDockWidgets::facesShowTheMomentAndBattery()
{
    const QList<QRectF> frames = widgetFrames(DockEdge::bottom, 49.92, 2, 136);
    const QList<DockWidget> widgets{DockWidget::analogClock, DockWidget::battery};

    // Half past three: the minute hand points down to six, and the dial shows above the centre.
    const QImage halfPast = render(DockEdge::bottom, widgets, at(15, 30), std::nullopt, 2);
    const QRectF analog = face(frames.at(0));
    const double s = analog.width();
    QVERIFY(near(pixel(halfPast, analog.center() + QPointF(0, 0.25 * s)), DockWidgetTile::analogInk(), 20));
    QVERIFY(near(pixel(halfPast, analog.center() + QPointF(0, -0.25 * s)), QColor::fromRgbF(0.98f, 0.95f, 0.86f)));

    // The battery's value: a dash without a reading, far less white than "87%".
    const QRectF battery = face(frames.at(1));
    const QRectF value(battery.left(), battery.center().y(), battery.width(), battery.height() / 2);
    const int dash = whitePixels(halfPast, value);
    const int percent = whitePixels(render(DockEdge::bottom, widgets, at(15, 30), BatteryStatus{87, false}, 2), value);
    QVERIFY2(dash > 0 && percent > 2 * dash, qPrintable(QStringLiteral("%1 vs %2").arg(dash).arg(percent)));
}

void TestSampleDockWidgets::sideDockWithWidgets()
{
    const QList<DockWidget> widgets{DockWidget::clock, DockWidget::battery};
    for (DockEdge edge : {DockEdge::left, DockEdge::right}) {
        // Two widgets make the sample 19 × 2 + 142 points high and its tiles 15 points.
        const QImage image = render(edge, widgets, at(9, 41), BatteryStatus{50, true}, 2);
        QCOMPARE(image.height(), 180 * 2);
        const QList<QRectF> frames = widgetFrames(edge, 15, 2, 180);
        for (int i = 0; i < 2; ++i) {
            const QRectF f = face(frames.at(i));
            const QColor ground = i == 0 ? DockWidgetTile::clockBackground() : DockWidgetTile::batteryBackground();
            QVERIFY(near(pixel(image, QPointF(f.center().x(), f.top() + 0.5)), ground, 20));
            QVERIFY(!near(pixel(image, QPointF(f.center().x(), f.top() - 1)), ground, 30));
        }
    }
}

void TestSampleDockWidgets::screenshot()
{
    const QImage image = render(DockEdge::bottom, DockWidget::allCases(), at(15, 7), BatteryStatus{87, false}, 2);
    // Every widget tile shows inside the picture.
    LayoutChecks::verifyPictureWhole(image, widgetFrames(DockEdge::bottom, 49.92, 4, 136));
    QVERIFY(Screenshots::save(image, QStringLiteral("sample-dock-widgets")));
}

QTEST_MAIN(TestSampleDockWidgets)
#include "tst_SampleDockWidgets.moc"
