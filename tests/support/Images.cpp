/*
 * Makes image data for tests and measures drawn results. Small pictures go through QImage and its
 * writers, while PNG chunks, GIF streams and HEIC files are put together by hand or with zlib and
 * libheif where a test needs sizes or layouts that QImage would not write. The PNG builders share
 * pngChunk, which frames a payload with its length and checksum.
 */
#include "Images.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <libheif/heif.h>
#include <zlib.h>

namespace {

// PNG stores its numbers with the highest byte first: 16 becomes 00 00 00 10.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

// Hue, saturation, brightness and alpha all vary over the picture, so a shifted, flipped or badly
// scaled copy differs from it. With side 64 the top left pixel has alpha 8; at the bottom right
// the formula gives 342, which is capped at 255.
QImage gradientIcon(int side, int hue)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QColor color = QColor::fromHsv((hue + x) % 360, 60 + y * 195 / side, 40 + (x + y) * 215 / (2 * side),
                                                 std::min(255, (x * 3 + y) * 255 / (3 * side) + 8));
            image.setPixelColor(x, y, color);
        }
    }
    return image;
}

int maximumDifference(const QImage& first, const QImage& second)
{
    // One more than two 8-bit channels can differ, so images of unequal size fail any tolerance.
    if (first.size() != second.size())
        return 256;
    // Premultiplied values make hidden colour count for nothing: fully transparent red and fully
    // transparent blue both become zero and compare as equal.
    const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(
                {largest, std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                 std::abs(qBlue(left[x]) - qBlue(right[x])), std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

QByteArray encodedImage(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// More than half of all pixels must be red, so exactly half is not enough, and an empty image
// gives false.
bool mostlyRed(const QImage& drawn)
{
    qsizetype red = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 90 && c.blue() < 80 ? 1 : 0;
        }
    }
    return red > qsizetype(drawn.width()) * drawn.height() / 2;
}

QByteArray pngBytes(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return encodedImage(image);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& payload)
{
    const QByteArray body = type + payload;
    // The checksum covers the type and the payload, whereas the length written before them counts
    // the payload alone.
    const auto crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    return bigEndian32(quint32(payload.size())) + body + bigEndian32(crc);
}

// Only the header lies about the size; the pixel data is still that of a 16 × 16 image. The
// checksum is made anew, so a reader finds the false size in a well-formed header.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    const QByteArray png = pngBytes(16, 16);
    // The signature (8 bytes), then the header chunk: length, type, 13 bytes of fields and the checksum.
    QByteArray fields = png.mid(16, 13);
    qToBigEndian(width, fields.data());
    qToBigEndian(height, fields.data() + 4);
    // The old header chunk ends at byte 33: 8 of signature, 4 of length, 4 of type, 13 of fields
    // and 4 of checksum.
    return png.left(8) + pngChunk("IHDR", fields) + png.mid(33);
}

// Compresses row by row, so even a huge image needs memory for just one row and the compressed
// bytes. The height must be at least 1, because the last row is what finishes the stream.
QByteArray largePngBytes(int width, int height, const QColor& color)
{
    // Width, height, bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    QByteArray header = bigEndian32(quint32(width)) + bigEndian32(quint32(height));
    header.append("\x08\x06\x00\x00\x00", 5);

    // Filter byte 0 (none), then the pixels of one row.
    QByteArray row(1 + qsizetype(width) * 4, '\0');
    for (int x = 0; x < width; ++x) {
        char* pixel = row.data() + 1 + qsizetype(x) * 4;
        pixel[0] = char(color.red());
        pixel[1] = char(color.green());
        pixel[2] = char(color.blue());
        pixel[3] = char(color.alpha());
    }

    z_stream stream = {};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        return {};
    QByteArray compressed;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        // All rows are alike, so one buffer serves for each; the pointer and the count are set
        // again because deflate moves them as it reads.
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        const int flush = y == height - 1 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            status = deflate(&stream, flush);
            // A full buffer may mean that more output is waiting, so the loop goes on until
            // deflate leaves room. On the last row it also has to reach the end of the stream.
            compressed.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
    deflateEnd(&stream);

    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) +
           pngChunk("IEND", {});
}

