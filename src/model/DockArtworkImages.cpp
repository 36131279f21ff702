// The members of DockArtwork that decode or draw its image, which need Qt Gui; the rest is in DockArtwork.cpp.
#include "DockArtwork.h"
#include "ImageCodec.h"
#include "platform/Numbers.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int opacityThumbnailSide = 896;
constexpr int shapingThumbnailSide = 512;
constexpr int contentAlpha = 16;
constexpr int plateAlpha = 230;
constexpr QImage::Format shapingFormat = QImage::Format_RGBA8888_Premultiplied;
constexpr QImage::Format opacityFormat = QImage::Format_ARGB32_Premultiplied;

} // namespace

bool DockArtwork::valid() const
{
    if (data.isEmpty() || data.size() > maximumBytes)
        return false;
    const std::optional<QSize> size = ImageCodec::headerSize(data);
    return size && size->width() >= 1 && size->width() <= maximumPixels && size->height() >= 1 &&
           size->height() <= maximumPixels;
}

Result<DockArtwork> DockArtwork::withOpacity(double percent) const
{
    if (std::isnan(percent) || percent >= 100)
        return *this;
    const std::optional<QImage> thumbnail =
        ImageCodec::thumbnail(data, opacityThumbnailSide, ImageCodec::Orientation::applied);
    if (!thumbnail)
        return FileError::readCorruptFile();
    QImage bitmap(thumbnail->size(), opacityFormat);
    if (bitmap.isNull())
        return FileError::readCorruptFile();
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setOpacity(percent / 100.0);
        painter.drawImage(bitmap.rect(), *thumbnail);
    }
    const std::optional<QByteArray> png = ImageCodec::encodePng(bitmap);
    if (!png)
        return FileError::writeUnknown();
    return DockArtwork{name, *png};
}

Result<std::optional<QImage>> DockArtwork::renderedImage(int radius) const
{
    if (radius == 0)
        return std::optional<QImage>();
    const std::optional<QImage> decoded =
        ImageCodec::thumbnail(data, shapingThumbnailSide, ImageCodec::Orientation::stored);
    if (!decoded)
        return FileError::readCorruptFile();
    return shapedImage(*decoded, radius);
}

Result<std::optional<QImage>> DockArtwork::shapedImage(const QImage& image, int radius)
{
    if (radius == 0)
        return std::optional<QImage>();
    if (image.isNull())
        return FileError::readCorruptFile();
    QImage decoded = image;
    if (std::max(image.width(), image.height()) > shapingThumbnailSide) {
        // Brought down as a thumbnail decode brings down the bytes (the PNG reader scales while it reads rows).
        const std::optional<QByteArray> png = ImageCodec::encodeFastPng(image);
        const std::optional<QImage> thumbnail =
            png ? ImageCodec::thumbnail(*png, shapingThumbnailSide, ImageCodec::Orientation::stored) : std::nullopt;
        if (!thumbnail)
            return FileError::readCorruptFile();
        decoded = *thumbnail;
    }
    // The pixels premultiplied, as drawing the image onto a clear bitmap of the format gives them.
    const QImage thumbnail = decoded.convertToFormat(shapingFormat);
    if (thumbnail.isNull())
        return FileError::readCorruptFile();

    int left = thumbnail.width();
    int top = thumbnail.height();
    int right = -1;
    int bottom = -1;
    const int width = thumbnail.width();
    const int height = thumbnail.height();
    for (int row = 0; row < height; ++row) {
        const uchar* pixel = thumbnail.constScanLine(row);
        for (int column = 0; column < width; ++column, pixel += 4) {
            if (pixel[3] >= contentAlpha) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    if (right < 0)
        return std::optional<QImage>(thumbnail);

    const QRect box(QPoint(left, top), QPoint(right, bottom));
    const double half = 0.5 * std::min(box.width(), box.height());
    QPainterPath path;
    if (radius == 100) {
        path.addEllipse(QRectF(box).center(), half, half);
    } else {
        const double corner = radius > 0 ? half * radius / 100.0 : half * (1.0 + radius / 100.0);
        path.addRoundedRect(QRectF(box), corner, corner, Qt::AbsoluteSize);
    }
    const std::optional<QImage> plate = radius < 0 ? backingImage(thumbnail, box) : std::nullopt;

    QImage bitmap(thumbnail.size(), shapingFormat);
    if (bitmap.isNull())
        return FileError::readCorruptFile();
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        painter.setClipPath(path);
        if (plate) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setOpacity(std::min(1.0, std::abs(double(radius)) / 25.0));
            painter.drawImage(QRectF(box), *plate);
            painter.setOpacity(1);
        }
        if (radius < 0)
            painter.restore();
        painter.drawImage(0, 0, thumbnail);
        if (radius > 0)
            painter.restore();
    }
    return std::optional<QImage>(bitmap);
}

