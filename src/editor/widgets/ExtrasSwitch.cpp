#include "ExtrasSwitch.h"

#include "editor/kit/DockVantrelStyle.h"

#include <QPainter>
#include <QPainterPath>

ExtrasSwitch::ExtrasSwitch(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAccessibleName(title);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void ExtrasSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the focus the track moves in to leave room for the ring.
    const bool focused = hasFocus() && isEnabled();
    const qreal inset = focused ? DockVantrelStyle::focusInset : 1;
    const QRectF track = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.16f);
    QColor fill = isChecked() ? palette().color(QPalette::Highlight) : off;
    // Off, the track is outlined so that it stands out from its ground.
    QColor edge = isChecked() ? fill : DockVantrelStyle::boundary(palette());
    if (!isEnabled()) {
        fill.setAlphaF(fill.alphaF() * 0.5f);
        edge.setAlphaF(edge.alphaF() * 0.45f);
    }
    QPainterPath shape;
    shape.addRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), track.height() / 2 - 0.5, track.height() / 2 - 0.5);
    painter.fillPath(shape, fill);
    painter.strokePath(shape, QPen(edge, 1));
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(QPen(isChecked() ? QColor(0, 0, 0, 40) : edge, isChecked() ? 0.5 : 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (focused)
        DockVantrelStyle::drawFocusRing(&painter, QRectF(rect()), rect().height() / 2.0, palette());
}
