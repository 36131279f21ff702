/*
 * Lays the sample Dock out as plain rectangles, so that drawing and hit testing share one set of
 * frames. A single cursor runs along the shelf and hands each item its slot, whichever edge the
 * shelf lies on. The result belongs to the preview state it was computed from: tileAt() pairs
 * frames with DockPreview::tiles() by index, so a changed preview needs a new compute().
 */
#include "DockPreviewGeometry.h"

#include <utility>

DockPreviewGeometry DockPreviewGeometry::compute(const DockPreview& preview, const QRectF& bounds)
{
    DockPreviewGeometry geometry;
    geometry.bounds = bounds;
    geometry.iconSize = preview.iconSize();
    geometry.shelfRadius = preview.shelfRadius();

    const QList<DockPreview::Tile> tiles = preview.tiles();
    const DockEdge edge = preview.layout().edge;
    const bool row = edge == DockEdge::bottom;
    const double icon = geometry.iconSize;
    const double spacing = preview.itemSpacing();
    const double separatorLength = icon * 0.76;
    const double padding = preview.shelfPadding();

    const double shelfLength = preview.shelfLength();
    // The shelf is one tile thick with padding on both sides: a tile of 40 with padding 7 gives
    // 54.
    const double shelfBreadth = icon + 2 * padding;
    const double outer = preview.outerPadding();
    QRectF shelf;
    if (row) {
        shelf = QRectF(bounds.center().x() - shelfLength / 2, bounds.bottom() - outer - shelfBreadth, shelfLength,
                       shelfBreadth);
    } else {
        const double top = bounds.center().y() - shelfLength / 2;
        const double left = edge == DockEdge::left ? bounds.left() + outer : bounds.right() - outer - shelfBreadth;
        shelf = QRectF(left, top, shelfBreadth, shelfLength);
    }
    geometry.shelf = shelf;

    double position = (row ? shelf.left() : shelf.top()) + padding;
    const double crossStart = (row ? shelf.top() : shelf.left()) + padding;
    // Takes the next slot and moves the cursor past it and the spacing, so the order of calls is
    // the order on the shelf. The breadth is centred across the tile's square: with icons of 40
    // the separator is 30.4 long and starts 4.8 in.
    const auto place = [&](double extent, double breadth) {
        const double cross = crossStart + (icon - breadth) / 2;
        const QRectF frame = row ? QRectF(position, cross, extent, breadth) : QRectF(cross, position, breadth, extent);
        position += extent + spacing;
        return frame;
    };
    // The widget tiles are apps' tiles: after the other tiles, before the Trash's separator.
    bool widgetsPlaced = false;
    const auto placeWidgets = [&] {
        // The Trash tile triggers this inside the loop and the call after the loop covers a list
        // without one; the flag keeps the widgets from being placed twice.
        if (std::exchange(widgetsPlaced, true))
            return;
        for (qsizetype i = 0; i < preview.sampleWidgets().size(); ++i)
            geometry.widgets.append(place(icon, icon));
    };
    for (const DockPreview::Tile& tile : tiles) {
        if (tile.id == QStringLiteral("trash")) {
            placeWidgets();
            geometry.separator = place(1, separatorLength);
        }
        geometry.tiles.append(place(icon, icon));
    }
    placeWidgets();

    if (preview.showsWindow())
        geometry.window = QRectF(bounds.center().x() - 145, bounds.top() + 15, 290, 112);
    return geometry;
}

// The dot's outer side lies 4 points beyond the tile, towards the screen edge, whatever the
// diameter. On the left edge a tile starting at x 100 gets a dot of 3 from 96 to 99.
QRectF DockPreviewGeometry::dotRect(const QRectF& tile, DockEdge edge, double diameter)
{
    switch (edge) {
    case DockEdge::left:
        return QRectF(tile.left() - 4, tile.center().y() - diameter / 2, diameter, diameter);
    case DockEdge::right:
        return QRectF(tile.right() + 4 - diameter, tile.center().y() - diameter / 2, diameter, diameter);
    case DockEdge::bottom:
        break;
    }
    return QRectF(tile.center().x() - diameter / 2, tile.bottom() + 4 - diameter, diameter, diameter);
}

QRectF DockPreviewGeometry::scaled(const QRectF& tile, double scale)
{
    const QSizeF size = tile.size() * scale;
    return QRectF(tile.center().x() - size.width() / 2, tile.center().y() - size.height() / 2, size.width(),
                  size.height());
}

// Where an enlarged tile overlaps its neighbour the hovered one wins, which keeps the hover from
// flipping between them. Separator, widgets and gaps give no index.
std::optional<int> DockPreviewGeometry::tileAt(const QPointF& point, const DockPreview& preview) const
{
    const QList<DockPreview::Tile> list = preview.tiles();
    if (const std::optional<QString>& hovered = preview.hoveredIcon()) {
        for (qsizetype i = 0; i < list.size() && i < tiles.size(); ++i) {
            if (list.at(i).id == *hovered && scaled(tiles.at(i), preview.tileScale(*hovered)).contains(point))
                return int(i);
        }
    }
    for (qsizetype i = 0; i < list.size() && i < tiles.size(); ++i) {
        if (tiles.at(i).contains(point))
            return int(i);
    }
    return std::nullopt;
}
