#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The system symbols of the widget faces, drawn as glyphs of the same meaning: "clock", "battery.75percent"
// and "battery.100percent.bolt". A symbol at a font size takes the box that size() gives.
namespace WidgetSymbol {

QSizeF size(const QString& name, double fontSize);
// background is the colour the symbol lies on: the charging bolt is set off from the charge by a gap of it.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color, const QColor& background);

} // namespace WidgetSymbol
