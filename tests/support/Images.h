#pragma once

#include <QByteArray>
#include <QColor>
#include <optional>

// PNG bytes of an image of the given size filled with one colour.
QByteArray pngBytes(int width, int height, const QColor& color = Qt::red);

// HEIC bytes of an opaque image of the given size, left half in one colour and right half in the other, made with
// libheif's HEVC encoder; nothing when this libheif has no encoder.
std::optional<QByteArray> heicBytes(int width, int height, const QColor& left, const QColor& right);
