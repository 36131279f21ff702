#pragma once

#include "ArtworkImageCache.h"
#include "DockPreview.h"
#include "DockPreviewGeometry.h"
#include "GridImageCache.h"
#include "PreviewPalette.h"
#include "ScaledImageCache.h"
#include "WindowAppearancePreviewPainter.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <optional>

class QPainter;

// Draws the sample Dock into any painter: the desktop backdrop, the optional sample window and the shelf with
// its glass, tint, background image, border, shadow and tiles. Decoded artwork comes from the shared
// ArtworkImageCache; scaled images, shadows and the shelf's layer are kept between paints, so a repaint that
// changes nothing but the look decodes and filters nothing again.
class DockPreviewPainter
{
public:
    static constexpr int tileDecodeSide = 512;
    static constexpr int backgroundDecodeSide = 2048;

    // The desktop photo behind the shelf; without one the palette's under-page colour.
    void setPhoto(const std::optional<QImage>& photo) { m_photo = photo; }
    void setPalette(const PreviewPalette& palette) { m_palette = palette; }

    void paint(QPainter& painter, const QRectF& bounds, const DockPreview& preview);

    // The image a tile shows, before scaling: its rendered picture or artwork, its custom artwork or its system
    // image, in that order of preference; nothing when it shows its symbol.
    std::optional<QImage> tileImage(const DockPreview& preview, const DockPreview::Tile& tile);

    // Pictures resampled onto the device's pixel grid so far (misses of the kept copies).
    int gridResamples() const { return m_grid.resampleCount(); }
    // Paints so far that drew the kept picture of the sample instead of drawing it.
    int keptRepaints() const { return m_keptRepaints; }

private:
    struct Outline
    {
        QRectF rect;
        double radius = 0;
        double width = 0;
        double scale = 1;
        QPainterPath path;
    };

    // The sample's own border as four strips of premultiplied pixels: top and bottom with the corners, then left and
    // right between them, placed on the device's pixel grid.
    struct FrameBorder
    {
        QSizeF size;
        double scale = 1;
        QRgb color = 0;
        QList<std::pair<QPoint, QImage>> strips;
    };

    struct Shadow
    {
        QImage image;
        double margin = 0; // in the image's pixels
    };

    // What a paint of the sample onto a raster image's pixel grid depends on. Inside its rounded corners its
    // pixels do not depend on what lies under them (the backdrop is opaque); in the corners they do.
    struct SampleKey
    {
        quint64 revision = 0;
        QRectF bounds;
        QRect grid;
        double scale = 0;
        PreviewPalette palette;
        qint64 photo = 0;
        // The application's font, which the badges and labels are drawn in.
        QFont font;

        bool operator==(const SampleKey&) const = default;
    };

    // The picture of the sample as it was drawn, and the device's pixels it was drawn over in its corners.
    struct KeptSample
    {
        SampleKey key;
        QImage pixels;
        QList<QImage> under;
    };

