/*
 * Draws the sample Dock in layers: dimmed backdrop, optional window, shelf with its shadow, then
 * the frame's border. Work is saved at several levels: a whole sample whose state repeats is
 * copied back as pixels, an unchanged shelf layer and its shadow are reused, and scaled pictures,
 * tile shadows and border outlines have stores of their own. paint() sets up the artwork cache and
 * the store sizes before anything is drawn, so the other drawing methods rely on being reached
 * through it. Reuse hangs on DockPreview::revision() together with the geometry, scale and
 * palette, so anything new that affects the drawing has to be part of those keys.
 */
#include "DockPreviewPainter.h"

#include "ContinuousRoundedRect.h"
#include "HexColor.h"
#include "PaintingThread.h"
#include "PreviewSymbol.h"
#include "PreviewText.h"
#include "ShadowImage.h"
#include "platform/ParallelWork.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// In points. The blur runs on the coarse mask, so the radius is multiplied by shadowMaskScale
// first: 10 points become 5 mask pixels.
constexpr double shelfShadowRadius = 10;
constexpr double shelfShadowOffset = 5;
// Pixels per point of the shelf shadow's mask: the blur is wide enough that a coarse mask looks the same.
constexpr double shadowMaskScale = 0.5;
// The least limit for the tile shadows, and the limit for the symbol pictures. Both stores are
// emptied whole once they hold more than their limit, not trimmed entry by entry.
constexpr int maximumShadows = 64;
// The sample's border and the shelf's, with room for a shelf that changes back and forth.
constexpr qsizetype maximumOutlines = 4;

// Limits an opacity to 0…1. The finite test comes first because std::clamp would hand a NaN
// straight back; here it becomes 0, so nothing is drawn.
double unit(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// Replaces the colour's own alpha and does not multiply by it.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(unit(alpha)));
    return color;
}

QColor glassColor(double opacity)
{
    return QColor::fromRgbF(0.17f, 0.22f, 0.34f, float(unit(opacity)));
}

// Device pixels per point, taken as the length of the transformed horizontal unit vector, so a
// rotation does not change it. A degenerate transform gives 1, because callers divide by the
// result.
double deviceScale(const QPainter& painter)
{
    const QTransform transform = painter.deviceTransform();
    const double scale = std::hypot(transform.m11(), transform.m12());
    return scale > 0 ? scale : 1;
}

// Where rect lies on whole device pixels of a painter on the pixel grid, those pixels.
std::optional<QRect> deviceGrid(const QPainter& painter, const QRectF& rect)
{
    const QTransform transform = painter.deviceTransform();
    const QRectF device = transform.mapRect(rect);
    const QRect grid(QPoint(int(std::lround(device.left())), int(std::lround(device.top()))),
                     QSize(int(std::lround(device.width())), int(std::lround(device.height()))));
    // The rounded rectangle must equal the mapped one exactly. A width of 10.5 points passes at
    // scale 2 as 21 pixels, but at scale 1 it gives nothing and callers take their general path.
    const bool onGrid =
        GridImageCache::onPixelGrid(painter) && transform.m11() == transform.m22() && QRectF(grid) == device;
    return onGrid ? std::optional<QRect>(grid) : std::nullopt;
}

// Pixels are examined only in the two 32-bit ARGB formats. Another format with an alpha channel
// counts as not opaque even if its pixels all are, which costs the fast path but not correctness.
bool opaque(const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return !image.hasAlphaChannel();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

int pixels(double points, double scale)
{
    return std::max(1, int(std::ceil(points * scale - 0.001)));
}

} // namespace

void DockPreviewPainter::paint(QPainter& painter, const QRectF& bounds, const DockPreview& preview)
{
    if (bounds.isEmpty())
        return;
    // The caller's cache, taken on its thread: the drawing may run on another while the caller waits.
    m_artwork = &ArtworkImageCache::shared();
    // Runs on the early return for a kept sample too, so the pointer does not outlive the call.
    const auto done = qScopeGuard([this] { m_artwork = nullptr; });
    // What one paint draws from the kept copies: each tile's picture and shadow, at rest and enlarged.
    const int items = int(preview.tiles().size() + preview.sampleWidgets().size());
    m_grid.setMinimumEntries(4 * items);
    // The extra entries leave room for the photo and the shelf's artwork, which are scaled through
    // the same cache as the tiles.
    m_images.setMinimumEntries(2 * items + 4);
    // With 10 items the limit stays at 64, with 40 it grows to 80. A limit below what one paint
    // needs would throw shadows away while the same paint still uses them.
    m_shadowEntries = std::max(maximumShadows, 2 * items);
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const std::optional<SampleKey> key = raster ? sampleKey(painter, bounds, preview) : std::nullopt;
    if (key && drawKept(painter, *key)) {
        ++m_keptRepaints;
        return;
    }
    // The result is copied only when two paints in a row have the same key: the first notes the
    // key, the second draws and keeps, the third can use the copy. A sample that changes with each
    // frame thus does not pay for copies.
    const bool keep = key && m_lastSample == key;
    m_lastSample = key;
    QList<QImage> under;
    // What lies under the rounded corners has to be saved before the drawing blends over it;
    // drawKept() compares against it later.
    if (keep) {
        for (const QRect& corner : sampleCorners(key->grid, key->scale))
            under.append(deviceImage(painter)->copy(corner.translated(key->grid.topLeft())));
    }
    // The lambda holds references to this call's arguments, so the run must be over before paint()
    // continues. Painters of other engines are used on the calling thread.
    if (raster)
        PaintingThread::run([&] { paintSample(painter, bounds, preview); });
    else
        paintSample(painter, bounds, preview);
    if (keep) {
        m_kept = KeptSample{*key, deviceImage(painter)->copy(key->grid), under};
        // The copy may inherit the device's pixel ratio. With a ratio of 1, one image pixel is one
        // unit under the transform drawKept() sets.
        m_kept->pixels.setDevicePixelRatio(1);
    }
}

