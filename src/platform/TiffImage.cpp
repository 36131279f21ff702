#include "TiffImage.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace {

enum Tag : quint16
{
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfiguration = 284,
    ExtraSamples = 338,
};

enum Type : quint16
{
    Short = 3,
    Long = 4,
};

constexpr quint16 noCompression = 1;
constexpr quint16 packBits = 32773;
constexpr quint16 rgb = 2;
constexpr quint16 associatedAlpha = 1;
constexpr quint16 unassociatedAlpha = 2;
constexpr quint32 maximumEntries = 256;
constexpr quint32 maximumStrips = 65536;

void packRow(const uchar* row, qsizetype length, QByteArray& out)
{
    qsizetype i = 0;
    while (i < length) {
        qsizetype run = 1;
        while (i + run < length && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.append(static_cast<char>(1 - run));
            out.append(static_cast<char>(row[i]));
            i += run;
            continue;
        }
        qsizetype literal = 1;
        while (i + literal < length && literal < 128 &&
               !(i + literal + 1 < length && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out.append(static_cast<char>(literal - 1));
        out.append(reinterpret_cast<const char*>(row + i), literal);
        i += literal;
    }
}

// Unpacks until want bytes are out; false when the data ends first.
bool unpackBits(const uchar* data, qsizetype size, uchar* out, qsizetype want)
{
    qsizetype in = 0;
    qsizetype made = 0;
    while (made < want) {
        if (in >= size)
            return false;
        const int header = static_cast<signed char>(data[in++]);
        if (header >= 0) {
            const qsizetype count = header + 1;
            if (in + count > size || made + count > want)
                return false;
            std::memcpy(out + made, data + in, static_cast<size_t>(count));
            in += count;
            made += count;
        } else if (header != -128) {
            const qsizetype count = 1 - header;
            if (in >= size || made + count > want)
                return false;
            std::memset(out + made, data[in++], static_cast<size_t>(count));
            made += count;
        }
    }
    return true;
}

class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool readHeader()
    {
        if (m_bytes.size() < 8)
            return false;
        if (m_bytes.startsWith("II"))
            m_little = true;
        else if (m_bytes.startsWith("MM"))
            m_little = false;
        else
            return false;
        quint16 magic = 0;
        return u16(2, magic) && magic == 42;
    }

    bool u16(qint64 offset, quint16& value) const
    {
        if (offset < 0 || offset + 2 > m_bytes.size())
            return false;
        const uchar* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + offset;
        value = m_little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
        return true;
    }

    bool u32(qint64 offset, quint32& value) const
    {
        if (offset < 0 || offset + 4 > m_bytes.size())
            return false;
        const uchar* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + offset;
        value = m_little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
        return true;
    }

    // The values of one entry of type SHORT or LONG.
    bool values(qint64 entry, std::vector<quint32>& out, quint32 limit) const
    {
        quint16 type = 0;
        quint32 count = 0;
        if (!u16(entry + 2, type) || !u32(entry + 4, count) || count == 0 || count > limit)
            return false;
        if (type != Short && type != Long)
            return false;
        const qint64 size = type == Short ? 2 : 4;
        qint64 offset = entry + 8;
        if (count * size > 4) {
            quint32 pointer = 0;
            if (!u32(entry + 8, pointer))
                return false;
            offset = pointer;
        }
        out.resize(count);
        for (quint32 i = 0; i < count; ++i) {
            if (type == Short) {
                quint16 value = 0;
                if (!u16(offset + i * size, value))
                    return false;
                out[i] = value;
            } else if (!u32(offset + i * size, out[i])) {
                return false;
            }
        }
        return true;
    }

    const QByteArray& bytes() const { return m_bytes; }

private:
    const QByteArray& m_bytes;
    bool m_little = true;
};

void putEntry(uchar* at, quint16 tag, quint16 type, quint32 count, quint32 value)
{
    qToLittleEndian<quint16>(tag, at);
    qToLittleEndian<quint16>(type, at + 2);
    qToLittleEndian<quint32>(count, at + 4);
    if (type == Short && count == 1) {
        qToLittleEndian<quint16>(static_cast<quint16>(value), at + 8);
        qToLittleEndian<quint16>(0, at + 10);
    } else {
        qToLittleEndian<quint32>(value, at + 8);
    }
}

} // namespace

