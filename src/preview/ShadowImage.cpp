#include "ShadowImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Widths of three box blurs that together approximate a Gaussian of deviation sigma.
std::array<int, 3> boxWidths(double sigma)
{
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double wide =
        (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4.0 * lower - 4);
    const int narrowCount = int(std::lround(wide));
    std::array<int, 3> widths{};
    for (int i = 0; i < passes; ++i)
        widths[std::size_t(i)] = i < narrowCount ? lower : upper;
    return widths;
}

// Levels are kept in 8.8 fixed point between passes, so that six rounded passes stay far within a level of
// the exact blur.
constexpr int fractionBits = 8;
using Level = quint16;

// The box average of 2 * half + 1 levels (half >= 1), rounded: the sum times a 32-bit reciprocal of the width.
struct BoxWidth
{
    explicit BoxWidth(int radius)
        : half(radius), reciprocal(quint32(((quint64(1) << 32) + quint64(radius)) / quint64(2 * radius + 1)))
    {
    }
    Level average(quint32 sum) const { return Level((quint64(sum) * reciprocal + (quint64(1) << 31)) >> 32); }

    int half;
    quint32 reciprocal;
};

// One box pass along each row of a buffer that is zero beyond its edges.
void rowPass(const Level* in, Level* out, int width, int height, const BoxWidth& box)
{
    const int half = box.half;
    // Up to enter, the window's right end is inside the row; from leave on, its left end has passed the start.
    const int enter = std::max(0, width - half - 1);
    const int leave = std::min(width, half);
    for (int y = 0; y < height; ++y) {
        const Level* source = in + std::size_t(y) * std::size_t(width);
        Level* target = out + std::size_t(y) * std::size_t(width);
        quint32 sum = 0;
        for (int i = 0; i <= std::min(half, width - 1); ++i)
            sum += source[i];
        int x = 0;
        for (; x < std::min(enter, leave); ++x) {
            target[x] = box.average(sum);
            sum += source[x + half + 1];
        }
        for (; x < enter; ++x) {
            target[x] = box.average(sum);
            sum += source[x + half + 1];
            sum -= source[x - half];
        }
        for (; x < leave; ++x)
            target[x] = box.average(sum);
        for (; x < width; ++x) {
            target[x] = box.average(sum);
            sum -= source[x - half];
        }
    }
}

// One box pass down each column, a whole row of running sums at a time.
void columnPass(const Level* in, Level* out, int width, int height, const BoxWidth& box, std::vector<quint32>& sums)
{
    const int half = box.half;
    sums.assign(std::size_t(width), 0);
    quint32* sum = sums.data();
    const auto row = [&](int y) {
        return in + std::size_t(y) * std::size_t(width);
    };
    for (int y = 0; y <= std::min(half, height - 1); ++y) {
        const Level* source = row(y);
        for (int x = 0; x < width; ++x)
            sum[x] += source[x];
    }
    for (int y = 0; y < height; ++y) {
        Level* target = out + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            target[x] = box.average(sum[x]);
        if (y + half + 1 < height) {
            const Level* added = row(y + half + 1);
            for (int x = 0; x < width; ++x)
                sum[x] += added[x];
        }
        if (y - half >= 0) {
            const Level* removed = row(y - half);
            for (int x = 0; x < width; ++x)
                sum[x] -= removed[x];
        }
    }
}

// How the source pixels along one axis fall into the pixels of a shorter one. With the source's pixel i spanning
// [i * target, (i + 1) * target) and the target's pixel j spanning [j * source, (j + 1) * source), the overlaps
// are whole numbers and every target pixel gathers exactly source of them.
struct Spans
{
    struct Span
    {
        int first;
        int last;
        quint32 firstWeight;
        quint32 lastWeight; // equals firstWeight when first == last
    };

    Spans(int source, int target)
    {
        spans.reserve(std::size_t(target));
        for (int j = 0; j < target; ++j) {
            const qint64 start = qint64(j) * source;
            const qint64 end = start + source;
            const int first = int(start / target);
            const int last = int((end - 1) / target);
            const auto overlap = [&](int i) {
                return quint32(std::min(end, qint64(i + 1) * target) - std::max(start, qint64(i) * target));
            };
            spans.push_back({first, last, overlap(first), overlap(last)});
        }
        full = quint32(target);
    }

    std::vector<Span> spans;
    quint32 full; // the weight of a source pixel wholly inside a target pixel
};

} // namespace

