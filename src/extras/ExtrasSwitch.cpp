/*
 * Paints a checkable button as a rounded track with a white knob, at the right end when checked
 * and at the left otherwise.
 */
#include "ExtrasSwitch.h"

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
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.16f);
    QColor fill = isChecked() ? palette().color(QPalette::Highlight) : off;
    // Halves the opacity the colour already has, so a disabled switch that is off goes from 0.16
    // to 0.08.
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    QPainterPath shape;
    shape.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.fillPath(shape, fill);
    // Leaves 2 units free around the knob: a track 20 high gets a knob of 16.
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
