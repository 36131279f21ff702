#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Stand-ins for the system's symbol images, drawn as simple glyphs. A symbol of size s (its font size) fills a
// square of side s around the given centre; unknown names draw a rounded square.
namespace PreviewSymbol {

void paint(QPainter& painter, const QString& name, const QPointF& center, double size, const QColor& color);

} // namespace PreviewSymbol