// Gives the image the painter draws into, or null when there is no engine or the target is
// something else. sampleKey() makes that check, which is why drawKept() and paint() may
// dereference the result once they have a key.
const QImage* DockPreviewPainter::deviceImage(const QPainter& painter)
{
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

// The squares are relative to the grid's top left. An empty list means that opposite corners would
// touch or overlap, as with a side of 20 on a grid 40 wide; sampleKey() then gives no key.
QList<QRect> DockPreviewPainter::sampleCorners(const QRect& grid, double scale)
{
    // The squares paintDimmedPhoto() leaves to the clip: outside them the clip lets every pixel through whole.
    const int side = int(std::ceil(ContinuousRoundedRect::reach * DockPreviewGeometry::cornerRadius * scale + 1));
    if (2 * side >= grid.width() || 2 * side >= grid.height())
        return {};
    return {QRect(0, 0, side, side), QRect(grid.width() - side, 0, side, side),
            QRect(0, grid.height() - side, side, side), QRect(grid.width() - side, grid.height() - side, side, side)};
}

// Describes all that decides the sample's pixels, or gives nothing where copying them back could
// differ from drawing. The kept copy replaces pixels outright, so the device must be a 32-bit
// image and the sample must lie whole on its pixel grid.
std::optional<DockPreviewPainter::SampleKey>
DockPreviewPainter::sampleKey(const QPainter& painter, const QRectF& bounds, const DockPreview& preview)
{
    const QImage* device = deviceImage(painter);
    if (!device ||
        (device->format() != QImage::Format_ARGB32_Premultiplied && device->format() != QImage::Format_RGB32))
        return std::nullopt;
    const std::optional<QRect> grid = deviceGrid(painter, bounds);
    // A translucent painter, a clip or another composition mode would mix the sample with its
    // surroundings, which a plain copy cannot repeat.
    if (!grid || !device->rect().contains(*grid) || painter.opacity() < 1 || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QRegion clip = painter.paintEngine()->systemClip();
    const double scale = deviceScale(painter);
    // An empty system clip means that there is none; a real one must contain the whole sample.
    if ((!clip.isEmpty() && !clip.contains(*grid)) || sampleCorners(*grid, scale).isEmpty())
        return std::nullopt;
    // Under a photo that is not opaque, or a translucent colour, every pixel depends on what lies under it.
    const QImage photo = scaledPhoto(bounds, scale);
    // The opacity of a photo is known only after paintDimmedPhoto() has examined it. A first paint
    // may therefore get a key for a translucent photo, but the second finds the answer in
    // m_backdrop and gets none, so no copy is made of it.
    if (photo.isNull() ? m_palette.underPageBackground.alpha() < 255
                       : m_backdrop.photo == photo.cacheKey() && !m_backdrop.opaque)
        return std::nullopt;
    const QFont font = QGuiApplication::font();
    // The revision covers the preview's state but not the palette, the photo or the application's
    // font, so these are compared on their own.
    return SampleKey{preview.revision(), bounds, *grid, scale, m_palette, photo.cacheKey(), font};
}

// Puts the kept pixels back if key and surroundings still match, and returns false without having
// drawn otherwise. Only the corner squares are compared, since the pixels between them do not
// depend on what was there before.
bool DockPreviewPainter::drawKept(QPainter& painter, const SampleKey& key)
{
    if (!m_kept || !(m_kept->key == key))
        return false;
    const QImage& device = *deviceImage(painter);
    const QList<QRect> corners = sampleCorners(key.grid, key.scale);
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QRect corner = corners.at(i).translated(key.grid.topLeft());
        const QImage& under = m_kept->under.at(i);
        // sampleKey() accepts 32-bit formats only, so a corner 20 pixels wide compares 80 bytes
        // per row.
        const auto rowBytes = std::size_t(corner.width()) * 4;
        for (int y = 0; y < corner.height(); ++y) {
            const uchar* now = device.constScanLine(corner.top() + y) + std::size_t(corner.left()) * 4;
            if (std::memcmp(now, under.constScanLine(y), rowBytes) != 0)
                return false;
        }
    }
    const double ratio = painter.device()->devicePixelRatio();
    painter.save();
    // The copy already contains the background blended into its soft corners. Drawing it with
    // SourceOver would blend that edge a second time, so the pixels are replaced.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Cancels the device pixel ratio, so that one unit is one device pixel: a ratio of 2 needs a
    // scale of 0.5.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(key.grid.topLeft() - GridImageCache::gridShift(painter), m_kept->pixels);
    painter.restore();
    return true;
}

void DockPreviewPainter::paintSample(QPainter& painter, const QRectF& bounds, const DockPreview& preview)
{
    const double scale = deviceScale(painter);
    const DockPreviewGeometry geometry = DockPreviewGeometry::compute(preview, bounds);
    const QPainterPath outline = ContinuousRoundedRect::path(bounds, DockPreviewGeometry::cornerRadius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage photo = scaledPhoto(bounds, scale);
    const QColor dim = QColor::fromRgbF(0, 0, 0, preview.miniature() ? 0.46f : 0.24f);
    // This has to come before the clip: it draws the large inner part unclipped and returns the
    // corners that remain. Without a result nothing was drawn, and the loop below paints the whole
    // bounds under the clip.
    const std::optional<QList<QRectF>> corners = paintDimmedPhoto(painter, bounds, photo, dim, scale);
    painter.setClipPath(outline, Qt::IntersectClip);
    for (const QRectF& part : corners ? *corners : QList<QRectF>{bounds})
        paintBackdrop(painter, bounds, photo, dim, scale, part);

    if (geometry.window) {
        const WindowAppearancePreview window(WindowAppearancePreview::Mode::finder(10, 5), 16,
                                             WindowAppearancePreview::FinderFocus::sidebar, false, m_photo);
        m_window.paintWindow(painter, *geometry.window, window, m_palette);
    }

    // A material opacity of 0.5 gives a shadow of 0.14. At zero the shelf needs no layer and is
    // drawn straight onto the painter.
    const double shadowOpacity = unit(preview.materialOpacity() * 0.28);
    if (shadowOpacity <= 0) {
        paintShelf(painter, preview, geometry, scale);
    } else {
        // The shelf's shadow falls from everything on it, so the shelf is drawn once into a layer whose alpha
        // gives the shadow. The layer covers only what the shelf draws, on the device's pixel grid.
        const QRectF content = shelfContent(preview, geometry, painter.device()) & bounds;
        const QPointF offset = content.topLeft() - bounds.topLeft();
        // The layer's edges are rounded outwards to whole pixels counted from the bounds: an
        // offset of 10.3 points at scale 2 is 20.6 pixels, so the layer starts at pixel 20, or 10
        // points. Rounding inwards would cut off the shelf's outermost pixels.
        const QPoint first(int(std::floor(offset.x() * scale)), int(std::floor(offset.y() * scale)));
        const QPoint last(int(std::ceil((offset.x() + content.width()) * scale)),
                          int(std::ceil((offset.y() + content.height()) * scale)));
        const QSize size(std::max(1, last.x() - first.x()), std::max(1, last.y() - first.y()));
        const QRectF layerRect(bounds.topLeft() + QPointF(first) / scale, QSizeF(size) / scale);
        const LayerKey key{preview.revision(), bounds, layerRect, scale, m_palette};
        // With an unchanged key the pixels in m_shelfShadowSource and their shadow are still
        // right, and the shelf is not drawn at all. The key is stored only after both have been
        // made.
        if (!(m_layerKey && *m_layerKey == key) || m_shelfShadowSource.size() != size || m_shelfShadow.isNull()) {
            // After the swap in shelfShadow() this is the older buffer, which may be null or have
            // another size; a fitting one is cleared and used again.
            if (m_layer.size() != size)
                m_layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
            // A buffer that has served as the shadow's source still carries the ratio set for
            // drawing it. Left in place, it would scale the layer's painter on top of the explicit
            // scale below.
            m_layer.setDevicePixelRatio(1);
            m_layer.fill(Qt::transparent);
            {
                // The block ends this painter before shelfShadow() reads and swaps the buffer it
                // draws into.
                QPainter layer(&m_layer);
                layer.setRenderHint(QPainter::Antialiasing);
                layer.setRenderHint(QPainter::SmoothPixmapTransform);
                layer.scale(scale, scale);
                layer.translate(-layerRect.topLeft());
                paintShelf(layer, preview, geometry, scale);
            }
            shelfShadow(QSize(pixels(layerRect.width(), shadowMaskScale), pixels(layerRect.height(), shadowMaskScale)));
            m_layerKey = key;
        }
        // The blur's margin is counted in mask pixels; dividing by the mask scale turns it into
        // points, so 10 pixels become 20 points.
        const double margin = ShadowImage::margin(shelfShadowRadius * shadowMaskScale) / shadowMaskScale;
        painter.save();
        painter.setOpacity(painter.opacity() * shadowOpacity);
        // Only the shadow's part that holds any is drawn, at the place it has in the whole.
        const QRectF whole = layerRect.translated(0, shelfShadowOffset).adjusted(-margin, -margin, margin, margin);
        // Points per pixel of the shadow image on each axis. They are derived from the real sizes
        // because the mask's size was rounded up: 430 points over 215 pixels give 2. Within this
        // block the name hides the function unit().
        const QSizeF unit(whole.width() / m_shelfShadow.width(), whole.height() / m_shelfShadow.height());
        const QRectF part = m_shelfShadowPart;
        if (!part.isEmpty())
            painter.drawImage(QRectF(whole.left() + part.left() * unit.width(),
                                     whole.top() + part.top() * unit.height(), part.width() * unit.width(),
                                     part.height() * unit.height()),
                              m_shelfShadow, part);
        painter.restore();
        // With this ratio the image measures its pixel count divided by the scale in points, which
        // is just the size of layerRect, so no target size is needed.
        m_shelfShadowSource.setDevicePixelRatio(scale);
        painter.drawImage(layerRect.topLeft(), m_shelfShadowSource);
    }
    painter.restore();

    // The restore above has removed the rounded clip, which would otherwise soften the border's
    // outer edge a second time.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrameBorder(painter, bounds, withAlpha(m_palette.primary, 0.14));
    painter.restore();
}

// Draws the line inside rect. Half a point at scale 2 is one pixel and is stroked; a whole point
// there is two pixels and is filled as an outline that can be kept.
void DockPreviewPainter::drawBorder(QPainter& painter, const QRectF& rect, double radius, double width,
                                    const QColor& color)
{
    const double scale = deviceScale(painter);
    if (width * scale <= 1) {
        // The painter draws lines of a pixel or less on a path of its own, which a filled outline would not match.
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, width));
        painter.drawPath(ContinuousRoundedRect::strokeBorderPath(rect, radius, width));
        painter.restore();
        return;
    }
    painter.fillPath(borderOutline(rect, radius, width, scale), color);
}

