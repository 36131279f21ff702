#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// HEIF and HEIC images (the Mac's desktop pictures) through libheif, which Qt has no plug-in for here. The size
// of the primary image is checked against the caller's limits before anything is decoded.
class HeifImage
{
public:
    // Bytes whose file-type box names a HEIF brand.
    static bool isHeif(const QByteArray& bytes);

    // The primary image's size after its rotation and mirroring (or as stored), from the header alone.
    static std::optional<QSize> size(const QByteArray& bytes, bool applyOrientation);

    // The primary image, refused when it is larger than maximumSide on a side, has more than maximumPixels, or
    // its decoded pixels would need more than allocationLimitMegabytes.
    static std::optional<QImage> decode(const QByteArray& bytes, int maximumSide, qint64 maximumPixels,
                                        int allocationLimitMegabytes, bool applyOrientation);
};