QImage ShadowImage::alphaMask(const QImage& source, const QSize& size)
{
    if (source.isNull() || size.isEmpty())
        return QImage();
    const QImage argb =
        source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sourceWidth = argb.width();
    const int sourceHeight = argb.height();
    const int width = std::min(size.width(), sourceWidth);
    const int height = std::min(size.height(), sourceHeight);
    QImage mask(width, height, QImage::Format_Alpha8);
    if (mask.isNull())
        return QImage();
    const Spans columns(sourceWidth, width);
    const Spans rows(sourceHeight, height);
    // A column's sum over a target row is at most 255 * sourceHeight; a target pixel's at most 255 * sourceWidth *
    // sourceHeight, which 64 bits hold for any image.
    const quint64 whole = quint64(sourceWidth) * quint64(sourceHeight);
    std::vector<quint32> columnSums(static_cast<std::size_t>(sourceWidth));
    quint32* column = columnSums.data();
    // A shelf's layer has room above and below what it draws: mask rows over transparent rows alone stay clear.
    const auto clear = [&](int sy) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(sy));
        return std::none_of(line, line + sourceWidth, [](QRgb pixel) { return pixel >> 24 != 0; });
    };
    int top = 0;
    while (top < sourceHeight && clear(top))
        ++top;
    int bottom = sourceHeight - 1;
    while (bottom > top && clear(bottom))
        --bottom;
    for (int y = 0; y < height; ++y) {
        const Spans::Span& down = rows.spans[std::size_t(y)];
        if (down.last < top || down.first > bottom) {
            std::fill_n(mask.scanLine(y), width, uchar(0));
            continue;
        }
        std::fill(columnSums.begin(), columnSums.end(), 0);
        for (int sy = down.first; sy <= down.last; ++sy) {
            const quint32 weight = sy == down.first ? down.firstWeight : sy == down.last ? down.lastWeight : rows.full;
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(sy));
            for (int x = 0; x < sourceWidth; ++x)
                column[x] += (line[x] >> 24) * weight;
        }
        uchar* target = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const Spans::Span& across = columns.spans[std::size_t(x)];
            quint64 sum = quint64(column[across.first]) * across.firstWeight;
            quint64 inside = 0;
            for (int sx = across.first + 1; sx < across.last; ++sx)
                inside += column[sx];
            sum += inside * columns.full;
            if (across.last != across.first)
                sum += quint64(column[across.last]) * across.lastWeight;
            target[x] = uchar((sum + whole / 2) / whole);
        }
    }
    return mask;
}

QRect ShadowImage::shadedRect(const QImage& shadow)
{
    if (shadow.format() != QImage::Format_ARGB32_Premultiplied)
        return shadow.rect();
    int left = shadow.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < shadow.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shadow.constScanLine(y));
        const auto shaded = [](QRgb pixel) {
            return pixel != 0;
        };
        const QRgb* first = std::find_if(line, line + shadow.width(), shaded);
        if (first == line + shadow.width())
            continue;
        const QRgb* last =
            std::find_if(std::make_reverse_iterator(line + shadow.width()), std::make_reverse_iterator(first), shaded)
                .base();
        left = std::min(left, int(first - line));
        right = std::max(right, int(last - line) - 1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)) & shadow.rect();
}

int ShadowImage::margin(double radius)
{
    if (!(radius > 0))
        return 0;
    return int(std::ceil(radius * 1.5)) + 1;
}

QImage ShadowImage::make(const QImage& source, double radius)
{
    if (source.isNull())
        return QImage();
    const QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    const int m = margin(radius);
    const int width = alpha.width() + 2 * m;
    const int height = alpha.height() + 2 * m;
    std::vector<Level> levels(std::size_t(width) * std::size_t(height), 0);
    const int sourceWidth = alpha.width();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        Level* target = levels.data() + std::size_t(y + m) * std::size_t(width) + std::size_t(m);
        for (int x = 0; x < sourceWidth; ++x)
            target[x] = Level(line[x] << fractionBits);
    }
    if (radius > 0) {
        // The box passes along rows and those along columns commute, so the rows take theirs first.
        std::vector<Level> scratch(levels.size());
        std::vector<quint32> sums;
        for (const bool rows : {true, false}) {
            for (int box : boxWidths(radius / 2)) {
                const int half = (box - 1) / 2;
                if (half <= 0)
                    continue;
                if (rows)
                    rowPass(levels.data(), scratch.data(), width, height, BoxWidth(half));
                else
                    columnPass(levels.data(), scratch.data(), width, height, BoxWidth(half), sums);
                levels.swap(scratch);
            }
        }
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return QImage();
    constexpr int roundingHalf = 1 << (fractionBits - 1);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const Level* row = levels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            line[x] = QRgb(std::min(255, (row[x] + roundingHalf) >> fractionBits)) << 24;
    }
    return shadow;
}
