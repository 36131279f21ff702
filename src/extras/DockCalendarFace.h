#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointF>
#include <QString>

class QPainter;

// The calendar page: the abbreviated weekday in capitals over the day of the month, on a rounded page with a
// thin border, in a square of the given side.
class DockCalendarFace
{
public:
    DockCalendarFace(double side, const QDateTime& date);

    QString weekdayText() const;
    QString dayText() const;

    void paint(QPainter& painter, const QPointF& topLeft) const;

    static QColor pageColor();
    // Drawn at 0.42 opacity.
    static QColor borderColor();
    static QColor weekdayColor();
    static QColor dayColor();

private:
    double m_side;
    QDateTime m_date;
};
