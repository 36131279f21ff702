/*
 * Reads image sizes and pixels from bytes and writes images as PNG, putting the class's limits on
 * the work passed to ImageFile. decode() and thumbnail() both end in read(), which fills in the
 * limits and differs between them only in the side to fit. headerSize() takes its own path, with
 * HEIF bytes asked first and QImageReader used for the rest.
 */
#include "ImageCodec.h"

#include "platform/HeifImage.h"
#include "platform/ImageFile.h"

#include <QBuffer>
#include <QImageReader>

std::optional<QSize> ImageCodec::headerSize(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    if (HeifImage::isHeif(bytes))
        return HeifImage::size(bytes, false);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    // Set before canRead(), so the limit is in place before the reader touches the bytes.
    reader.setAllocationLimit(allocationLimitMegabytes);
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = ImageFile::decodedSize(bytes, reader.size());
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size;
}

std::optional<QImage> ImageCodec::decode(const QByteArray& bytes, Orientation orientation)
{
    // A limit of 0 stands for full size.
    return read(bytes, 0, orientation);
}

std::optional<QImage> ImageCodec::thumbnail(const QByteArray& bytes, int maximumSide, Orientation orientation)
{
    // Refused here because 0 would otherwise reach read() as a request for the full-size image.
    if (maximumSide < 1)
        return std::nullopt;
    return read(bytes, maximumSide, orientation);
}

std::optional<QImage> ImageCodec::read(const QByteArray& bytes, int limit, Orientation orientation)
{
    ImageFile::Limits limits;
    limits.maximumSide = maximumSide;
    limits.maximumPixels = maximumPixels;
    limits.allocationLimitMegabytes = allocationLimitMegabytes;
    limits.fitSide = limit;
    limits.maximumScaledPixels = maximumThumbnailSourcePixels;
    limits.applyOrientation = orientation == Orientation::applied;
    return ImageFile::decode(bytes, limits);
}

std::optional<QByteArray> ImageCodec::encodePng(const QImage& image)
{
    return ImageFile::encodePng(image);
}

std::optional<QByteArray> ImageCodec::encodeFastPng(const QImage& image)
{
    // Qt's PNG writer takes quality 0...100 for compression levels 9...0; 80 is level 1.
    constexpr int fastestCompression = 80;
    // The listed formats are the 32-bit ones with 8 bits a channel. Other formats, including
    // indexed and greyscale ones, take the default branch and do not get the fast level.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return ImageFile::encode(image, "png", fastestCompression);
    default:
        // Deeper images are brought to 8 bits a channel first.
        return encodePng(image);
    }
}
