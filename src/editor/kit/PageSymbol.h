#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The system symbols of the editor's navigation and cards, drawn as line glyphs of the same meaning: the page
// symbols ("house", "dock.rectangle", "paintbrush", "square.grid.2x2", "square.grid.2x2.fill", "macwindow",
// "rectangle.on.rectangle", "checkmark.shield", "gearshape", "info.circle"), "shield", "square.on.square",
// "plus", "chevron.right", "checkmark" and "list.bullet". A symbol fills the largest square centred in its box; an unknown name
// draws nothing.
namespace PageSymbol {

bool known(const QString& name);
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);
// The symbol on a transparent square of side points at the device pixel ratio.
QPixmap pixmap(const QString& name, double side, const QColor& color, qreal ratio);

} // namespace PageSymbol
