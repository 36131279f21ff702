#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointF>

class QPainter;

// The analog clock face: rim, dial, twelve ticks, hour and minute hands and the centre dot, in a square of
// the given side. Outside the rim nothing is drawn.
class AnalogDockClock
{
public:
    AnalogDockClock(double side, const QDateTime& date, const QColor& ink);

    // Clockwise from twelve o'clock, in degrees: the hour hand moves on with the minutes; seconds are not shown.
    double hourAngle() const { return m_hours * 30.0; }
    double minuteAngle() const { return m_minutes * 6.0; }

    void paint(QPainter& painter, const QPointF& topLeft) const;

    static QColor dialColor();
    static QColor centreDotColor();

private:
    double m_side;
    double m_hours;
    double m_minutes;
    QColor m_ink;
};
