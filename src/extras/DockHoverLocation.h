#pragma once

#include "model/DockLayout.h"
#include "platform/Screens.h"

#include <QPointF>
#include <QRectF>
#include <optional>

// Where the pointer is relative to the Dock: the Dock's edge, the screen that holds the pointer and the pointer
// itself, with the conversions between the two coordinate spaces and the geometry of the gallery panel.
// Top-left-origin coordinates are Accessibility's (and Qt's global ones); AppKit coordinates have their origin
// at the bottom left of the primary screen with Y growing upwards. Rectangles in AppKit coordinates keep their
// lowest Y in y() and grow upwards by height().
struct DockHoverLocation
{
    // The band along the Dock's edge in which the pointer counts as near the Dock, whatever the Dock's size.
    static constexpr double band = 192;
    static constexpr double panelGap = 26;
    static constexpr double panelMargin = 8;

    DockEdge edge = DockEdge::bottom;
    QRectF screenFrame;  // AppKit
    QPointF quartzPoint; // top-left origin
    double globalTop = 0;

    // The pointer's location now, or nothing when it is not within the band of the Dock's edge.
    static std::optional<DockHoverLocation> current(DockEdge edge);
    // The same for a pointer in AppKit coordinates and these screens, the primary one first.
    static std::optional<DockHoverLocation> at(DockEdge edge, QPointF appKitPoint,
                                               const QList<Screens::Screen>& screens);

    // A top-left-origin rectangle in AppKit coordinates, and back.
    QRectF appKitFrame(const QRectF& topLeftFrame) const;
    QRectF topLeftFrame(const QRectF& appKitFrame) const;
    // appKitFrame of the frame, or of a zero-size rectangle at the pointer when there is none.
    QRectF anchor(const std::optional<QRectF>& topLeftFrame) const;
    // Beside the icon on the side away from the Dock's edge, kept 8 pt inside the screen (AppKit).
    QRectF panelFrame(const QSizeF& size, const QRectF& iconFrame) const;
    // The corridor between the icon and the panel in which the pointer may travel (AppKit).
    QRectF bridge(const QRectF& iconFrame, const QRectF& panelFrame) const;
};