std::optional<QByteArray> TiffImage::encode(const QImage& image)
{
    if (image.isNull() || image.width() > maximumSide || image.height() > maximumSide)
        return std::nullopt;
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    if (pixels.isNull())
        return std::nullopt;
    const auto width = static_cast<quint32>(pixels.width());
    const auto height = static_cast<quint32>(pixels.height());

    QByteArray out(8, '\0');
    out[0] = 'I';
    out[1] = 'I';
    qToLittleEndian<quint16>(42, reinterpret_cast<uchar*>(out.data()) + 2);
    const qsizetype stripOffset = out.size();
    for (int row = 0; row < pixels.height(); ++row)
        packRow(pixels.constScanLine(row), qsizetype(width) * 4, out);
    const auto stripSize = static_cast<quint32>(out.size() - stripOffset);
    if (out.size() % 2)
        out.append('\0');
    const auto bitsOffset = static_cast<quint32>(out.size());
    for (int sample = 0; sample < 4; ++sample) {
        out.append('\x08');
        out.append('\0');
    }

    constexpr int entries = 11;
    const auto directoryOffset = static_cast<quint32>(out.size());
    qToLittleEndian<quint32>(directoryOffset, reinterpret_cast<uchar*>(out.data()) + 4);
    const qsizetype start = out.size();
    out.append(QByteArray(2 + entries * 12 + 4, '\0'));
    auto* directory = reinterpret_cast<uchar*>(out.data()) + start;
    qToLittleEndian<quint16>(entries, directory);
    uchar* entry = directory + 2;
    const auto put = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        putEntry(entry, tag, type, count, value);
        entry += 12;
    };
    put(ImageWidth, Long, 1, width);
    put(ImageLength, Long, 1, height);
    put(BitsPerSample, Short, 4, bitsOffset);
    put(Compression, Short, 1, packBits);
    put(Photometric, Short, 1, rgb);
    put(StripOffsets, Long, 1, static_cast<quint32>(stripOffset));
    put(SamplesPerPixel, Short, 1, 4);
    put(RowsPerStrip, Long, 1, height);
    put(StripByteCounts, Long, 1, stripSize);
    put(PlanarConfiguration, Short, 1, 1);
    put(ExtraSamples, Short, 1, unassociatedAlpha);
    return out;
}

std::optional<QImage> TiffImage::decode(const QByteArray& bytes)
{
    Reader reader(bytes);
    quint32 directory = 0;
    quint16 count = 0;
    if (!reader.readHeader() || !reader.u32(4, directory) || !reader.u16(directory, count) || count > maximumEntries)
        return std::nullopt;

    quint32 width = 0;
    quint32 height = 0;
    quint32 samples = 1;
    quint32 compression = noCompression;
    quint32 photometric = 0;
    quint32 planar = 1;
    quint32 extra = 0;
    std::optional<quint32> rowsPerStrip;
    std::vector<quint32> bits{1};
    std::vector<quint32> offsets;
    std::vector<quint32> counts;
    for (quint16 i = 0; i < count; ++i) {
        const qint64 entry = qint64(directory) + 2 + qint64(i) * 12;
        quint16 tag = 0;
        if (!reader.u16(entry, tag))
            return std::nullopt;
        std::vector<quint32> values;
        const auto single = [&](quint32& target) {
            if (!reader.values(entry, values, 1))
                return false;
            target = values[0];
            return true;
        };
        bool ok = true;
        switch (tag) {
        case ImageWidth:
            ok = single(width);
            break;
        case ImageLength:
            ok = single(height);
            break;
        case BitsPerSample:
            ok = reader.values(entry, bits, 8);
            break;
        case Compression:
            ok = single(compression);
            break;
        case Photometric:
            ok = single(photometric);
            break;
        case StripOffsets:
            ok = reader.values(entry, offsets, maximumStrips);
            break;
        case SamplesPerPixel:
            ok = single(samples);
            break;
        case RowsPerStrip: {
            quint32 rows = 0;
            ok = single(rows);
            rowsPerStrip = rows;
            break;
        }
        case StripByteCounts:
            ok = reader.values(entry, counts, maximumStrips);
            break;
        case PlanarConfiguration:
            ok = single(planar);
            break;
        case ExtraSamples:
            ok = single(extra);
            break;
        default:
            break;
        }
        if (!ok)
            return std::nullopt;
    }

    if (width < 1 || height < 1 || width > maximumSide || height > maximumSide)
        return std::nullopt;
    if (photometric != rgb || planar != 1 || (samples != 3 && samples != 4))
        return std::nullopt;
    if (compression != noCompression && compression != packBits)
        return std::nullopt;
    if (bits.size() != samples) {
        if (bits.size() != 1)
            return std::nullopt;
        bits.assign(samples, bits[0]);
    }
    for (quint32 b : bits) {
        if (b != 8)
            return std::nullopt;
    }
    const quint32 rows = std::min(rowsPerStrip.value_or(height), height);
    if (rows < 1)
        return std::nullopt;
    const quint32 strips = (height + rows - 1) / rows;
    if (offsets.size() != strips || counts.size() != strips)
        return std::nullopt;

    QImage::Format format = QImage::Format_RGB888;
    if (samples == 4)
        format = extra == associatedAlpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBA8888;
    QImage image(static_cast<int>(width), static_cast<int>(height), format);
    if (image.isNull())
        return std::nullopt;
    const qsizetype rowBytes = qsizetype(width) * samples;
    std::vector<uchar> strip;
    for (quint32 s = 0; s < strips; ++s) {
        const quint32 first = s * rows;
        const quint32 stripRows = std::min(rows, height - first);
        const qsizetype want = rowBytes * stripRows;
        if (qint64(offsets[s]) + qint64(counts[s]) > bytes.size())
            return std::nullopt;
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + offsets[s];
        strip.resize(static_cast<size_t>(want));
        if (compression == packBits) {
            if (!unpackBits(data, counts[s], strip.data(), want))
                return std::nullopt;
        } else {
            if (counts[s] < want)
                return std::nullopt;
            std::memcpy(strip.data(), data, static_cast<size_t>(want));
        }
        for (quint32 r = 0; r < stripRows; ++r)
            std::memcpy(image.scanLine(static_cast<int>(first + r)), strip.data() + r * rowBytes,
                        static_cast<size_t>(rowBytes));
    }
    return image;
}
