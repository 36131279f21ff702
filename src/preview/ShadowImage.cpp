#include "ShadowImage.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// One box pass along rows (stride 1) or columns (stride = width) of a buffer padded with zeros.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int half, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    const float scale = 1.0f / float(2 * half + 1);
    for (int line = 0; line < lines; ++line) {
        const int start = rows ? line * width : line;
        float sum = 0;
        for (int i = 0; i <= std::min(half, length - 1); ++i)
            sum += in[std::size_t(start + i * step)];
        for (int i = 0; i < length; ++i) {
            out[std::size_t(start + i * step)] = sum * scale;
            const int add = i + half + 1;
            const int remove = i - half;
            if (add < length)
                sum += in[std::size_t(start + add * step)];
            if (remove >= 0)
                sum -= in[std::size_t(start + remove * step)];
        }
    }
}

} // namespace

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
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int m = margin(radius);
    const int width = premultiplied.width() + 2 * m;
    const int height = premultiplied.height() + 2 * m;
    std::vector<float> alpha(std::size_t(width) * std::size_t(height), 0.0f);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        float* target = alpha.data() + std::size_t(y + m) * std::size_t(width) + std::size_t(m);
        for (int x = 0; x < premultiplied.width(); ++x)
            target[x] = float(qAlpha(line[x]));
    }
    if (radius > 0) {
        std::vector<float> scratch(alpha.size());
        for (int box : boxWidths(radius / 2)) {
            const int half = (box - 1) / 2;
            if (half <= 0)
                continue;
            boxPass(alpha, scratch, width, height, half, true);
            boxPass(scratch, alpha, width, height, half, false);
        }
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull())
        return QImage();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const float* row = alpha.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, std::clamp(int(row[x] + 0.5f), 0, 255));
    }
    return shadow;
}
