#include "ImageFile.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

std::optional<QImage> ImageFile::read(const QString& realPath)
{
    const Result<QByteArray> bytes = AtomicFile::read(realPath, maximumFileSize);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

std::optional<QImage> ImageFile::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumFileSize)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAllocationLimit(allocationLimitMegabytes);
    if (!reader.canRead())
        return std::nullopt;
    // A header without a size leaves nothing to bound the decoder but the limit: refuse it instead.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > maximumSide ||
        size.height() > maximumSide)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QByteArray> ImageFile::encodePng(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QImage plain = image;
    if (!image.textKeys().isEmpty()) {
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
