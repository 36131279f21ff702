/*
 * Draws an outlined shield as a path scaled to the box it is given. width tells callers how much
 * room to reserve beside a line of text, and paint then fits the shield into whatever box it
 * receives.
 */
#include "ShieldSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

qreal ShieldSymbol::width(qreal lineHeight)
{
    return lineHeight * 0.8;
}

void ShieldSymbol::paint(QPainter& painter, const QRectF& box, const QColor& color)
{
    // The shield is 1.2 times as tall as it is wide, and the tighter side of the box decides: 16
    // by 20 gives min(17.2, 19.2) = 17.2 tall and about 14.3 wide.
    const qreal height = std::min(box.height() * 0.86, box.width() * 1.2);
    const qreal w = height / 1.2;
    const qreal stroke = std::max(1.0, height / 11);
    const QRectF shield(box.center().x() - w / 2, box.center().y() - height / 2, w, height);
    // A pen is centred on its path, so the inset of half a stroke keeps the outline's outer edge
    // within the shield's rectangle.
    const QRectF inner = shield.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);

    // Flat shoulders, straight sides, then two curves meeting in the point at the bottom.
    QPainterPath path;
    const qreal top = inner.top();
    const qreal cx = inner.center().x();
    // The path runs clockwise from the top centre, and its left half mirrors the right, so a
    // factor changed on one side must change on the other.
    path.moveTo(cx, top);
    path.cubicTo(cx + inner.width() * 0.22, top + inner.height() * 0.1, inner.right() - inner.width() * 0.1, top,
                 inner.right(), top + inner.height() * 0.12);
    path.lineTo(inner.right(), top + inner.height() * 0.45);
    path.cubicTo(inner.right(), top + inner.height() * 0.75, cx + inner.width() * 0.2, inner.bottom() - 1, cx,
                 inner.bottom());
    path.cubicTo(cx - inner.width() * 0.2, inner.bottom() - 1, inner.left(), top + inner.height() * 0.75, inner.left(),
                 top + inner.height() * 0.45);
    path.lineTo(inner.left(), top + inner.height() * 0.12);
    path.cubicTo(inner.left() + inner.width() * 0.1, top, cx - inner.width() * 0.22, top + inner.height() * 0.1, cx,
                 top);
    path.closeSubpath();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}
