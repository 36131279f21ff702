/*
 * Picks a tile's colours from its state flags and paints the fill, the border and, when focused, a
 * ring around them.
 */
#include "PreviewChoiceSurface.h"

#include "ContinuousRoundedRect.h"

#include <QPainter>

namespace {

QColor withAlpha(QColor color, double alpha)
{
    // Replaces the colour's own alpha rather than multiplying it.
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor PreviewChoiceSurface::fill(const PreviewPalette& palette) const
{
    // Tested first, so a selected tile keeps its accent fill when hovered, pressed or disabled.
    if (selected)
        return withAlpha(palette.accent, 0.13);
    if (enabled && (hovered || pressed))
        return withAlpha(palette.primary, 0.1);
    return withAlpha(palette.primary, 0.045);
}

QColor PreviewChoiceSurface::border(const PreviewPalette& palette) const
{
    return selected ? palette.accent : withAlpha(palette.primary, 0.09);
}

void PreviewChoiceSurface::paint(QPainter& painter, const QRectF& whole, const PreviewPalette& palette) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF rect = whole;
    if (focused) {
        // A pen straddles its path, so insetting by half its width keeps the ring inside the
        // rectangle. It covers the outer 2 points and the surface starts at 3, leaving a 1-point
        // gap.
        const double half = focusWidth / 2;
        painter.setPen(QPen(palette.accent, focusWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(whole.adjusted(half, half, -half, -half), cornerRadius + 1, cornerRadius + 1);
        rect = whole.adjusted(focusInset, focusInset, -focusInset, -focusInset);
    }
    painter.fillPath(ContinuousRoundedRect::path(rect, cornerRadius), fill(palette));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border(palette), borderWidth));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(rect, cornerRadius, borderWidth));
    painter.restore();
}
