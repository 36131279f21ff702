/*
 * Draws a 28 by 16 rounded rectangle, inset by half a pixel so its one-pixel outline falls on
 * whole pixels.
 */
#include "ColorSwatch.h"

#include <QPainter>
#include <QPixmap>

QIcon ColorSwatch::icon(const QColor& color)
{
    QPixmap pixmap(28, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 15), 3, 3);
    return QIcon(pixmap);
}
