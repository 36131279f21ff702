#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <algorithm>
#include <cmath>

// A transparent square of side points at the device pixel ratio, with what paint draws in it.
template <typename Paint> QPixmap symbolPixmap(double side, qreal ratio, Paint&& paint)
{
    const int pixels = std::max(1, int(std::ceil(side * ratio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, side, side));
    return pixmap;
}