QByteArray earlierStoredTiff()
{
    return QByteArray::fromBase64(
        "SUkqAFQAAAAA//8ABP8A/wCA/wAJ/wAKFB4o+vDm//8ACP8AChQeKPrw5v///wAE/wD/AIAA//8ABP8A/wCA/wAJ/wAKFB4o+vDm/wgACAAIAA"
        "gACwAAAQQAAQAAAAUAAAABAQQAAQAAAAMAAAACAQMABAAAAEwAAAADAQMAAQAAAAWAAAAGAQMAAQAAAAIAAAARAQQAAQAAAAgAAAAVAQMAAQAA"
        "AAQAAAAWAQQAAQAAAAMAAAAXAQQAAQAAAEQAAAAcAQMAAQAAAAEAAABSAQMAAQAAAAIAAAAAAAAA");
}

// The third colour is fully transparent but still blue, which premultiplied storage would lose.
QList<QColor> earlierStoredTiffRow()
{
    return {QColor(255, 0, 0), QColor(0, 255, 0, 128), QColor(0, 0, 255, 0), QColor(10, 20, 30, 40),
            QColor(250, 240, 230)};
}

namespace {

// libheif hands over the file through this callback; anything but an Ok result would make the
// write fail.
heif_error appendTo(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

// Gives no value when this libheif has no HEVC encoder, so a caller must be ready for that. For
// odd widths the right colour gets the additional column: at width 5, columns 0 and 1 are left and
// 2 to 4 are right.
std::optional<QByteArray> heicBytes(int width, int height, const QColor& left, const QColor& right)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return std::nullopt;
    heif_image* image = nullptr;
    if (heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code !=
        heif_error_Ok)
        return std::nullopt;
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor& color = x < width / 2 ? left : right;
            // Rows may be padded, so they are found by the stride libheif reports and not by width
            // * 3.
            uint8_t* pixel = plane + y * stride + x * 3;
            pixel[0] = uint8_t(color.red());
            pixel[1] = uint8_t(color.green());
            pixel[2] = uint8_t(color.blue());
        }
    }
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    QByteArray bytes;
    bool written = false;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok) {
        heif_encoder_set_lossy_quality(encoder, 95);
        heif_writer writer{1, appendTo};
        // The file is written only after the image was encoded. A failure in either step ends in
        // no value, after the context and image have been released below.
        written = heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok &&
                  heif_context_write(context, &writer, &bytes).code == heif_error_Ok;
        heif_encoder_release(encoder);
    }
    heif_context_free(context);
    heif_image_release(image);
    if (!written || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// Screen and frame sizes are independent, so a frame may be smaller or larger than the screen. All
// frame pixels have colour 0, the red entry.
QByteArray gifBytes(const QSize& screen, const QSize& frame)
{
    QByteArray bytes("GIF89a");
    // GIF numbers are 16 bits with the low byte first: 300 becomes 2c 01. Higher bits are cut off,
    // so sizes must stay within 65535.
    const auto word = [&bytes](int value) {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
    };
    word(screen.width());
    word(screen.height());
    // A global colour table of two entries (red and blue), no background colour, no aspect ratio.
    bytes.append("\x80\x00\x00", 3);
    bytes.append("\xff\x00\x00\x00\x00\xff", 6);
    bytes.append(char(0x2c));
    word(0);
    word(0);
    word(frame.width());
    word(frame.height());
    bytes.append(char(0));
    // LZW with 2-bit colours: a clear code (4) before every two pixels (0) keeps each code 3 bits wide.
    bytes.append(char(2));
    QByteArray data;
    quint32 pending = 0;
    int bits = 0;
    // Codes fill each byte from its lowest bit. After 4, 0, 0 there are nine bits: the byte 04
    // goes out and one bit stays for the next code.
    const auto code = [&](quint32 value) {
        pending |= value << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(pending & 0xff));
            pending >>= 8;
            bits -= 8;
        }
    };
    const qint64 pixels = qint64(frame.width()) * frame.height();
    for (qint64 pixel = 0; pixel < pixels; pixel += 2) {
        code(4);
        code(0);
        // With an odd number of pixels the last group holds just one: three pixels give the codes
        // 4 0 0 4 0 and then the end code 5, 18 bits in three bytes.
        if (pixel + 1 < pixels)
            code(0);
    }
    code(5);
    if (bits > 0)
        data.append(char(pending & 0xff));
    // A data block states its length in one byte, so 600 bytes are split into 255, 255 and 90. The
    // zero length after the loop ends the data.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        bytes.append(char(block.size()));
        bytes.append(block);
    }
    bytes.append(char(0));
    bytes.append(char(0x3b));
    return bytes;
}
