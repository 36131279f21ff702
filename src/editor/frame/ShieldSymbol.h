#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The "shield" symbol of the requirement notes and the SIP status link: an outlined shield drawn in one colour,
// centred in its box and as tall as the box allows.
namespace ShieldSymbol {

// The box the symbol takes beside text of the given line height.
qreal width(qreal lineHeight);
void paint(QPainter& painter, const QRectF& box, const QColor& color);

} // namespace ShieldSymbol
