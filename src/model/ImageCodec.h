#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// Every image the look model reads from outside goes through here. The pixel size in the file's header is
// checked before anything is decoded, decoders get an allocation limit, and thumbnails are decoded straight
// to their size, so a file that claims a huge image cannot exhaust memory.
class ImageCodec
{
public:
    // Limits of an image decoded at full size.
    static constexpr int maximumSide = 16'384;
    static constexpr qint64 maximumPixels = 8192LL * 8192LL;
    // A thumbnail may come from an image of any shape up to this many pixels.
    static constexpr qint64 maximumThumbnailSourcePixels = 16'384LL * 16'384LL;
    static constexpr int allocationLimitMegabytes = 256;

    enum class Orientation
    {
        stored,  // pixels as stored in the file
        applied, // rotated and mirrored by the file's orientation tag
    };

    // The pixel size of the first image as its header gives it; nothing for bytes no decoder takes or a header
    // without a size. Decodes no pixels.
    static std::optional<QSize> headerSize(const QByteArray& bytes);

    // The first image at full size.
    static std::optional<QImage> decode(const QByteArray& bytes, Orientation orientation);
    // The first image with its longer side at most maximumSide pixels; smaller images keep their size.
    static std::optional<QImage> thumbnail(const QByteArray& bytes, int maximumSide, Orientation orientation);

    // PNG bytes without text chunks or other extras, 8 bits a channel.
    static std::optional<QByteArray> encodePng(const QImage& image);
    // The same at zlib's fastest level, for bytes made to be read back soon: several times quicker to write, a
    // little larger.
    static std::optional<QByteArray> encodeFastPng(const QImage& image);

private:
    static std::optional<QImage> read(const QByteArray& bytes, int maximumSide, Orientation orientation);
};
