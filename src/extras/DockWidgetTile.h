#pragma once

#include "BatteryStatus.h"
#include "DockWidget.h"

#include <QColor>
#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

// One widget drawn as a square face: a digital clock, an analog clock, a calendar page or a battery gauge. The
// face's side is 0.84 of the frame's shorter side and it sits centred in the frame; every length is a fraction
// of that side, so the face looks the same at every size. It draws the moment and battery reading it is given.
class DockWidgetTile
{
public:
    DockWidgetTile(DockWidget widget, const QSizeF& size, const QDateTime& date,
                   const std::optional<BatteryStatus>& battery);

    static double faceSide(const QSizeF& size);
    // The face within the frame (0, 0, size).
    QRectF faceRect() const;

    // Paints the frame with its top left corner at origin; outside the face nothing is drawn.
    void paint(QPainter& painter, const QPointF& origin = QPointF()) const;

    // The digital clock's time: hour and minute as the locale writes them, without a day-period marker.
    static QString clockText(const QDateTime& date);
    // The battery face's value: the percentage, or an em dash without a reading.
    static QString batteryText(const std::optional<BatteryStatus>& battery);
    static QString batterySymbol(const std::optional<BatteryStatus>& battery);

    static QColor clockBackground();
    static QColor batteryBackground();
    static QColor analogInk();

private:
    void paintReadout(QPainter& painter, const QRectF& face, const QString& symbol, const QString& value,
                      const QColor& color) const;

    DockWidget m_widget;
    QSizeF m_size;
    QDateTime m_date;
    std::optional<BatteryStatus> m_battery;
};
