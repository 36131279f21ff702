#include "AnalogDockClock.h"

#include "preview/ContinuousRoundedRect.h"

#include <QPainter>

namespace {

// A rounded bar of the given width and length whose centre lies offset above the face's centre, turned
// clockwise by the angle about that centre.
void paintBar(QPainter& painter, const QPointF& centre, double angle, double width, double length, double offset,
              double radius, const QColor& color)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.fillPath(ContinuousRoundedRect::path(QRectF(-width / 2, -offset - length / 2, width, length), radius),
                     color);
    painter.restore();
}

} // namespace

AnalogDockClock::AnalogDockClock(double side, const QDateTime& date, const QColor& ink) : m_side(side), m_ink(ink)
{
    const QTime time = date.toLocalTime().time();
    m_minutes = time.isValid() ? time.minute() : 0;
    m_hours = (time.isValid() ? time.hour() % 12 : 0) + m_minutes / 60.0;
}

QColor AnalogDockClock::dialColor()
{
    return QColor::fromRgbF(0.98f, 0.95f, 0.86f);
}

QColor AnalogDockClock::centreDotColor()
{
    return QColor::fromRgbF(0.73f, 0.34f, 0.22f);
}

void AnalogDockClock::paint(QPainter& painter, const QPointF& topLeft) const
{
    const double s = m_side;
    const QPointF centre = topLeft + QPointF(s / 2, s / 2);
    const auto circle = [&](double diameter) {
        return QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_ink);
    painter.drawEllipse(circle(s));
    painter.setBrush(dialColor());
    painter.drawEllipse(circle(0.87 * s));

    for (int i = 0; i < 12; ++i) {
        const bool hour = i % 3 == 0;
        const double width = (hour ? 0.037 : 0.022) * s;
        const double length = (hour ? 0.092 : 0.052) * s;
        QColor tick = m_ink;
        tick.setAlphaF(hour ? 0.9f : 0.52f);
        paintBar(painter, centre, i * 30.0, width, length, 0.34 * s, width / 2, tick);
    }
    paintBar(painter, centre, hourAngle(), 0.058 * s, 0.25 * s, 0.104 * s, 0.02 * s, m_ink);
    paintBar(painter, centre, minuteAngle(), 0.041 * s, 0.34 * s, 0.151 * s, 0.02 * s, m_ink);

    painter.setBrush(centreDotColor());
    painter.drawEllipse(circle(0.087 * s));
    painter.restore();
}