// Draws the sample's own border from kept strips of a ring rendered once. The transparent middle
// is left out, so a repaint blends only the pixels near the edge. Where the grid or the painter's
// state does not allow this, drawBorder() does the work.
void DockPreviewPainter::drawFrameBorder(QPainter& painter, const QRectF& bounds, const QColor& color)
{
    constexpr double radius = DockPreviewGeometry::cornerRadius;
    constexpr double width = 1;
    const QTransform transform = painter.deviceTransform();
    const double scale = deviceScale(painter);
    const double ratio = painter.device()->devicePixelRatio();
    // Pixels composed from strips equal the fill's only where the fill lies on the same grid.
    const std::optional<QRect> onGrid = deviceGrid(painter, bounds);
    if (!onGrid || width * scale <= 1 || painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        drawBorder(painter, bounds, radius, width, color);
        return;
    }
    const QRect grid = *onGrid;
    const QRgb premultiplied = qPremultiply(color.rgba());
    // The position is not part of the key: on the pixel grid the same size, scale and colour give
    // the same ring anywhere, so samples of one size can share it.
    if (m_frameBorder.size != bounds.size() || m_frameBorder.scale != scale || m_frameBorder.color != premultiplied) {
        QImage ring(grid.size(), QImage::Format_ARGB32_Premultiplied);
        ring.fill(Qt::transparent);
        {
            QPainter ringPainter(&ring);
            ringPainter.setRenderHint(QPainter::Antialiasing);
            // Keeps the painter's own transform and only moves the frame's device position to the
            // ring's origin, so that the edge gets the same coverage as on the device.
            ringPainter.setTransform(transform * QTransform::fromTranslate(-grid.left(), -grid.top()));
            ringPainter.fillPath(borderOutline(bounds, radius, width, scale), color);
        }
        // The corners' curves end within the radius and the line's width; a pixel more takes in the soft edge.
        const int band = std::min(grid.height() / 2, int(std::ceil((radius + width) * scale)) + 1);
        const int side = std::min(grid.width() / 2, int(std::ceil(width * scale)) + 1);
        const int middle = grid.height() - 2 * band;
        m_frameBorder = FrameBorder{bounds.size(), scale, premultiplied, {}};
        m_frameBorder.strips.append({QPoint(0, 0), ring.copy(0, 0, grid.width(), band)});
        m_frameBorder.strips.append(
            {QPoint(0, grid.height() - band), ring.copy(0, grid.height() - band, grid.width(), band)});
        // In a low sample the two bands already cover the full height, and side strips would be
        // empty.
        if (middle > 0) {
            m_frameBorder.strips.append({QPoint(0, band), ring.copy(0, band, side, middle)});
            m_frameBorder.strips.append(
                {QPoint(grid.width() - side, band), ring.copy(grid.width() - side, band, side, middle)});
        }
    }
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QPoint shift = GridImageCache::gridShift(painter);
    for (const auto& [offset, strip] : m_frameBorder.strips)
        painter.drawImage(grid.topLeft() - shift + offset, strip);
    painter.restore();
}

