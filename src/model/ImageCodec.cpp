#include "ImageCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace {

bool acceptableSize(const QSize& size)
{
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return false;
    if (size.width() > ImageCodec::maximumSide || size.height() > ImageCodec::maximumSide)
        return false;
    return qint64(size.width()) * qint64(size.height()) <= ImageCodec::maximumPixels;
}

// The longer side brought down to limit, the shorter one in proportion (at least one pixel).
QSize fittedSize(const QSize& size, int limit)
{
    const int longer = std::max(size.width(), size.height());
    if (limit <= 0 || longer <= limit)
        return size;
    const auto scale = [&](int side) {
        return std::max(1, int((qint64(side) * limit * 2 + longer) / (qint64(longer) * 2)));
    };
    return size.width() >= size.height() ? QSize(limit, scale(size.height())) : QSize(scale(size.width()), limit);
}

} // namespace

std::optional<QSize> ImageCodec::headerSize(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    if (!reader.canRead())
        return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size;
}

std::optional<QImage> ImageCodec::decode(const QByteArray& bytes, Orientation orientation)
{
    return read(bytes, 0, orientation);
}

std::optional<QImage> ImageCodec::thumbnail(const QByteArray& bytes, int maximumSide, Orientation orientation)
{
    if (maximumSide < 1)
        return std::nullopt;
    return read(bytes, maximumSide, orientation);
}

std::optional<QImage> ImageCodec::read(const QByteArray& bytes, int limit, Orientation orientation)
{
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    reader.setAutoTransform(orientation == Orientation::applied);
    if (!reader.canRead())
        return std::nullopt;
    // Without a size in the header nothing bounds the decoder's allocation but the limit; refuse instead.
    const QSize size = reader.size();
    if (!acceptableSize(size))
        return std::nullopt;
    const QSize target = fittedSize(size, limit);
    if (target != size)
        reader.setScaledSize(target);
    // Qt scales the result itself when a decoder cannot read at a smaller size.
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QByteArray> ImageCodec::encodePng(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QImage plain = image;
    if (!plain.textKeys().isEmpty()) {
        // Text read from a source file would otherwise be written back as PNG text chunks.
        plain = QImage(image.size(), image.format());
        if (plain.isNull())
            return std::nullopt;
        plain.setColorTable(image.colorTable());
        for (int row = 0; row < image.height(); ++row)
            std::copy_n(image.constScanLine(row), image.bytesPerLine(), plain.scanLine(row));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(plain))
        return std::nullopt;
    buffer.close();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
