#include "ImageFile.h"

#include "AtomicFile.h"
#include "HeifImage.h"
#include "ImageBytesReader.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace {

bool acceptableSize(const QSize& size, const ImageFile::Limits& limits)
{
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return false;
    if (size.width() > limits.maximumSide || size.height() > limits.maximumSide)
        return false;
    return qint64(size.width()) * qint64(size.height()) <= limits.maximumPixels;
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

bool isGif(const QByteArray& bytes)
{
    return bytes.size() >= 10 && (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"));
}

// The decoded image is what the checks before it allowed: the size asked for, or one within the limits.
bool decodedAsAllowed(const QImage& image, const QSize& target, bool scaled, const ImageFile::Limits& limits)
{
    if (!scaled)
        return acceptableSize(image.size(), limits);
    // The orientation is applied after scaling, so a turned image comes back with its sides swapped.
    return image.size() == target || (limits.applyOrientation && image.size() == target.transposed());
}

// Qt has no HEIF decoder here; libheif decodes at full size and the result is brought down to the fitted size.
std::optional<QImage> decodeHeif(const QByteArray& bytes, const ImageFile::Limits& limits)
{
    std::optional<QImage> image = HeifImage::decode(bytes, limits.maximumSide, limits.maximumPixels,
                                                    limits.allocationLimitMegabytes, limits.applyOrientation);
    if (!image || !acceptableSize(image->size(), limits))
        return std::nullopt;
    const QSize target = fittedSize(image->size(), limits.fitSide);
    if (target != image->size())
        *image = image->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

std::optional<QImage> ImageFile::read(const QString& realPath)
{
    const Result<QByteArray> bytes = AtomicFile::read(realPath, maximumFileSize);
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

std::optional<QImage> ImageFile::decode(const QByteArray& bytes)
{
    if (bytes.size() > maximumFileSize)
        return std::nullopt;
    return decode(bytes, Limits());
}

std::optional<QImage> ImageFile::decode(const QByteArray& bytes, const Limits& limits)
{
    if (bytes.isEmpty())
        return std::nullopt;
    if (HeifImage::isHeif(bytes))
        return decodeHeif(bytes, limits);
    ImageBytesReader bytesReader(bytes, QByteArray(), limits.allocationLimitMegabytes);
    QImageReader& reader = bytesReader.reader();
    reader.setAutoTransform(limits.applyOrientation);
    if (!bytesReader.canRead())
        return std::nullopt;
    // A header without a size leaves nothing to bound the decoder but the limit: refuse it instead.
    const QSize size = decodedSize(bytes, reader.size());
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return std::nullopt;
    const QSize target = fittedSize(size, limits.fitSide);
    const bool scaled = target != size;
    if (!acceptableSize(size, limits) &&
        !(scaled && qint64(size.width()) * qint64(size.height()) <= limits.maximumScaledPixels &&
          acceptableSize(target, limits)))
        return std::nullopt;
    if (scaled)
        reader.setScaledSize(target);
    // Qt scales the result itself when a decoder cannot read at a smaller size.
    QImage image = reader.read();
    if (image.isNull() || !decodedAsAllowed(image, target, scaled, limits))
        return std::nullopt;
    return image;
}

QSize ImageFile::decodedSize(const QByteArray& bytes, const QSize& headerSize)
{
    if (!isGif(bytes) || !headerSize.isValid())
        return headerSize;
    const auto word = [&bytes](int at) {
        return int(quint8(bytes.at(at))) | int(quint8(bytes.at(at + 1))) << 8;
    };
    return headerSize.expandedTo(QSize(word(6), word(8)));
}

std::optional<QByteArray> ImageFile::encodePng(const QImage& image)
{
    // The PNG writer keeps 16 bits and more a channel, which makes the file up to twice as large for no visible gain.
    switch (image.format()) {
    case QImage::Format_Grayscale16:
        return encode(image.convertToFormat(QImage::Format_Grayscale8), "png");
    case QImage::Format_RGBX64:
    case QImage::Format_BGR30:
    case QImage::Format_RGB30:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBX32FPx4:
        return encode(image.convertToFormat(QImage::Format_RGB32), "png");
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return encode(image.convertToFormat(QImage::Format_ARGB32), "png");
    default:
        return encode(image, "png");
    }
}

std::optional<QByteArray> ImageFile::encode(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return std::nullopt;
    QImage plain = image;
    if (!image.textKeys().isEmpty()) {
        // Text read from a source file would otherwise be written back as text chunks or comments.
        plain = QImage(image.size(), image.format());
        if (plain.isNull())
            return std::nullopt;
        plain.setColorTable(image.colorTable());
        plain.setColorSpace(image.colorSpace());
        for (int row = 0; row < image.height(); ++row)
            std::copy_n(image.constScanLine(row), image.bytesPerLine(), plain.scanLine(row));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(plain))
        return std::nullopt;
    buffer.close();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