// Returns a kept outline or makes one, dropping the oldest made when the list is full; a hit does
// not move an entry forward. The reference points into m_outlines and should be used before the
// next call, which may change the list.
const QPainterPath& DockPreviewPainter::borderOutline(const QRectF& rect, double radius, double width, double scale)
{
    for (const Outline& outline : m_outlines) {
        if (outline.rect == rect && outline.radius == radius && outline.width == width && outline.scale == scale)
            return outline.path;
    }
    const QPainterPath path = ContinuousRoundedRect::borderOutline(rect, radius, width, scale);
    if (m_outlines.size() >= maximumOutlines)
        m_outlines.removeLast();
    m_outlines.prepend(Outline{rect, radius, width, scale, path});
    return m_outlines.first().path;
}

// Expects the freshly drawn shelf in m_layer and leaves the same pixels in m_shelfShadowSource,
// which is what paintSample() then draws. When the pixels equal the previous ones, nothing has to
// be moved and the blur is skipped.
void DockPreviewPainter::shelfShadow(const QSize& maskSize)
{
    // The shadow follows the layer's pixels alone: a repaint that draws the same shelf keeps it.
    const bool same =
        !m_shelfShadow.isNull() && m_shelfShadowMask == maskSize && m_shelfShadowSource.size() == m_layer.size() &&
        m_shelfShadowSource.bytesPerLine() == m_layer.bytesPerLine() &&
        std::memcmp(m_shelfShadowSource.constBits(), m_layer.constBits(), std::size_t(m_layer.sizeInBytes())) == 0;
    if (!same) {
        const QImage mask = ShadowImage::alphaMask(m_layer, maskSize);
        m_shelfShadow = ShadowImage::make(mask, shelfShadowRadius * shadowMaskScale);
        // The part of the shadow worth drawing is found once here, in the shadow image's pixels,
        // and paintSample() converts it to points.
        m_shelfShadowPart = ShadowImage::shadedRect(m_shelfShadow);
        // The layer's pixels move to the shadow's source; the next paint draws over the older buffer.
        std::swap(m_shelfShadowSource, m_layer);
        m_shelfShadowMask = maskSize;
    }
}

// The photo scaled to cover the bounds, or a null image when there is none. The backdrop and the
// sample key recognise it by its cacheKey(), so they are reused only while m_images hands out the
// same image.
QImage DockPreviewPainter::scaledPhoto(const QRectF& bounds, double scale)
{
    if (!m_photo || m_photo->isNull())
        return QImage();
    return m_images.scaled(*m_photo, QSize(pixels(bounds.width(), scale), pixels(bounds.height(), scale)),
                           ScaledImageCache::Mode::fill, scale);
}

