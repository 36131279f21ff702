#include "PreviewChoiceSurface.h"

#include "ContinuousRoundedRect.h"

#include <QPainter>

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor PreviewChoiceSurface::fill(const PreviewPalette& palette) const
{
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

void PreviewChoiceSurface::paint(QPainter& painter, const QRectF& rect, const PreviewPalette& palette) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(rect, cornerRadius), fill(palette));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border(palette), borderWidth));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(rect, cornerRadius, borderWidth));
    painter.restore();
}
