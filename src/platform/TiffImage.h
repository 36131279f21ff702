#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The TIFF representation of an image, the form in which the Mac keeps images in defaults, through Qt's TIFF
// plugin (libtiff). Encoding writes one RGBA image, 16 bits a sample with unassociated alpha, LZW-compressed, at
// 72 dpi. Decoding takes what libtiff reads, at most maximumSide pixels on a side (read from the header before any
// pixel) and within the image files' allocation limit; anything else, or a missing plugin, does not decode.
class TiffImage
{
public:
    static constexpr int maximumSide = 4096;

    static std::optional<QByteArray> encode(const QImage& image);
    static std::optional<QImage> decode(const QByteArray& bytes);
};
