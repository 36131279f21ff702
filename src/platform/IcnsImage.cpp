/*
 * Decodes an ICNS container to its largest image after walking the entries by hand. decode()
 * checks the header and the file size, then lets imagesFitTheLimits() step through the entries,
 * and only then gives the bytes to Qt's reader, so that an oversized PNG is refused before its
 * pixels are decoded. Decoded images are measured again, because the walk does not measure entries
 * in other formats.
 */
#include "IcnsImage.h"

#include "ImageBytesReader.h"
#include "ImageFile.h"

#include <QImageReader>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr qsizetype headerSize = 8;

QSize pngSize(const QByteArray& bytes)
{
    ImageBytesReader png(bytes, "png", ImageFile::allocationLimitMegabytes);
    return png.reader().size();
}

// Each entry is a four-letter type and a big-endian length that counts its own eight bytes.
bool imagesFitTheLimits(const QByteArray& bytes)
{
    const QByteArrayView png("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed: the signature begins with zero bytes, which would end a C
    // string at once.
    const QByteArrayView jpeg2000("\0\0\0\x0cjP  ", 8);
    const QByteArrayView jpeg2000Stream("\xff\x4f\xff\x51", 4);
    qsizetype offset = headerSize;
    for (int entries = 0; offset < bytes.size(); ++entries) {
        // Keeps the length read below inside the buffer: 4 bytes left over after the last entry
        // refuse the file.
        if (entries >= IcnsImage::maximumEntries || offset + headerSize > bytes.size())
            return false;
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + offset + 4);
        // A length under 8 would make the slice below negative, and one past the end would overrun
        // the bytes.
        if (length < headerSize || length > quint64(bytes.size() - offset))
            return false;
        const QByteArrayView data = QByteArrayView(bytes).sliced(offset + headerSize, qsizetype(length) - headerSize);
        if (data.startsWith(jpeg2000) || data.startsWith(jpeg2000Stream))
            return false;
        if (data.startsWith(png)) {
            const QSize size = pngSize(data.toByteArray());
            if (!size.isValid() || size.width() > ImageFile::maximumSide || size.height() > ImageFile::maximumSide)
                return false;
        }
        offset += qsizetype(length);
    }
    return true;
}

} // namespace

bool IcnsImage::isIcns(const QByteArray& bytes)
{
    // The length field counts the whole file, so a truncated file or one with trailing bytes
    // fails.
    return bytes.size() >= headerSize && bytes.startsWith("icns") &&
           qFromBigEndian<quint32>(bytes.constData() + 4) == quint64(bytes.size());
}

std::optional<QImage> IcnsImage::decode(const QByteArray& bytes)
{
    if (!isIcns(bytes) || bytes.size() > ImageFile::maximumFileSize || !imagesFitTheLimits(bytes))
        return std::nullopt;
    ImageBytesReader bytesReader(bytes, "icns", ImageFile::allocationLimitMegabytes);
    if (!bytesReader.canRead())
        return std::nullopt;
    QImageReader& reader = bytesReader.reader();
    std::optional<QImage> largest;
    const int count = std::min(reader.imageCount(), maximumEntries);
    for (int index = 0; index < count; ++index) {
        if (!reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.isNull() || image.width() > ImageFile::maximumSide || image.height() > ImageFile::maximumSide)
            continue;
        // Only a strictly larger area replaces the image held, so of two equal ones the first
        // stays.
        if (!largest || qint64(image.width()) * image.height() > qint64(largest->width()) * largest->height())
            largest = image;
    }
    return largest;
}