// Paints one part of the backdrop, the photo or the palette's colour, with the dimming over it.
// The part is in the painter's points but the source in photo pixels: a part 10 points in from the
// bounds reads from pixel 20 at scale 2.
void DockPreviewPainter::paintBackdrop(QPainter& painter, const QRectF& bounds, const QImage& photo, const QColor& dim,
                                       double scale, const QRectF& part)
{
    if (photo.isNull())
        painter.fillRect(part, m_palette.underPageBackground);
    else if (part == bounds)
        painter.drawImage(bounds.topLeft(), photo);
    else
        painter.drawImage(part, photo, QRectF((part.topLeft() - bounds.topLeft()) * scale, part.size() * scale));
    painter.fillRect(part, dim);
}

// Draws all but the four corner squares and returns those for the caller to paint under the clip.
// No value means that nothing was drawn, be it for want of a photo, an unsuitable painter, a
// translucent photo or bounds too small for separate corners.
std::optional<QList<QRectF>> DockPreviewPainter::paintDimmedPhoto(QPainter& painter, const QRectF& bounds,
                                                                  const QImage& photo, const QColor& dim, double scale)
{
    if (photo.isNull() || !deviceGrid(painter, bounds) || painter.opacity() < 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    // Inside the rounded corners the clip lets every pixel through whole: there an opaque photo with the dimming
    // over it, kept as one image, gives the same pixels in one pass. The corners get both passes under the clip.
    if (m_backdrop.photo != photo.cacheKey() || m_backdrop.dim != dim.rgba()) {
        // The entry is stored for a translucent photo too, without an image. The pixels are thus
        // examined once per photo and dimming, and sampleKey() can read the answer.
        m_backdrop = Backdrop{photo.cacheKey(), dim.rgba(), opaque(photo), QImage()};
        if (m_backdrop.opaque) {
            // The dimming goes into a separate copy, because the corners are still painted from
            // the undimmed photo.
            m_backdrop.image = photo.copy();
            m_backdrop.image.setDevicePixelRatio(scale);
            QPainter dimmer(&m_backdrop.image);
            dimmer.fillRect(QRectF(QPointF(0, 0), QSizeF(photo.size()) / scale), dim);
        }
    }
    if (!m_backdrop.opaque)
        return std::nullopt;
    // Rounded up in pixels and turned back into points, so that the parts meet on whole pixels:
    // 40.3 pixels become 41, or 20.5 points at scale 2.
    const double side = std::ceil(ContinuousRoundedRect::reach * DockPreviewGeometry::cornerRadius * scale + 1) / scale;
    if (2 * side >= bounds.width() || 2 * side >= bounds.height())
        return std::nullopt;
    // Three bands form a cross: the strip between the upper corners, the full width between the
    // corner rows, and the strip between the lower corners. They do not overlap the corners, which
    // would otherwise be dimmed twice.
    const QList<QRectF> inside{QRectF(bounds.left() + side, bounds.top(), bounds.width() - 2 * side, side),
                               QRectF(bounds.left(), bounds.top() + side, bounds.width(), bounds.height() - 2 * side),
                               QRectF(bounds.left() + side, bounds.bottom() - side, bounds.width() - 2 * side, side)};
    for (const QRectF& part : inside)
        painter.drawImage(part, m_backdrop.image,
                          QRectF((part.topLeft() - bounds.topLeft()) * scale, part.size() * scale));
    const QSizeF corner(side, side);
    return QList<QRectF>{QRectF(bounds.topLeft(), corner), QRectF(QPointF(bounds.right() - side, bounds.top()), corner),
                         QRectF(QPointF(bounds.left(), bounds.bottom() - side), corner),
                         QRectF(QPointF(bounds.right() - side, bounds.bottom() - side), corner)};
}

// Fills the picture and shadow stores ahead of paintTile(), sharing the scaling and blurring among
// threads. The stores are touched only before and after the parallel part. Sizes, radii and keys
// must match those of tilePicture() and tileShadow(), or the prepared results are not found and
// are made again.
void DockPreviewPainter::prepareTiles(const DockPreview& preview, const DockPreviewGeometry& geometry, double scale)
{
    struct Work
    {
        QImage image;
        QSize size;
        // In pixels; a negative value means that the tile casts no shadow, while 0 is a valid
        // radius.
        double shadowRadius = -1;
        QImage picture;
        Shadow shadow;
    };
    const DockThemeDetails& details = preview.details();
    // The same fallbacks as in paintTile(): without a shadow from the theme, opacity 0.2 and
    // radius 3 apply.
    const bool shadows = unit(details.iconShadow ? details.shadowOpacity / 100 : 0.2) > 0;
    const double shadowRadius = std::max(0.0, details.iconShadow ? details.shadowRadius : 3);
    const QList<DockPreview::Tile> tiles = preview.tiles();
    std::vector<Work> work;
    for (qsizetype i = 0; i < tiles.size() && i < geometry.tiles.size(); ++i) {
        const std::optional<QImage> image = tileImage(preview, tiles.at(i));
        if (!image || image->isNull())
            continue;
        // As paintTile() and tilePicture() size it.
        const double pictureScale = preview.tileScale(tiles.at(i).id) > 1 ? DockPreview::magnification : 1;
        // A frame of 48 points for an enlarged tile at scale 2 needs 117.12 pixels, so its picture
        // is 118 pixels wide.
        const int side = pixels(geometry.tiles.at(i).width() * pictureScale, scale);
        // Multiplied in the same grouping as in paintTile(), since the radius becomes text in the
        // shadow's key: 3 points at scale 2, enlarged, are 7.32.
        const double radius = shadows ? shadowRadius * (scale * pictureScale) : -1;
        if (!m_images.contains(*image, QSize(side, side), ScaledImageCache::Mode::fit))
            work.push_back(Work{*image, QSize(side, side), radius, {}, {}});
    }
    // A single picture gains nothing from being shared out; tilePicture() and tileShadow() make it
    // when the tile is drawn.
    if (work.size() < 2)
        return;
    ParallelWork::forEach(qsizetype(work.size()), [&](qsizetype i) {
        // Each run writes to its own element only, and the vector does not change size meanwhile,
        // so no lock is needed.
        Work& item = work[std::size_t(i)];
        item.picture = ScaledImageCache::make(item.image, item.size, ScaledImageCache::Mode::fit);
        if (item.shadowRadius >= 0 && !item.picture.isNull())
            item.shadow = Shadow{ShadowImage::make(item.picture, item.shadowRadius),
                                 double(ShadowImage::margin(item.shadowRadius))};
    });
    for (const Work& item : work) {
        m_images.insert(item.image, item.size, ScaledImageCache::Mode::fit, 1, item.picture);
        if (item.shadowRadius < 0 || item.picture.isNull())
            continue;
        // Emptying happens before the insertion, so the newest shadow survives. paint() has set
        // the limit to at least two per item, enough for the shadows of one shelf.
        if (m_shadows.size() > m_shadowEntries)
            m_shadows.clear();
        // The key uses the cacheKey() of the very picture that was put into m_images, so that
        // tileShadow() finds the entry when it is given that picture.
        const QString key =
            QString::number(item.picture.cacheKey()) + QLatin1Char(':') + QString::number(item.shadowRadius);
        m_shadows.insert(key, item.shadow);
    }
}

// Draws the whole shelf, either onto the layer or straight onto the sample. The later a piece is
// drawn, the higher it lies, so the order of the steps is part of the look. The geometry must come
// from the same preview state, because tiles and widgets are matched to their frames by index.
void DockPreviewPainter::paintShelf(QPainter& painter, const DockPreview& preview, const DockPreviewGeometry& geometry,
                                    double scale)
{
    prepareTiles(preview, geometry, scale);
    paintShelfBackground(painter, preview, geometry, scale);
    // The border belongs to the background: tiles, enlarged ones too, lie over it.
    paintShelfBorder(painter, preview, geometry);

    const QList<DockPreview::Tile> tiles = preview.tiles();
    // The setting is a percentage of a white line that reaches 0.48 at most for values up to 100:
    // 50 gives an alpha of 0.24.
    const double separator = preview.details().separator * 0.48 / 100;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::white, separator));
    painter.drawRoundedRect(geometry.separator, 1, 1);

    // The widget tiles, which never grow, lie under the app tiles beside them.
    for (qsizetype i = 0; i < preview.sampleWidgets().size(); ++i) {
        const DockPreview::WidgetTile& face = preview.sampleWidgets().at(i);
        if (!face)
            continue;
        // The face is the caller's function and may change pen, transform or clip; saving the
        // state keeps that from reaching the tiles drawn after it.
        painter.save();
        face(painter, geometry.widgets.at(i));
        painter.restore();
    }

    // Tiles drawn at their own size first, so that an enlarged tile lies over its neighbours.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < tiles.size(); ++i)
        order.append(i);
    // Sorts indexes, not tiles, so that the frames still match. The stable sort keeps the shelf's
    // order among tiles of equal scale.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return preview.tileScale(tiles.at(a).id) < preview.tileScale(tiles.at(b).id);
    });
    for (qsizetype i : order)
        paintTile(painter, preview, tiles.at(i), geometry.tiles.at(i), scale);

    // Labels wait until the last tile is drawn, so that no tile covers one.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        paintLabel(painter, preview, tiles.at(i), geometry.tiles.at(i));
}

