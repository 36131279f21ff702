/*
 * Draws a widget's face from values fixed at construction. paint() places the square face in the
 * frame and either hands it to the analog clock or calendar painter, or calls paintReadout(),
 * which draws a symbol above a line of text for the digital clock and the battery. Nothing here
 * reads the time or the battery itself, so a new moment needs a new tile.
 */
#include "DockWidgetTile.h"

#include "AnalogDockClock.h"
#include "DockCalendarFace.h"
#include "FittedText.h"
#include "LocaleDateText.h"
#include "WidgetSymbol.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewText.h"

#include <QPainter>
#include <algorithm>

DockWidgetTile::DockWidgetTile(DockWidget widget, const QSizeF& size, const QDateTime& date,
                               const std::optional<BatteryStatus>& battery)
    : m_widget(widget), m_size(size), m_date(date), m_battery(battery)
{
}

double DockWidgetTile::faceSide(const QSizeF& size)
{
    // A frame of 100 by 80 gives 0.84 × 80 = 67.2; a negative size gives 0 rather than a negative
    // side.
    return std::max(0.0, 0.84 * std::min(size.width(), size.height()));
}

QRectF DockWidgetTile::faceRect() const
{
    const double s = faceSide(m_size);
    // For 100 by 80 the face starts at x (100 − 67.2) / 2 = 16.4 and y (80 − 67.2) / 2 = 6.4.
    return QRectF((m_size.width() - s) / 2, (m_size.height() - s) / 2, s, s);
}

QString DockWidgetTile::clockText(const QDateTime& date)
{
    return LocaleDateText::formatWithoutDayPeriod(date, QStringLiteral("jm"));
}

QString DockWidgetTile::batteryText(const std::optional<BatteryStatus>& battery)
{
    return battery ? QString::number(battery->percent) + QLatin1Char('%') : QStringLiteral("\u2014");
}

QString DockWidgetTile::batterySymbol(const std::optional<BatteryStatus>& battery)
{
    // The symbol tells only charging from not charging; its fill does not follow the percentage,
    // and a missing reading gets the plain one too.
    return battery && battery->charging ? QStringLiteral("battery.100percent.bolt")
                                        : QStringLiteral("battery.75percent");
}

QColor DockWidgetTile::clockBackground()
{
    return QColor::fromRgbF(0.16f, 0.38f, 0.66f);
}

QColor DockWidgetTile::batteryBackground()
{
    return QColor::fromRgbF(0.12f, 0.46f, 0.33f);
}

QColor DockWidgetTile::analogInk()
{
    return QColor::fromRgbF(0.13f, 0.15f, 0.18f);
}

void DockWidgetTile::paint(QPainter& painter, const QPointF& origin) const
{
    const QRectF face = faceRect().translated(origin);
    // An empty frame has no face, and the painters below are not asked to draw at side 0.
    if (face.width() <= 0)
        return;
    switch (m_widget.kind()) {
    case DockWidget::clock:
        paintReadout(painter, face, QStringLiteral("clock"), clockText(m_date), clockBackground());
        break;
    case DockWidget::analogClock:
        AnalogDockClock(face.width(), m_date, analogInk()).paint(painter, face.topLeft());
        break;
    case DockWidget::calendar:
        DockCalendarFace(face.width(), m_date).paint(painter, face.topLeft());
        break;
    case DockWidget::battery:
        paintReadout(painter, face, batterySymbol(m_battery), batteryText(m_battery), batteryBackground());
        break;
    }
}

void DockWidgetTile::paintReadout(QPainter& painter, const QRectF& face, const QString& symbol, const QString& value,
                                  const QColor& color) const
{
    const double s = face.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(face, 0.24 * s), color);

    const QSizeF symbolSize = WidgetSymbol::size(symbol, 0.27 * s);
    // The font is made for the painter's device, the same one the line is measured on.
    const QFont valueFont = PreviewText::font(0.29 * s, QFont::DemiBold, painter.device());
    const FittedText line(value, valueFont, s, 0.65, painter.device());

    const double spacing = 0.035 * s;
    const double top = face.top() + (s - (symbolSize.height() + spacing + line.height())) / 2;
    const QRectF symbolBox(face.center().x() - symbolSize.width() / 2, top, symbolSize.width(), symbolSize.height());
    WidgetSymbol::paint(painter, symbol, symbolBox, Qt::white, color);
    line.draw(painter, QRectF(face.left(), symbolBox.bottom() + spacing, s, line.height()), Qt::white);
    painter.restore();
}
