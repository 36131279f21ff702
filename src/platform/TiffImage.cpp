#include "TiffImage.h"

#include "ImageBytesReader.h"
#include "ImageFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace {

// Qt's TIFF plugin reads a value of 0 as no compression and 1 as LZW.
constexpr int lzwCompression = 1;
// 72 dots an inch, QImage's own default.
constexpr int screenDotsPerMeter = 2835;

bool isTiff(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("II*\0")) || bytes.startsWith(QByteArrayLiteral("MM\0*"));
}

} // namespace

std::optional<QByteArray> TiffImage::encode(const QImage& image)
{
    if (image.isNull() || image.width() > maximumSide || image.height() > maximumSide)
        return std::nullopt;
    // The plugin writes unpremultiplied RGBA with unassociated alpha, and reads 16 bits a sample back as they are
    // (8 bits it premultiplies), so each 8-bit value returns unchanged.
    QImage pixels = image.convertToFormat(QImage::Format_RGBA64);
    if (pixels.isNull())
        return std::nullopt;
    // libtiff refuses a negative resolution, which a source's 32-bit unsigned one (a PNG's pHYs) may read as: the
    // TIFF is written at 72 dpi whatever the source says.
    pixels.setDotsPerMeterX(screenDotsPerMeter);
    pixels.setDotsPerMeterY(screenDotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "tiff");
    writer.setCompression(lzwCompression);
    if (!writer.write(pixels))
        return std::nullopt;
    buffer.close();
    if (!isTiff(bytes))
        return std::nullopt;
    return bytes;
}

std::optional<QImage> TiffImage::decode(const QByteArray& bytes)
{
    if (!isTiff(bytes) || bytes.size() > ImageFile::maximumFileSize)
        return std::nullopt;
    ImageBytesReader bytesReader(bytes, "tiff", ImageFile::allocationLimitMegabytes);
    if (!bytesReader.canRead())
        return std::nullopt;
    QImageReader& reader = bytesReader.reader();
    // The size in the header is checked before a pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > maximumSide ||
        size.height() > maximumSide)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return std::nullopt;
    return image;
}