void DockPreviewPainter::paintShelfBackground(QPainter& painter, const DockPreview& preview,
                                              const DockPreviewGeometry& geometry, double scale)
{
    const DockThemeDetails& details = preview.details();
    const QPainterPath shape = ContinuousRoundedRect::path(geometry.shelf, geometry.shelfRadius);
    painter.save();
    // The fills follow the shape by themselves; the clip is there for the artwork, which is drawn
    // as a rectangle and would show at the rounded corners.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, glassColor(preview.materialOpacity()));
    if (details.useTint)
        painter.fillPath(shape, withAlpha(HexColor::color(details.tint), details.tintOpacity / 100));
    if (details.artwork) {
        // Artwork that yields no image is left out, and the shelf keeps its glass and tint.
        if (const std::optional<QImage> artwork = artworkCache().image(*details.artwork, backgroundDecodeSide)) {
            const QSize size(pixels(geometry.shelf.width(), scale), pixels(geometry.shelf.height(), scale));
            const QImage stretched = m_images.scaled(*artwork, size, ScaledImageCache::Mode::stretch);
            // The setting is a percentage and multiplies the painter's present opacity; the
            // restore below ends its effect.
            painter.setOpacity(painter.opacity() * unit(details.effectiveImageOpacity() / 100));
            painter.drawImage(geometry.shelf, stretched);
        }
    }
    painter.restore();
}

void DockPreviewPainter::paintShelfBorder(QPainter& painter, const DockPreview& preview,
                                          const DockPreviewGeometry& geometry)
{
    const DockThemeDetails& details = preview.details();
    // A width of zero or less selects the default line: one point of white that fades with the
    // glass, with an alpha of 0.23 at a material opacity of 0.5.
    const bool custom = details.borderWidth > 0;
    const double width = custom ? details.borderWidth : 1;
    const QColor color =
        custom ? HexColor::color(details.borderColor) : withAlpha(Qt::white, preview.materialOpacity() * 0.46);
    drawBorder(painter, geometry.shelf, geometry.shelfRadius, width, color);
}

