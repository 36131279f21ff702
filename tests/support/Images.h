#pragma once

#include <QByteArray>
#include <QColor>

// PNG bytes of an image of the given size filled with one colour.
QByteArray pngBytes(int width, int height, const QColor& color = Qt::red);
