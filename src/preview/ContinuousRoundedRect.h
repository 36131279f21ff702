#pragma once

#include <QPainterPath>
#include <QRectF>

// Rounded rectangles with continuous corners: the curvature eases in along the edges instead of starting
// abruptly as a circular arc does. A radius larger than the rectangle allows is reduced to half its shorter side.
namespace ContinuousRoundedRect {

// How far along each edge a corner reaches, in multiples of the radius; beyond it the edges are straight.
constexpr double reach = 1.52866483;

QPainterPath path(const QRectF& rect, double radius);
// The shape a line of the given width stroked inside the rectangle's edge follows (the edge inset by half the width).
QPainterPath strokeBorderPath(const QRectF& rect, double radius, double lineWidth);
// The area such a line covers, as a pen of that width draws strokeBorderPath() at the given device scale; filled,
// it gives the line without stroking the path on every paint.
QPainterPath borderOutline(const QRectF& rect, double radius, double lineWidth, double scale);

} // namespace ContinuousRoundedRect