// Chooses a tile's picture: the one rendered in memory, then rendered artwork, then custom
// artwork, then the original image. No value is left for tilePicture() to replace with the symbol.
std::optional<QImage> DockPreviewPainter::tileImage(const DockPreview& preview, const DockPreview::Tile& tile)
{
    ArtworkImageCache& cache = artworkCache();
    const auto picture = preview.renderedImages().constFind(tile.id);
    if (picture != preview.renderedImages().constEnd() && !picture->isNull())
        return *picture;
    const auto rendered = preview.renderedArtwork().constFind(tile.id);
    if (rendered != preview.renderedArtwork().constEnd()) {
        if (std::optional<QImage> image = cache.image(rendered->data, tileDecodeSide))
            return image;
        // A rendered entry that cannot be decoded leads to the original image and skips the custom
        // artwork.
        return preview.originalImage(tile);
    }
    if (const std::optional<DockArtwork> custom = preview.customArtwork(tile)) {
        if (std::optional<QImage> image = cache.image(custom->data, tileDecodeSide))
            return image;
    }
    return preview.originalImage(tile);
}

// The tile's picture for a side in points, at device pixels. A tile without an image gets its
// symbol in white on a transparent square, so its shadow can be made from the alpha like that of
// other pictures.
QImage DockPreviewPainter::tilePicture(const DockPreview& preview, const DockPreview::Tile& tile, double side,
                                       double scale)
{
    const int size = pixels(side, scale);
    if (const std::optional<QImage> image = tileImage(preview, tile))
        return m_images.scaled(*image, QSize(size, size), ScaledImageCache::Mode::fit);

    // Tiles with the same symbol and pixel size share an entry; a side of 48 points at scale 2
    // makes the key end in @96.
    const QString key = tile.symbol + QLatin1Char('@') + QString::number(size);
    const auto cached = m_symbols.constFind(key);
    if (cached != m_symbols.constEnd())
        return *cached;
    QImage symbol(size, size, QImage::Format_ARGB32_Premultiplied);
    symbol.fill(Qt::transparent);
    {
        QPainter symbolPainter(&symbol);
        const double center = size / 2.0;
        PreviewSymbol::paint(symbolPainter, tile.symbol, QPointF(center, center), size * 0.44, Qt::white);
    }
    if (m_symbols.size() > maximumShadows)
        m_symbols.clear();
    m_symbols.insert(key, symbol);
    return symbol;
}

// Gives the blurred shadow of a picture, kept by the picture's identity and the radius in pixels.
// The reference points into m_shadows, so it must not be held across another call, which may empty
// or rearrange the store.
const DockPreviewPainter::Shadow& DockPreviewPainter::tileShadow(const QImage& picture, double radiusPixels)
{
    const QString key = QString::number(picture.cacheKey()) + QLatin1Char(':') + QString::number(radiusPixels);
    const auto cached = m_shadows.constFind(key);
    if (cached != m_shadows.constEnd())
        return *cached;
    if (m_shadows.size() > m_shadowEntries)
        m_shadows.clear();
    return *m_shadows.insert(
        key, Shadow{ShadowImage::make(picture, radiusPixels), double(ShadowImage::margin(radiusPixels))});
}

