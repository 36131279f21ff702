/*
 * Gives the application's font a size that comes out the same on any device.
 */
#include "PreviewText.h"

#include <QGuiApplication>
#include <QPaintDevice>

QFont PreviewText::font(double size, QFont::Weight weight, const QPaintDevice* device)
{
    QFont font = QGuiApplication::font();
    const int dpi = device ? device->logicalDpiY() : 72;
    // At 96 dpi a size of 10 becomes 7.5 points, which is 10 pixels again.
    font.setPointSizeF(size * 72.0 / (dpi > 0 ? dpi : 72));
    font.setWeight(weight);
    return font;
}
