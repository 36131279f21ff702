/*
 * Draws four named symbols from filled and stroked paths, with all measures given as fractions of
 * a square's side, so one set of numbers serves every size. paint() fits that square into the
 * caller's box, picks the drawing function by name and leaves the painter's state as it found it;
 * pixmap() passes the same paint() to symbolPixmap(). The names stand both in known() and in
 * paint(), so a new symbol has to be entered in both.
 */
#include "ExtrasSymbol.h"

#include "SymbolPixmap.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The shorter side decides: a box 30 wide and 20 high at the origin gives a square of 20 whose
// left edge is at 5 and top at 0.
QRectF square(const QRectF& box)
{
    const double side = qMin(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

void archiveBox(QPainter& painter, const QRectF& s, const QColor& color)
{
    const double u = s.width();
    const QRectF lid(s.left() + 0.04 * u, s.top() + 0.14 * u, 0.92 * u, 0.2 * u);
    const QRectF body(s.left() + 0.1 * u, lid.bottom() + 0.06 * u, 0.8 * u, 0.5 * u);
    QPainterPath shape;
    shape.addRoundedRect(lid, 0.05 * u, 0.05 * u);
    shape.addRoundedRect(body, 0.07 * u, 0.07 * u);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(s.center().x() - 0.15 * u, body.top() + 0.12 * u, 0.3 * u, 0.09 * u), 0.045 * u,
                          0.045 * u);
    // The handle is cut out of the body rather than painted over it, so whatever lies behind the
    // symbol shows through.
    painter.fillPath(shape.subtracted(handle), color);
}

void circleOutline(QPainter& painter, const QRectF& s, const QColor& color)
{
    const double line = s.width() * 0.09;
    painter.setPen(QPen(color, line));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the ellipse, so half its width is taken off each edge to keep the ring
    // inside the square: side 100 gives a line of 9 and an inset of 4.5.
    painter.drawEllipse(s.adjusted(line / 2, line / 2, -line / 2, -line / 2));
}

QPainterPath checkmark(const QRectF& s)
{
    const double u = s.width();
    QPainterPath path(QPointF(s.left() + 0.29 * u, s.top() + 0.52 * u));
    path.lineTo(s.left() + 0.44 * u, s.top() + 0.67 * u);
    path.lineTo(s.left() + 0.72 * u, s.top() + 0.35 * u);
    return path;
}

void checkmarkCircle(QPainter& painter, const QRectF& s, const QColor& color, bool filled)
{
    const double line = s.width() * 0.09;
    QPen mark(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (filled) {
        QPainterPath disc;
        disc.addEllipse(s);
        // The stroke is turned into an area with the same width, caps and joins as the pen,
        // because only an area can be subtracted from the disc; the mark becomes a gap.
        QPainterPath stroke = QPainterPathStroker(mark).createStroke(checkmark(s));
        painter.fillPath(disc.subtracted(stroke), color);
        return;
    }
    circleOutline(painter, s, color);
    // circleOutline() leaves its own pen set, so the round-capped one has to be set after it.
    painter.setPen(mark);
    painter.drawPath(checkmark(s));
}

void infoCircle(QPainter& painter, const QRectF& s, const QColor& color)
{
    circleOutline(painter, s, color);
    const double u = s.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(s.center().x(), s.top() + 0.3 * u), 0.06 * u, 0.06 * u);
    painter.drawRoundedRect(QRectF(s.center().x() - 0.045 * u, s.top() + 0.42 * u, 0.09 * u, 0.33 * u), 0.04 * u,
                            0.04 * u);
}

} // namespace

bool ExtrasSymbol::known(const QString& name)
{
    return name == u"archivebox.fill" || name == u"checkmark.circle" || name == u"checkmark.circle.fill" ||
           name == u"info.circle";
}

void ExtrasSymbol::paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color)
{
    const QRectF s = square(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == u"archivebox.fill")
        archiveBox(painter, s, color);
    else if (name == u"checkmark.circle")
        checkmarkCircle(painter, s, color, false);
    else if (name == u"checkmark.circle.fill")
        checkmarkCircle(painter, s, color, true);
    else if (name == u"info.circle")
        infoCircle(painter, s, color);
    painter.restore();
}

QPixmap ExtrasSymbol::pixmap(const QString& name, double side, const QColor& color, qreal ratio)
{
    return symbolPixmap(side, ratio, [&](QPainter& painter, const QRectF& box) { paint(painter, name, box, color); });
}
