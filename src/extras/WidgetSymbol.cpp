/*
 * Gives the size of a widget's symbol and paints it. Names beginning with "battery." are drawn
 * here as shapes, and other names go to PreviewSymbol. size() and paintBattery() share
 * batteryHeight, which lets the painter work back from the box to the font size.
 */
#include "WidgetSymbol.h"

#include "preview/PreviewSymbol.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A battery glyph is this many font sizes wide and high.
constexpr double batteryWidth = 1.5;
constexpr double batteryHeight = 0.72;

bool isBattery(const QString& name)
{
    return name.startsWith(QStringLiteral("battery."));
}

void paintBattery(QPainter& painter, const QRectF& box, double level, bool bolt, const QColor& color,
                  const QColor& background)
{
    // Recovers the font size: size 20 gives a box 30 by 14.4, and 14.4 / 0.72 is 20 again. The
    // measures below are fractions of it.
    const double f = box.height() / batteryHeight;
    const double stroke = 0.075 * f;
    // The pen straddles the outline, so the body is inset by half a stroke, and 0.14 of the font
    // size stays free on the right for the nub.
    const QRectF body(box.left() + stroke / 2, box.top() + stroke / 2, box.width() - 0.14 * f - stroke,
                      box.height() - stroke);
    painter.setPen(QPen(color, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 0.2 * f, 0.2 * f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const double nubHeight = 0.26 * f;
    painter.drawRoundedRect(QRectF(body.right() + 0.05 * f, box.center().y() - nubHeight / 2, 0.07 * f, nubHeight),
                            0.035 * f, 0.035 * f);
    const QRectF inner = body.adjusted(0.11 * f, 0.11 * f, -0.11 * f, -0.11 * f);
    // The level, from 0 to 1, scales only the width, so the charge grows from the left.
    painter.drawRoundedRect(QRectF(inner.topLeft(), QSizeF(inner.width() * level, inner.height())), 0.08 * f, 0.08 * f);
    if (!bolt)
        return;
    const QPointF c = body.center();
    const double h = box.height() * 0.9;
    // Maps fractions of h, measured from the centre of the body, to points; y from -0.5 to 0.5
    // spans 0.9 of the box height.
    const auto at = [&](double x, double y) {
        return QPointF(c.x() + x * h, c.y() + y * h);
    };
    QPainterPath shape;
    shape.moveTo(at(0.08, -0.5));
    shape.lineTo(at(-0.2, 0.07));
    shape.lineTo(at(-0.01, 0.07));
    shape.lineTo(at(-0.08, 0.5));
    shape.lineTo(at(0.2, -0.07));
    shape.lineTo(at(0.01, -0.07));
    shape.closeSubpath();
    // The bolt has the same colour as the charge behind it, so an outline in the background colour
    // sets it apart.
    painter.setPen(QPen(background, 0.06 * f, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(color);
    painter.drawPath(shape);
}

} // namespace

QSizeF WidgetSymbol::size(const QString& name, double fontSize)
{
    if (isBattery(name))
        return {batteryWidth * fontSize, batteryHeight * fontSize};
    return {fontSize, fontSize};
}

void WidgetSymbol::paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color,
                         const QColor& background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The exact name comes first because it also passes isBattery(), which would draw it without
    // the bolt.
    if (name == QStringLiteral("battery.100percent.bolt"))
        paintBattery(painter, box, 1.0, true, color, background);
    else if (isBattery(name))
        paintBattery(painter, box, 0.75, false, color, background);
    else
        PreviewSymbol::paint(painter, name, box.center(), std::min(box.width(), box.height()), color);
    painter.restore();
}
