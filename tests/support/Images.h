#pragma once

#include <QByteArray>
#include <QColor>

// PNG bytes of an image of the given size filled with one colour.
QByteArray pngBytes(int width, int height, const QColor& color = Qt::red);

// PNG bytes (RGBA, 8 bits a channel) of an image of one colour, compressed row by row, so that images of many
// millions of pixels are made without holding their pixels.
QByteArray largePngBytes(int width, int height, const QColor& color);