std::optional<QImage> DockArtwork::backingImage(const QImage& bitmap, const QRect& bounds)
{
    if (bitmap.isNull() || bitmap.format() != shapingFormat || !bitmap.rect().contains(bounds))
        return std::nullopt;
    QImage plate(2, 2, shapingFormat);
    if (plate.isNull())
        return std::nullopt;
    plate.fill(Qt::transparent);

    const int width = bounds.width();
    const int height = bounds.height();
    const int shorter = std::min(width, height);
    int limit = 1;
    int step = 1;
    if (shorter >= 2) {
        limit = shorter / 2;
        step = shorter >= 48 ? shorter / 48 : 1;
    }

    struct Corner
    {
        bool left;
        bool top;
    };
    static constexpr std::array<Corner, 4> corners = {{{true, true}, {false, true}, {true, false}, {false, false}}};
    static constexpr std::array<double, 3> slopes = {0.75, 1.0, 1.33};

    for (const Corner& corner : corners) {
        std::array<std::array<int, 3>, 3> samples = {}; // [channel][sample]
        int count = 0;
        for (const double slope : slopes) {
            int start = -1;
            for (int i = 0;; ++i) {
                const int columnOffset = Numbers::clampedInt(i * slope, 0, width - 1);
                const int rowOffset = std::min(i, height - 1);
                const int column = corner.left ? bounds.left() + columnOffset : bounds.right() - columnOffset;
                const int row = corner.top ? bounds.top() + rowOffset : bounds.bottom() - rowOffset;
                const uchar* pixel = bitmap.constScanLine(row) + 4 * column;
                const int alpha = pixel[3];
                if (alpha >= plateAlpha) {
                    if (start < 0)
                        start = i;
                    if (i == limit || i >= start + step) {
                        for (int channel = 0; channel < 3; ++channel)
                            samples[channel][count] = std::min(255, pixel[channel] * 255 / alpha);
                        ++count;
                        break;
                    }
                } else if (i == limit) {
                    break;
                }
            }
        }
        if (count == 0)
            continue;
        std::array<int, 3> median = {};
        for (int channel = 0; channel < 3; ++channel) {
            std::sort(samples[channel].begin(), samples[channel].begin() + count);
            median[channel] = samples[channel][count / 2];
        }
        uchar* target = plate.scanLine(corner.top ? 0 : 1) + 4 * (corner.left ? 0 : 1);
        target[0] = uchar(median[0]);
        target[1] = uchar(median[1]);
        target[2] = uchar(median[2]);
        target[3] = 255;
    }
    return plate;
}

Result<DockArtwork> DockArtwork::shaped(int radius) const
{
    Result<std::optional<QImage>> image = renderedImage(radius);
    if (!image)
        return image.error();
    if (!image->has_value())
        return *this;
    const std::optional<QByteArray> png = ImageCodec::encodePng(**image);
    if (!png)
        return FileError::writeUnknown();
    return DockArtwork{name, *png};
}
