/*
 * Draws named symbols as vector shapes in a requested colour, either onto a caller's painter or
 * into a pixmap. A name is offered to two other symbol sets first, and the shapes here serve the
 * names that neither knows. Geometry is given as fractions of a square centred in the box, so the
 * proportions hold as the size changes. The pixmap route runs the same painting code through a
 * callback, so a new shape has to be added in one place only.
 */
#include "AppIconSymbol.h"

#include "editor/kit/ExtrasSymbol.h"
#include "editor/kit/PageSymbol.h"
#include "editor/kit/SymbolPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The filled form puts white hands on a coloured disc; the other strokes rim and hands in the
// colour. The hands reuse whichever pen the branch left set.
void clock(QPainter& painter, const QRectF& s, const QColor& color, bool filled)
{
    // A stroke straddles its path, so insetting by a full line width keeps the rim inside the
    // square. A side of 20 gives a line of 2 and a face 16 wide.
    const qreal line = s.width() * 0.1;
    const QRectF face = s.adjusted(line, line, -line, -line);
    const QPointF centre = face.center();
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(face);
        painter.setPen(QPen(Qt::white, line, Qt::SolidLine, Qt::RoundCap));
    } else {
        painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(face);
    }
    painter.drawLine(centre, centre - QPointF(0, face.height() * 0.3));
    painter.drawLine(centre, centre + QPointF(face.width() * 0.22, 0));
}

// The white cross is painted over the disc, so the disc has to come first. Its arms reach 0.2 of
// the width from the centre on both axes.
void crossCircle(QPainter& painter, const QRectF& s, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(s.adjusted(1, 1, -1, -1));
    const qreal d = s.width() * 0.2;
    const QPointF c = s.center();
    painter.setPen(QPen(Qt::white, s.width() * 0.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    painter.drawLine(c + QPointF(d, -d), c + QPointF(-d, d));
}

// Head and body are filled without a pen, then the pen returns for the key strokes in the strip
// right of the body, which ends at 0.76 of the width.
void key(QPainter& painter, const QRectF& s, const QColor& color)
{
    const qreal w = s.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(s.left() + w * 0.25, s.top() + w * 0.05, w * 0.34, w * 0.34));
    QPainterPath body;
    body.addRoundedRect(QRectF(s.left() + w * 0.08, s.top() + w * 0.45, w * 0.68, w * 0.45), w * 0.2, w * 0.2);
    painter.drawPath(body);
    painter.setPen(QPen(color, w * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s.left() + w * 0.86, s.top() + w * 0.45), QPointF(s.left() + w * 0.86, s.bottom()));
    painter.drawLine(QPointF(s.left() + w * 0.86, s.top() + w * 0.7), QPointF(s.right(), s.top() + w * 0.7));
}

} // namespace

