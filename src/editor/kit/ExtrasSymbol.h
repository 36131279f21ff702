#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The system symbols of the extras pages, drawn as glyphs of the same meaning: "archivebox.fill",
// "checkmark.circle", "checkmark.circle.fill" and "info.circle". A symbol fills the largest square centred in its
// box; an unknown name draws nothing.
namespace ExtrasSymbol {

bool known(const QString& name);
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);
// The symbol on a transparent square of side points at the device pixel ratio.
QPixmap pixmap(const QString& name, double side, const QColor& color, qreal ratio);

} // namespace ExtrasSymbol
