/*
 * Recolours and rounds icons on the global thread pool, and paints a Dock sample from scaled
 * pictures kept between calls. The icon functions hold no state: a list is split into one task per
 * index, and the caller blocks until the last has finished. Painting does hold state: paint()
 * rescales the photo and shelf picture when their pixel size differs and takes tiles from kept(),
 * which fills a cache on first use. Those members change without a lock, so one object serves one
 * paint() at a time. Geometry arrives in points and is turned into device pixels for the pictures.
 */
#include "PlainSampleDock.h"

#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

int pixels(double points, double scale)
{
    return std::max(1, int(std::ceil(points * scale - 0.001)));
}

// The alpha of the image, grown by radius on every side and blurred by a box of that radius across, then down.
QImage blurredAlpha(const QImage& image, int radius)
{
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width() + 2 * radius;
    const int height = alpha.height() + 2 * radius;
    // The first and last radius rows stay zero, which gives the pass down its empty border. Whole
    // sums are kept here and divided once at the end, so nothing is rounded twice.
    std::vector<int> across(std::size_t(width) * std::size_t(height), 0);
    const int box = 2 * radius + 1;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        int* out = across.data() + std::size_t(y + radius) * std::size_t(width);
        int sum = 0;
        for (int x = 0; x < width; ++x) {
            const int in = x - radius;
            if (in >= 0 && in < alpha.width())
                sum += line[in];
            const int leaving = in - box;
            if (leaving >= 0 && leaving < alpha.width())
                sum -= line[leaving];
            out[x] = sum;
        }
    }
    QImage result(width, height, QImage::Format_Alpha8);
    for (int x = 0; x < width; ++x) {
        int sum = 0;
        // The row written lags the row added by radius, so its box reaches radius rows both ways:
        // with radius 5, y = 10 writes row 5 from rows 0 to 10. The loop runs radius rows past the
        // bottom to finish the last ones, adding nothing there.
        for (int y = 0; y < height + radius; ++y) {
            if (y < height)
                sum += across[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (y >= box)
                sum -= across[std::size_t(y - box) * std::size_t(width) + std::size_t(x)];
            const int row = y - radius;
            if (row >= 0 && row < height)
                result.scanLine(row)[x] = uchar(sum / (box * box));
        }
    }
    return result;
}

// The tasks hold references to work and done, so this must not return before every task has
// released. A caller that is itself a task of the global pool could wait for threads that its own
// wait keeps busy.
template <typename Work> void onPool(int count, const Work& work)
{
    QSemaphore done;
    for (int i = 0; i < count; ++i)
        QThreadPool::globalInstance()->start([&work, &done, i] {
            work(i);
            done.release();
        });
    done.acquire(count);
}

} // namespace

QImage PlainSampleDock::themedIcon(const QImage& icon, double hueDegrees, int radiusPercent)
{
    QImage bitmap(384, 384, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, 384, 384), icon);
    }
    // The colours must not be premultiplied here: the clamp to 255 below could otherwise leave a
    // colour greater than its alpha. This format also fixes the byte order as red, green, blue,
    // alpha.
    QImage plain = bitmap.convertToFormat(QImage::Format_RGBA8888);
    const double angle = hueDegrees * std::numbers::pi / 180;
    const float c = float(std::cos(angle));
    const float s = float(std::sin(angle));
    // Each row sums to 1 at any angle, so greys keep their value, and 0 degrees gives the
    // identity. At 180 degrees pure red (255, 0, 0) has a red sum of about -146, clamped to 0, and
    // becomes (0, 109, 109).
    const float m[9] = {
        0.213f + c * 0.787f - s * 0.213f, 0.715f - c * 0.715f - s * 0.715f, 0.072f - c * 0.072f + s * 0.928f,
        0.213f - c * 0.213f + s * 0.143f, 0.715f + c * 0.285f + s * 0.140f, 0.072f - c * 0.072f - s * 0.283f,
        0.213f - c * 0.213f - s * 0.787f, 0.715f - c * 0.715f + s * 0.715f, 0.072f + c * 0.928f + s * 0.072f};
    for (int y = 0; y < plain.height(); ++y) {
        uchar* p = plain.scanLine(y);
        for (int x = 0; x < plain.width(); ++x, p += 4) {
            const float r = p[0], g = p[1], b = p[2];
            p[0] = uchar(std::clamp(m[0] * r + m[1] * g + m[2] * b + 0.5f, 0.0f, 255.0f));
            p[1] = uchar(std::clamp(m[3] * r + m[4] * g + m[5] * b + 0.5f, 0.0f, 255.0f));
            p[2] = uchar(std::clamp(m[6] * r + m[7] * g + m[8] * b + 0.5f, 0.0f, 255.0f));
        }
    }
    QImage shaped(384, 384, QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // 192 is half the side, so 40 percent gives a corner of 76.8 pixels and 100 percent a circle.
    const double corner = 192.0 * radiusPercent / 100;
    path.addRoundedRect(QRectF(0, 0, 384, 384), corner, corner);
    painter.setClipPath(path);
    painter.drawImage(0, 0, plain);
    return shaped;
}

