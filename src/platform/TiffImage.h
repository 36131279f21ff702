#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The TIFF representation of an image, the form in which the Mac keeps images in defaults. Encoding writes one
// RGBA image, 8 bits a sample with unassociated alpha, in one PackBits-compressed strip. Decoding takes baseline
// RGB and RGBA images of 8 bits a sample, uncompressed or PackBits, at most maximumSide pixels on a side;
// anything else does not decode.
class TiffImage
{
public:
    static constexpr int maximumSide = 4096;

    static std::optional<QByteArray> encode(const QImage& image);
    static std::optional<QImage> decode(const QByteArray& bytes);
};
