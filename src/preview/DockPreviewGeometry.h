#pragma once

#include "DockPreview.h"

#include <QList>
#include <QRectF>
#include <optional>

// Where the sample Dock's pieces lie inside the bounds it is drawn in, in points. Frames are the layout's,
// before any hover enlargement.
struct DockPreviewGeometry
{
    QRectF bounds;
    // The shelf's background: the padded row or column of tiles.
    QRectF shelf;
    double shelfRadius = 0;
    double iconSize = 0;
    // One frame per tile of DockPreview::tiles(), in order.
    QList<QRectF> tiles;
    // The separator before the Trash tile.
    QRectF separator;
    // One frame per widget tile, after the other tiles and before the separator.
    QList<QRectF> widgets;
    // The sample Finder window, when the preview shows one.
    std::optional<QRectF> window;

    static constexpr double cornerRadius = 12;

    static DockPreviewGeometry compute(const DockPreview& preview, const QRectF& bounds);

    // The running dot of a tile of the given frame.
    static QRectF dotRect(const QRectF& tile, DockEdge edge, double diameter);
    // The tile drawn at the given scale around its centre.
    static QRectF scaled(const QRectF& tile, double scale);

    // The index of the tile under the point: the hovered tile at its drawn size first, then the frames.
    std::optional<int> tileAt(const QPointF& point, const DockPreview& preview) const;
};
