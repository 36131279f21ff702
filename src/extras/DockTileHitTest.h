#pragma once

#include "DockHoverTile.h"
#include "platform/RunningApplications.h"

#include <QList>
#include <QPointF>
#include <optional>

// Which app tile of the Dock lies under a point, asked of the Dock's Accessibility tree, and the running app
// behind a tile. It keeps the Dock's application element between questions and makes a new one when the Dock
// has restarted or stops answering. Main thread only.
class DockTileHitTest
{
public:
    static constexpr double messagingTimeout = 0.15;

    // The app tile under a top-left-origin point; nothing on any Accessibility failure.
    std::optional<DockHoverTile> applicationTile(QPointF point);
    // The first element whose bounds hold the point decides: its tile, or nothing.
    static std::optional<DockHoverTile> tile(QPointF point, const QList<AXUIElement>& elements);
    // The running app of the tile: by its bundle's path, else its bundle identifier when one app has it, else its
    // title when one regular app has that name.
    static std::optional<RunningApplications::Application> runningApplication(const DockHoverTile& tile);

    // Drops the Dock's element; the next question makes a new one.
    void forget();
    bool hasDockElement() const { return m_dockPID.has_value(); }

private:
    std::optional<DockHoverTile> fallback(QPointF point) const;

    std::optional<qint32> m_dockPID;
    AXUIElement m_dockElement;
};
