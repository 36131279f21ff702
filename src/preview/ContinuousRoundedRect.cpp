/*
 * Builds the outline from straight edges and three cubic curves per corner, with control points
 * given as multiples of the radius. When the radius is zero or the eased corners do not fit,
 * path() falls back to a simpler rectangle. The border functions build on it, first insetting the
 * path, then turning it into a fillable area.
 */
#include "ContinuousRoundedRect.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

using ContinuousRoundedRect::reach;

QPainterPath ContinuousRoundedRect::path(const QRectF& rect, double radius)
{
    QPainterPath shape;
    if (rect.width() <= 0 || rect.height() <= 0)
        return shape;
    const double half = std::min(rect.width(), rect.height()) / 2;
    // A radius that is not finite counts as 0. For 100 by 40, half is 20, so a radius of 30
    // becomes 20.
    const double r = std::isfinite(radius) ? std::clamp(radius, 0.0, half) : 0.0;
    if (r <= 0) {
        shape.addRect(rect);
        return shape;
    }
    // With half at 20, the eased corner fits up to a radius of about 13.08, since 13.08 ×
    // 1.52866483 is just under 20.
    if (r * reach > half) {
        // No room for the eased corner: the circular one is the closest shape that fits.
        shape.addRoundedRect(rect, r, r);
        return shape;
    }
    const double l = rect.left();
    const double t = rect.top();
    const double w = rect.width();
    const double h = rect.height();
    const auto p = [&](double x, double y) {
        return QPointF(l + x, t + y);
    };

    // Clockwise from the top edge. With r = 10 and a width of 100, the top line runs from x =
    // 15.29 to 84.71.
    shape.moveTo(p(reach * r, 0));
    shape.lineTo(p(w - reach * r, 0));
    // The second half of a corner mirrors the first across its diagonal, hence the same factors
    // with x and y swapped.
    shape.cubicTo(p(w - 1.08849323 * r, 0), p(w - 0.86840689 * r, 0), p(w - 0.63149399 * r, 0.07491100 * r));
    shape.cubicTo(p(w - 0.37282392 * r, 0.16905899 * r), p(w - 0.16905899 * r, 0.37282392 * r),
                  p(w - 0.07491100 * r, 0.63149399 * r));
    shape.cubicTo(p(w, 0.86840689 * r), p(w, 1.08849323 * r), p(w, reach * r));
    shape.lineTo(p(w, h - reach * r));
    shape.cubicTo(p(w, h - 1.08849323 * r), p(w, h - 0.86840689 * r), p(w - 0.07491100 * r, h - 0.63149399 * r));
    shape.cubicTo(p(w - 0.16905899 * r, h - 0.37282392 * r), p(w - 0.37282392 * r, h - 0.16905899 * r),
                  p(w - 0.63149399 * r, h - 0.07491100 * r));
    shape.cubicTo(p(w - 0.86840689 * r, h), p(w - 1.08849323 * r, h), p(w - reach * r, h));
    shape.lineTo(p(reach * r, h));
    shape.cubicTo(p(1.08849323 * r, h), p(0.86840689 * r, h), p(0.63149399 * r, h - 0.07491100 * r));
    shape.cubicTo(p(0.37282392 * r, h - 0.16905899 * r), p(0.16905899 * r, h - 0.37282392 * r),
                  p(0.07491100 * r, h - 0.63149399 * r));
    shape.cubicTo(p(0, h - 0.86840689 * r), p(0, h - 1.08849323 * r), p(0, h - reach * r));
    shape.lineTo(p(0, reach * r));
    shape.cubicTo(p(0, 1.08849323 * r), p(0, 0.86840689 * r), p(0.07491100 * r, 0.63149399 * r));
    shape.cubicTo(p(0.16905899 * r, 0.37282392 * r), p(0.37282392 * r, 0.16905899 * r),
                  p(0.63149399 * r, 0.07491100 * r));
    shape.cubicTo(p(0.86840689 * r, 0), p(1.08849323 * r, 0), p(reach * r, 0));
    shape.closeSubpath();
    return shape;
}

QPainterPath ContinuousRoundedRect::strokeBorderPath(const QRectF& rect, double radius, double lineWidth)
{
    const double inset = lineWidth / 2;
    return path(rect.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset));
}

QPainterPath ContinuousRoundedRect::borderOutline(const QRectF& rect, double radius, double lineWidth, double scale)
{
    // A pen's defaults, and the painter's flattening of curves for the scale.
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    // At scale 2 the tolerance is 0.125, a quarter of a device pixel.
    stroker.setCurveThreshold(scale > 0 ? 0.25 / scale : 0.25);
    return stroker.createStroke(strokeBorderPath(rect, radius, lineWidth));
}
