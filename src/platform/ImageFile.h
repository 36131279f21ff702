#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// Image bytes from outside. The pixel size in the header is checked before any pixel is decoded and the decoder
// has an allocation limit, so a file that claims a huge image is refused instead of exhausting memory.
class ImageFile
{
public:
    static constexpr qint64 maximumFileSize = 32 * 1024 * 1024;
    static constexpr int maximumSide = 4096;
    static constexpr int allocationLimitMegabytes = 128;

    // A real path (MacRoot::path of a Mac path); nothing when the file is missing, larger than maximumFileSize,
    // not an image, or larger than maximumSide on a side.
    static std::optional<QImage> read(const QString& realPath);
    static std::optional<QImage> decode(const QByteArray& bytes);

    // PNG bytes without text chunks.
    static std::optional<QByteArray> encodePng(const QImage& image);
};
