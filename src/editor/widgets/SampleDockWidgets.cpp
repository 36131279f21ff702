#include "SampleDockWidgets.h"

#include "extras/DockWidgetTile.h"

QList<DockPreview::WidgetTile> SampleDockWidgets::tiles(const QList<DockWidget>& widgets, const QDateTime& date,
                                                        const std::optional<BatteryStatus>& battery)
{
    QList<DockPreview::WidgetTile> tiles;
    tiles.reserve(widgets.size());
    for (DockWidget widget : widgets) {
        tiles.append([widget, date, battery](QPainter& painter, const QRectF& frame) {
            DockWidgetTile(widget, frame.size(), date, battery).paint(painter, frame.topLeft());
        });
    }
    return tiles;
}
