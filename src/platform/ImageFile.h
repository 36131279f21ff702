#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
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

    struct Limits
    {
        int maximumSide = ImageFile::maximumSide;
        qint64 maximumPixels = qint64(ImageFile::maximumSide) * ImageFile::maximumSide;
        int allocationLimitMegabytes = ImageFile::allocationLimitMegabytes;
        // Above 0: the image is decoded with its longer side brought down to this many pixels.
        int fitSide = 0;
        // An image that is brought down to fitSide may exceed maximumSide and maximumPixels up to this many
        // pixels; the decoder still has only the allocation limit for its work.
        qint64 maximumScaledPixels = 0;
        // Rotate and mirror by the file's orientation tag.
        bool applyOrientation = false;
    };

    // A real path (MacRoot::path of a Mac path); nothing when the file is missing, larger than maximumFileSize,
    // not an image, or larger than maximumSide on a side.
    static std::optional<QImage> read(const QString& realPath);
    static std::optional<QImage> decode(const QByteArray& bytes);
    // The first image, refused when its header gives no size or a size beyond the limits.
    static std::optional<QImage> decode(const QByteArray& bytes, const Limits& limits);

    // The size of the image a decoder makes of bytes whose header gives headerSize: a GIF is decoded at the size
    // of its logical screen (bytes 6 to 9), which may be larger than the first frame that the header describes.
    static QSize decodedSize(const QByteArray& bytes, const QSize& headerSize);

    // PNG bytes without text chunks, 8 bits a channel whatever the depth of the image.
    static std::optional<QByteArray> encodePng(const QImage& image);
    // Bytes in the named Qt image format without the source's text; quality as QImageWriter takes it.
    static std::optional<QByteArray> encode(const QImage& image, const char* format, int quality = -1);
};
