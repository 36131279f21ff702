#pragma once

#include "extras/BatteryStatus.h"
#include "extras/DockWidget.h"
#include "preview/DockPreview.h"

#include <QDateTime>
#include <QList>
#include <optional>

// The sample Dock's widget tiles: one DockWidgetTile face per widget, drawn into the tile's square for the given
// moment and battery reading.
class SampleDockWidgets
{
public:
    SampleDockWidgets() = delete;

    static QList<DockPreview::WidgetTile> tiles(const QList<DockWidget>& widgets, const QDateTime& date,
                                                const std::optional<BatteryStatus>& battery);
};
