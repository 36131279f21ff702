#pragma once

#include <QRectF>

class QPainter;
class QPalette;

// The surface every card of the editor's pages draws: a faint fill of the text colour with a hairline border a
// little stronger, its outline a continuous rounded rectangle or, for the editor card, a plain rounded one.
namespace CardSurface {

constexpr qreal radius = 9;

struct Tint
{
    float fill;
    float border;
};

void paint(QPainter& painter, const QRectF& bounds, const QPalette& palette, Tint tint, bool continuous);

} // namespace CardSurface