void AppIconSymbol::paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color)
{
    // The order decides who wins: a branch below is never reached for a name that either set
    // knows.
    if (ExtrasSymbol::known(name)) {
        ExtrasSymbol::paint(painter, name, box, color);
        return;
    }
    if (PageSymbol::known(name)) {
        PageSymbol::paint(painter, name, box, color);
        return;
    }
    // The shorter side sets the scale: a 30 by 20 box gives a 20 square, moved in 5 from the left.
    const qreal side = std::min(box.width(), box.height());
    const QRectF s(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // The floor of 1 keeps small symbols from thinning out: side 10 would give 0.9, while side 20
    // gives 1.8.
    const qreal line = std::max<qreal>(1, side * 0.09);
    // Pen, brush and render hint changes stay local through this save, so a new branch must not
    // return before the restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal w = side;
    const QRectF inner = s.adjusted(line, line, -line, -line);
    if (name == QStringLiteral("app")) {
        painter.drawRoundedRect(inner, w * 0.22, w * 0.22);
    } else if (name == QStringLiteral("arrow.clockwise")) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 80 and sweeping 300 clockwise leaves a gap from 80 to 140 degrees, and the
        // arrowhead sits by the 80 degree end.
        painter.drawArc(inner.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08), 80 * 16, -300 * 16);
        const QPointF tip(s.center().x() + w * 0.05, inner.top() + w * 0.08);
        painter.drawLine(tip, tip + QPointF(-w * 0.18, -w * 0.1));
        painter.drawLine(tip, tip + QPointF(-w * 0.14, w * 0.16));
    } else if (name == QStringLiteral("arrow.right")) {
        const qreal y = s.center().y();
        painter.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
        painter.drawLine(QPointF(inner.right(), y), QPointF(inner.right() - w * 0.3, y - w * 0.3));
        painter.drawLine(QPointF(inner.right(), y), QPointF(inner.right() - w * 0.3, y + w * 0.3));
    } else if (name == QStringLiteral("clock") || name == QStringLiteral("clock.fill")) {
        clock(painter, s, color, name.endsWith(QStringLiteral("fill")));
    } else if (name == QStringLiteral("exclamationmark.circle")) {
        painter.drawEllipse(inner);
        painter.drawLine(QPointF(s.center().x(), inner.top() + w * 0.22),
                         QPointF(s.center().x(), s.center().y() + w * 0.06));
        // The round cap turns this single point into a dot as wide as the line.
        painter.drawPoint(QPointF(s.center().x(), inner.bottom() - w * 0.2));
    } else if (name == QStringLiteral("folder.badge.plus")) {
        QPainterPath folder;
        folder.moveTo(inner.left(), inner.top() + w * 0.15);
        // The folder stops 0.2 short of the right edge to leave room for the plus at its lower
        // corner.
        folder.lineTo(inner.left() + w * 0.3, inner.top() + w * 0.15);
        folder.lineTo(inner.left() + w * 0.38, inner.top() + w * 0.25);
        folder.lineTo(inner.right() - w * 0.2, inner.top() + w * 0.25);
        folder.lineTo(inner.right() - w * 0.2, inner.bottom() - w * 0.1);
        folder.lineTo(inner.left(), inner.bottom() - w * 0.1);
        folder.closeSubpath();
        painter.drawPath(folder);
        const QPointF plus(inner.right() - w * 0.08, inner.bottom() - w * 0.12);
        painter.drawLine(plus - QPointF(w * 0.14, 0), plus + QPointF(w * 0.14, 0));
        painter.drawLine(plus - QPointF(0, w * 0.14), plus + QPointF(0, w * 0.14));
    } else if (name == QStringLiteral("lock")) {
        // Half a turn draws only the upper half of this rectangle, so the shackle is 0.25 of the
        // side tall.
        painter.drawArc(QRectF(s.center().x() - w * 0.2, inner.top(), w * 0.4, w * 0.5), 0, 180 * 16);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(inner.left() + w * 0.1, s.center().y() - w * 0.05, inner.width() - w * 0.2,
                                       inner.bottom() - s.center().y() + w * 0.05),
                                w * 0.08, w * 0.08);
    } else if (name == QStringLiteral("magnifyingglass")) {
        const QRectF lens(inner.left(), inner.top(), inner.width() * 0.68, inner.height() * 0.68);
        painter.drawEllipse(lens);
        // A circle's rim lies about 0.354 of its diameter from the centre on each axis along the
        // diagonal, so 0.36 starts the handle at the rim.
        painter.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36), inner.bottomRight());
    } else if (name == QStringLiteral("person.badge.key")) {
        key(painter, s, color);
    } else if (name == QStringLiteral("trash")) {
        painter.drawLine(QPointF(inner.left(), inner.top() + w * 0.15), QPointF(inner.right(), inner.top() + w * 0.15));
        painter.drawLine(QPointF(s.center().x() - w * 0.12, inner.top()),
                         QPointF(s.center().x() + w * 0.12, inner.top()));
        // The path stays open at the top, where the lid line already runs.
        QPainterPath can;
        can.moveTo(inner.left() + w * 0.1, inner.top() + w * 0.15);
        can.lineTo(inner.left() + w * 0.17, inner.bottom());
        can.lineTo(inner.right() - w * 0.17, inner.bottom());
        can.lineTo(inner.right() - w * 0.1, inner.top() + w * 0.15);
        painter.drawPath(can);
    } else if (name == QStringLiteral("xmark.circle.fill")) {
        crossCircle(painter, s, color);
    }
    // An unknown name matches no branch and gets here with nothing drawn and no error reported.
    painter.restore();
}

QPixmap AppIconSymbol::pixmap(const QString& name, double side, const QColor& color, qreal ratio)
{
    // The callback holds the name and colour by reference, so it must run before this call
    // returns.
    return symbolPixmap(side, ratio, [&](QPainter& painter, const QRectF& box) { paint(painter, name, box, color); });
}