    void paintSample(QPainter& painter, const QRectF& bounds, const DockPreview& preview);
    // The key of a paint whose pixels can be kept and drawn again: onto a raster image, whole, on its pixel grid.
    std::optional<SampleKey> sampleKey(const QPainter& painter, const QRectF& bounds, const DockPreview& preview);
    static const QImage* deviceImage(const QPainter& painter);
    static QList<QRect> sampleCorners(const QRect& grid, double scale);
    // Draws the kept picture when it was drawn for the key over the same corner pixels.
    bool drawKept(QPainter& painter, const SampleKey& key);
    ArtworkImageCache& artworkCache() const { return m_artwork ? *m_artwork : ArtworkImageCache::shared(); }
    QImage scaledPhoto(const QRectF& bounds, double scale);
    // The backdrop's part within bounds: the scaled photo (or, when it is null, the under-page colour) and the
    // dimming over it.
    void paintBackdrop(QPainter& painter, const QRectF& bounds, const QImage& photo, const QColor& dim, double scale,
                       const QRectF& part);
    // Before the sample's clip: the backdrop inside its rounded corners, from the kept dimmed photo, and the corner
    // squares left to paintBackdrop(); nothing where that would change a pixel (no opaque photo, off the grid).
    std::optional<QList<QRectF>> paintDimmedPhoto(QPainter& painter, const QRectF& bounds, const QImage& photo,
                                                  const QColor& dim, double scale);
    void paintShelf(QPainter& painter, const DockPreview& preview, const DockPreviewGeometry& geometry, double scale);
    // Tiles whose pictures are not kept yet get them scaled, and their shadows made, several at once.
    void prepareTiles(const DockPreview& preview, const DockPreviewGeometry& geometry, double scale);
    void paintShelfBackground(QPainter& painter, const DockPreview& preview, const DockPreviewGeometry& geometry,
                              double scale);
    void paintShelfBorder(QPainter& painter, const DockPreview& preview, const DockPreviewGeometry& geometry);
    void paintTile(QPainter& painter, const DockPreview& preview, const DockPreview::Tile& tile, const QRectF& frame,
                   double scale);
    static QRectF labelRect(const DockPreview& preview, const DockPreview::Tile& tile, const QRectF& frame,
                            const QPaintDevice* device);
    // Everything the shelf may draw: the shelf, enlarged tiles with their dots, badge and shadow, labels, widgets.
    static QRectF shelfContent(const DockPreview& preview, const DockPreviewGeometry& geometry,
                               const QPaintDevice* device);
    void paintLabel(QPainter& painter, const DockPreview& preview, const DockPreview::Tile& tile, const QRectF& frame);
    // The tile's picture at the pixel size it is drawn at, for a frame of side `side` points.
    QImage tilePicture(const DockPreview& preview, const DockPreview::Tile& tile, double side, double scale);
    const Shadow& tileShadow(const QImage& picture, double radiusPixels);
    // A line of the given width along the inside of the rounded rect, as a pen draws it.
    void drawBorder(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color);
    // drawBorder() for the sample's outline at bounds, from strips rendered once while the size, scale and colour
    // stay; the fill itself where bounds do not lie on whole device pixels.
    void drawFrameBorder(QPainter& painter, const QRectF& bounds, const QColor& color);
    // The area a border of the given line width along the inside of the rounded rect covers, kept for reuse.
    const QPainterPath& borderOutline(const QRectF& rect, double radius, double width, double scale);
    // The shadow of m_layer, made again only when the layer or the mask size changed. Afterwards
    // m_shelfShadowSource holds the layer's pixels.
    void shelfShadow(const QSize& maskSize);

    ArtworkImageCache* m_artwork = nullptr; // while paint() runs
    std::optional<QImage> m_photo;
    PreviewPalette m_palette;
    ScaledImageCache m_images{96};
    GridImageCache m_grid{96};
    QHash<QString, QImage> m_symbols;
    QHash<QString, Shadow> m_shadows;
    int m_shadowEntries = 0;
    // What the kept layer and shadow were drawn for: a repaint of the same sample state draws neither again.
    struct LayerKey
    {
        quint64 revision = 0;
        QRectF bounds;
        QRectF layer;
        double scale = 0;
        PreviewPalette palette;

        bool operator==(const LayerKey&) const = default;
    };

    // The scaled photo with the backdrop's dimming over it, made only for an opaque photo.
    struct Backdrop
    {
        qint64 photo = 0;
        QRgb dim = 0;
        bool opaque = false;
        QImage image;
    };

    Backdrop m_backdrop;
    QImage m_layer;
    std::optional<LayerKey> m_layerKey;
    // The picture is kept from the second paint of a key on: a drag paints each key once.
    std::optional<SampleKey> m_lastSample;
    std::optional<KeptSample> m_kept;
    int m_keptRepaints = 0;
    QList<Outline> m_outlines; // most recently made first
    FrameBorder m_frameBorder;
    // The layer the shelf shadow was made from (the one drawn), and its mask size.
    QImage m_shelfShadowSource;
    QSize m_shelfShadowMask;
    QImage m_shelfShadow;
    QRect m_shelfShadowPart;
    WindowAppearancePreviewPainter m_window;
};