// Draws one tile with its shadow, running dot and badge. All of it is laid out for the resting
// frame and enlarged together by the painter's transform, so the positions below need no hover
// scale.
void DockPreviewPainter::paintTile(QPainter& painter, const DockPreview& preview, const DockPreview::Tile& tile,
                                   const QRectF& frame, double scale)
{
    const DockThemeDetails& details = preview.details();
    const double tileScale = preview.tileScale(tile.id);
    // Pictures are scaled once to the larger of the two hover states; the transition in between draws that one.
    const double pictureScale = tileScale > 1 ? DockPreview::magnification : 1;
    const QImage picture = tilePicture(preview, tile, frame.width() * pictureScale, scale);

    painter.save();
    // Moves the tile's centre to the origin, scales and moves it back, so that the tile grows
    // evenly around its centre.
    painter.translate(frame.center());
    painter.scale(tileScale, tileScale);
    painter.translate(-frame.center());

    // Tiles at rest or fully enlarged are drawn from pixels kept on the grid; those in between change each frame.
    const bool steady = tileScale == 1 || tileScale == DockPreview::magnification;
    const auto drawImage = [&](const QRectF& target, const QImage& image) {
        if (steady)
            m_grid.draw(painter, target, image);
        else
            painter.drawImage(target, image);
    };

    // Converts the picture's real pixels back to points at rest: 118 pixels at scale 2 and 1.22
    // are about 48.36 points, slightly more than the frame's 48. Enlarged again they cover 118
    // device pixels exactly, whereas stretching to the frame would resample the picture.
    const QSizeF drawn = QSizeF(picture.size()) / (scale * pictureScale);
    const QRectF pictureRect(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2,
                             drawn.width(), drawn.height());

    const double shadowOpacity = details.iconShadow ? details.shadowOpacity / 100 : 0.2;
    const double shadowRadius = details.iconShadow ? details.shadowRadius : 3;
    if (unit(shadowOpacity) > 0 && !picture.isNull()) {
        const double pixelsPerPoint = scale * pictureScale;
        const Shadow& shadow = tileShadow(picture, std::max(0.0, shadowRadius) * pixelsPerPoint);
        // The margin is in picture pixels and is divided by the same factor as the picture, so
        // that the two line up.
        const double margin = shadow.margin / pixelsPerPoint;
        painter.save();
        painter.setOpacity(painter.opacity() * unit(shadowOpacity));
        // The shadow falls two points below the picture and reaches beyond it by the blur's margin
        // on all sides.
        drawImage(pictureRect.translated(0, 2).adjusted(-margin, -margin, margin, margin), shadow.image);
        painter.restore();
    }
    drawImage(pictureRect, picture);

    if (preview.showsRunningDot(tile)) {
        const double diameter = details.customIndicatorSize ? details.indicatorSize : 3;
        const QColor color =
            details.customIndicator ? HexColor::color(details.indicatorColor) : withAlpha(Qt::white, 0.82);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(DockPreviewGeometry::dotRect(frame, preview.layout().edge, diameter));
    }

    if (preview.showsBadge(tile)) {
        // The digits take 22 percent of the tile's width but no less than 8: a tile of 48 gives
        // 10.56, a tile of 30 would give 6.6 and gets 8.
        const QFont font = PreviewText::font(std::max(frame.width() * 0.22, 8.0), QFont::DemiBold, painter.device());
        const QFontMetricsF metrics(font, painter.device());
        const QString text = QStringLiteral("2");
        const QSizeF padded(metrics.horizontalAdvance(text) + 6, metrics.height() + 6);
        // The box reaches 3 points beyond the tile's upper right corner. The circle takes the
        // shorter of its sides as diameter and shares its centre with the text.
        const QRectF badge(frame.right() + 3 - padded.width(), frame.top() - 3, padded.width(), padded.height());
        const double diameter = std::min(padded.width(), padded.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(details.customBadge ? HexColor::color(details.badgeColor) : PreviewPalette::systemRed());
        painter.drawEllipse(badge.center(), diameter / 2, diameter / 2);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    painter.restore();
}

// The label's place beside the resting frame, on the side away from the screen edge. paintLabel()
// and shelfContent() both use it, so the layer has room for just what is drawn.
QRectF DockPreviewPainter::labelRect(const DockPreview& preview, const DockPreview::Tile& tile, const QRectF& frame,
                                     const QPaintDevice* device)
{
    const QFont font = PreviewText::font(PreviewText::captionSize, QFont::Medium, device);
    const QFontMetricsF metrics(font, device);
    const QSizeF size(metrics.horizontalAdvance(tile.name) + 12, metrics.height() + 6);
    switch (preview.layout().edge) {
    case DockEdge::left:
        // The label's right end is fixed and its left end depends on the name: beside a tile 48
        // wide it ends 70 points past the tile, so a label of 60 starts 10 past it.
        return QRectF(frame.right() + frame.width() + 22 - size.width(), frame.center().y() - size.height() / 2,
                      size.width(), size.height());
    case DockEdge::right:
        return QRectF(frame.left() - frame.width() - 22, frame.center().y() - size.height() / 2, size.width(),
                      size.height());
    case DockEdge::bottom:
        break;
    }
    return QRectF(frame.center().x() - size.width() / 2, frame.top() - 23, size.width(), size.height());
}

// The area the shelf may draw into, which sets the size of the layer in paintSample(). Whatever
// reaches beyond it is cut off, so a new or larger decoration of a tile has to be added to the
// margin here.
QRectF DockPreviewPainter::shelfContent(const DockPreview& preview, const DockPreviewGeometry& geometry,
                                        const QPaintDevice* device)
{
    const DockThemeDetails& details = preview.details();
    // Enlarged tiles with their dots, badge and shadow.
    const double shadow = details.iconShadow ? std::max(0.0, details.shadowRadius) : 3;
    // Adds the dot's distance and size, the shadow's reach and the badge's overhang, then enlarges
    // them like the tile. With an indicator of 3 and a shadow of 3 this is 14.5 times 1.22, or
    // 17.69 points.
    const double margin = (4 + details.indicatorSize + 1.5 * shadow + 3) * DockPreview::magnification;
    QRectF content = geometry.shelf;
    const QList<DockPreview::Tile> tiles = preview.tiles();
    for (qsizetype i = 0; i < tiles.size() && i < geometry.tiles.size(); ++i) {
        const QRectF frame = geometry.tiles.at(i);
        // Each tile counts as enlarged whether hovered or not, so the hover changes the area only
        // through its label, and the layer can often keep its size.
        content |=
            DockPreviewGeometry::scaled(frame, DockPreview::magnification).adjusted(-margin, -margin, margin, margin);
        if (preview.labelOpacity(tiles.at(i).id) > 0)
            content |= labelRect(preview, tiles.at(i), frame, device).adjusted(-2, -2, 2, 2);
    }
    for (const QRectF& widget : geometry.widgets)
        content |= widget.adjusted(-margin, -margin, margin, margin);
    return content;
}

// Draws a tile's name while its label is visible. The opacity multiplies the painter's own, so
// background and text fade together during the hover transition.
void DockPreviewPainter::paintLabel(QPainter& painter, const DockPreview& preview, const DockPreview::Tile& tile,
                                    const QRectF& frame)
{
    const double opacity = preview.labelOpacity(tile.id);
    if (opacity <= 0)
        return;
    const QFont font = PreviewText::font(PreviewText::captionSize, QFont::Medium, painter.device());
    const QRectF label = labelRect(preview, tile, frame, painter.device());
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.fillPath(ContinuousRoundedRect::path(label, 5), m_palette.material);
    painter.setFont(font);
    painter.setPen(m_palette.primary);
    // The box was measured from the same font and device; TextDontClip keeps glyphs that reach
    // slightly beyond it whole, and shelfContent() allows 2 points for them.
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, tile.name);
    painter.restore();
}
