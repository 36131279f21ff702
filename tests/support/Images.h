#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <optional>

class QImage;

// The image's bytes in the format, at the quality (-1: the format's default); empty when it cannot be written.
QByteArray encodedImage(const QImage& image, const char* format = "PNG", int quality = -1);

// An icon with every level of alpha and colour: a diagonal gradient of hues from hue that fades out.
QImage gradientIcon(int side, int hue);

// The largest difference of any channel of any pixel, both taken premultiplied; 256 for images of other sizes.
int maximumDifference(const QImage& first, const QImage& second);

// Whether most of the picture is filled with a strong red, as a destructive button is under its white text.
bool mostlyRed(const QImage& drawn);

// PNG bytes of an image of the given size filled with one colour.
QByteArray pngBytes(int width, int height, const QColor& color = Qt::red);

// A PNG chunk: its length, type, payload and checksum.
QByteArray pngChunk(const QByteArray& type, const QByteArray& payload);

// A 16 × 16 PNG whose header chunk claims the given size, with a correct checksum.
QByteArray pngClaiming(quint32 width, quint32 height);

// PNG bytes (RGBA, 8 bits a channel) of an image of one colour, compressed row by row, so that images of many
// millions of pixels are made without holding their pixels.
QByteArray largePngBytes(int width, int height, const QColor& color);

// A 5 × 3 TIFF as earlier versions stored images: little-endian, 8 bits a sample, one PackBits strip, unassociated
// alpha. Rows 0 and 2 are earlierStoredTiffRow(); row 1 is the same row turned left by two.
QByteArray earlierStoredTiff();
QList<QColor> earlierStoredTiffRow();

// A GIF of one frame, frame pixels wide and high at the top left of a logical screen of screen's size, every pixel
// red.
QByteArray gifBytes(const QSize& screen, const QSize& frame);

// HEIC bytes of an opaque image of the given size, left half in one colour and right half in the other, made with
// libheif's HEVC encoder; nothing when this libheif has no encoder.
std::optional<QByteArray> heicBytes(int width, int height, const QColor& left, const QColor& right);
