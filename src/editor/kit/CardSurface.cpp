/*
 * Draws fill and border in one text colour at two strengths, with either outline kept inside the
 * bounds.
 */
#include "CardSurface.h"

#include "preview/ContinuousRoundedRect.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace CardSurface {

void paint(QPainter& painter, const QRectF& bounds, const QPalette& palette, Tint tint, bool continuous)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette.color(QPalette::WindowText);
    fill.setAlphaF(tint.fill);
    QColor border = fill;
    border.setAlphaF(tint.border);
    painter.setPen(QPen(border, 1));
    if (continuous) {
        painter.fillPath(ContinuousRoundedRect::path(bounds, radius), fill);
        painter.drawPath(ContinuousRoundedRect::strokeBorderPath(bounds, radius, 1));
        return;
    }
    QPainterPath shape;
    // A pen 1 wide reaches 0.5 to each side of its path. Inset by 0.5, the border ends exactly at
    // bounds, and the path's radius of 8.5 gives an outer radius of 9.
    shape.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.fillPath(shape, fill);
    painter.drawPath(shape);
}

} // namespace CardSurface