QList<QImage> PlainSampleDock::themedIcons(const QList<QImage>& icons, double hueDegrees, int radiusPercent)
{
    // Sized before the tasks start, so each writes only its own element and the results keep the
    // order of the icons.
    QList<QImage> results(icons.size());
    onPool(int(icons.size()), [&](int i) { results[i] = themedIcon(icons.at(i), hueDegrees, radiusPercent); });
    return results;
}

QList<QImage> PlainSampleDock::themedFiles(const QStringList& files, double hueDegrees, int radiusPercent)
{
    QList<QImage> results(files.size());
    // Decoding happens inside the task as well. A file that can't be read gives a null image and
    // so a fully transparent icon.
    onPool(int(files.size()), [&](int i) { results[i] = themedIcon(QImage(files.at(i)), hueDegrees, radiusPercent); });
    return results;
}

// The reference points into m_tiles, and a later insert may move the entries, so use it before
// asking for another tile.
const PlainSampleDock::Kept& PlainSampleDock::kept(const QImage& picture, const QSize& size, double scale)
{
    const QString key = QString::number(picture.cacheKey()) + QLatin1Char('@') + QString::number(size.width());
    const auto found = m_tiles.constFind(key);
    if (found != m_tiles.constEnd())
        return *found;
    Kept entry;
    entry.picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // In device pixels, rounded up: scale 1.25 gives 4. The shadow is this much larger than the
    // picture on every side.
    entry.margin = int(std::ceil(3 * scale));
    entry.shadow = blurredAlpha(entry.picture, entry.margin).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return *m_tiles.insert(key, entry);
}

void PlainSampleDock::paint(QPainter& painter, const QRectF& bounds, const QRectF& shelf, double shelfRadius,
                            double glass, const QList<Tile>& tiles)
{
    const double scale = painter.device()->devicePixelRatio();
    const QSize device(pixels(bounds.width(), scale), pixels(bounds.height(), scale));
    if (m_scaledPhoto.size() != device)
        m_scaledPhoto =
            m_photo.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(QRect({}, device));
    const QSize shelfPixels(pixels(shelf.width(), scale), pixels(shelf.height(), scale));
    if (!m_shelfPicture.isNull() && m_scaledShelf.size() != shelfPixels)
        m_scaledShelf = m_shelfPicture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(shelfPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath outline;
    outline.addRoundedRect(bounds, 12, 12);
    painter.setClipPath(outline);
    painter.drawImage(bounds, m_scaledPhoto);
    painter.fillRect(bounds, QColor(0, 0, 0, 61));

    // The shelf into a layer over what it covers, enlarged tiles and labels too, at the device's pixels.
    const QRectF content = shelf.adjusted(-20, -40, 20, 20) & bounds;
    // The layer starts on a whole device pixel counted from bounds, so that drawing it back needs
    // no resampling: 10.3 points at scale 2 become 10. The extra point in its size makes up for
    // what this rounding down shifts.
    const QPointF first(std::floor((content.left() - bounds.left()) * scale) / scale,
                        std::floor((content.top() - bounds.top()) * scale) / scale);
    const QRectF layerRect(bounds.topLeft() + first,
                           QSizeF(pixels(content.width() + 1, scale), pixels(content.height() + 1, scale)) / scale);
    QImage layer((layerRect.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Lets the shelf and tile frames be drawn with the coordinates they came in.
        p.translate(-layerRect.topLeft());
        QPainterPath shape;
        shape.addRoundedRect(shelf, shelfRadius, shelfRadius);
        p.fillPath(shape, QColor::fromRgbF(0.17f, 0.22f, 0.34f, float(glass)));
        if (!m_scaledShelf.isNull()) {
            // The clip and opacity must end before the border is stroked, or the clip would cut
            // off the outer half of the line.
            p.save();
            p.setClipPath(shape);
            p.setOpacity(0.5);
            p.drawImage(shelf, m_scaledShelf);
            p.restore();
        }
        p.strokePath(shape, QPen(QColor(255, 255, 255, 80), 1));
        for (const Tile& tile : tiles) {
            const QSize size(pixels(tile.frame.width(), scale), pixels(tile.frame.height(), scale));
            const Kept& entry = kept(tile.picture, size, scale);
            // Back from pixels to points, as the frame is in points: 4 pixels at scale 1.25 are
            // 3.2.
            const double margin = entry.margin / scale;
            p.save();
            p.setOpacity(0.2);
            p.drawImage(tile.frame.translated(0, 2).adjusted(-margin, -margin, margin, margin), entry.shadow);
            p.restore();
            p.drawImage(tile.frame, entry.picture);
        }
    }
    // Its shadow: the alpha at half the pixels, blurred.
    const QImage mask = layer.scaled(layer.size() / (2 * scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // In mask pixels, each two points wide at any scale, so the blur adds 10 points a side, the 2
    // * radius used below.
    const int radius = 5;
    const QImage shadow = blurredAlpha(mask, radius);
    painter.save();
    painter.setOpacity(0.19);
    painter.drawImage(layerRect.translated(0, 5).adjusted(-2 * radius, -2 * radius, 2 * radius, 2 * radius), shadow);
    painter.restore();
    painter.drawImage(layerRect.topLeft(), layer);
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath border;
    // Half a point inwards keeps the one-point line inside bounds, and 11.5 keeps its corners
    // concentric with the outline's 12.
    border.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
    painter.strokePath(border, QPen(QColor(0, 0, 0, 36), 1));
    painter.restore();
}
