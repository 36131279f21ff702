#include "GridImageCache.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

GridImageCache::GridImageCache(int maximumEntries, qint64 maximumBytes)
    : m_maximumEntries(maximumEntries), m_maximumBytes(maximumBytes)
{
}

namespace {

// What the painter puts after its world transform: the redirection to the device and the pixel ratio.
QTransform afterWorld(const QPainter& painter)
{
    bool invertible = false;
    const QTransform inverse = painter.worldTransform().inverted(&invertible);
    return invertible ? inverse * painter.deviceTransform() : QTransform(0, 0, 0, 0, 0, 0);
}

} // namespace

bool GridImageCache::onPixelGrid(const QPainter& painter)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 0;
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.viewTransformEnabled() || (ratio != 1 && ratio != 2) ||
        painter.deviceTransform().type() > QTransform::TxScale)
        return false;
    const QTransform rest = afterWorld(painter);
    return rest.type() <= QTransform::TxScale && rest.m11() == ratio && rest.m22() == ratio &&
           rest.dx() == std::round(rest.dx()) && rest.dy() == std::round(rest.dy());
}

QPoint GridImageCache::gridShift(const QPainter& painter)
{
    const QTransform rest = afterWorld(painter);
    return QPoint(int(std::lround(rest.dx())), int(std::lround(rest.dy())));
}

void GridImageCache::draw(QPainter& painter, const QRectF& target, const QImage& image)
{
    const QTransform transform = painter.deviceTransform();
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    // A scaled image is fetched the same way wherever it lands on the grid, so a copy made at a whole-pixel
    // offset equals the original. The copy goes back through a transform of exactly 1, hence the ratios. Pixels
    // the image's edge covers in part carry that cover in the copy; a clip that covers them in part too would
    // round twice, so under a clip of the painter's own the image is drawn as it is.
    const bool fits = onPixelGrid(painter) && !painter.hasClipping() && transform.m11() > 0 && transform.m22() > 0 &&
                      painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                      image.format() == QImage::Format_ARGB32_Premultiplied && !target.isEmpty();
    const Entry* entry =
        fits ? &resampled(transform, target, image, painter.renderHints(), painter.opacity()) : nullptr;
    if (!entry || entry->pixels.isNull()) {
        painter.drawImage(target, image);
        return;
    }
    // The copy carries the opacity, so that those edge pixels are faded in one step, as drawImage() fades them.
    painter.save();
    painter.setOpacity(1);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(entry->origin - gridShift(painter), entry->pixels);
    painter.restore();
}

const GridImageCache::Entry& GridImageCache::resampled(const QTransform& transform, const QRectF& target,
                                                       const QImage& image, QPainter::RenderHints hints, double opacity)
{
    const qint64 key = image.cacheKey();
    const QRectF device = transform.mapRect(target);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.key == key && entry.device == device && entry.hints == hints && entry.opacity == opacity) {
            if (i > 0)
                m_entries.move(i, 0);
            return m_entries.first();
        }
    }

    ++m_resamples;
    // A pixel of room on every side: which edge pixels the engine fills is its own rounding, and pixels it leaves
    // stay transparent, which a copy leaves as they were.
    const QPoint origin(int(std::floor(device.left())) - 1, int(std::floor(device.top())) - 1);
    const QPoint end(int(std::ceil(device.right())) + 1, int(std::ceil(device.bottom())) + 1);
    QImage pixels(end.x() - origin.x(), end.y() - origin.y(), QImage::Format_ARGB32_Premultiplied);
    if (!pixels.isNull()) {
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        painter.setRenderHints(hints);
        painter.setOpacity(opacity);
        painter.setTransform(transform * QTransform::fromTranslate(-origin.x(), -origin.y()));
        painter.drawImage(target, image);
    }
    m_entries.prepend(Entry{key, device, hints, opacity, origin, pixels});
    m_bytes += pixels.sizeInBytes();
    // The newest entry stays even when it alone is over the limit.
    const int entries = std::max(m_maximumEntries, m_minimumEntries);
    while (m_entries.size() > 1 && (m_entries.size() > entries || m_bytes > m_maximumBytes)) {
        m_bytes -= m_entries.last().pixels.sizeInBytes();
        m_entries.removeLast();
    }
    return m_entries.first();
}
