#pragma once

#include "PreviewPalette.h"
#include "ScaledImageCache.h"
#include "WindowAppearancePreview.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <optional>

class QPainter;

// Draws WindowAppearancePreview into any painter: the sample area with its window and the caption row below.
// Keeps scaled copies of the photo and the window's shadow between paints.
class WindowAppearancePreviewPainter
{
public:
    struct WindowGeometry
    {
        QRectF window;
        double cornerRadius = 0;
        QRectF titleBar;
        QRectF content;
        // Finder only.
        QRectF sidebar;
        QRectF sidebarHighlight;
        double sidebarHighlightRadius = 0;
        QList<QRectF> fileTiles;
        QRectF selectedTile;
        double selectedTileRadius = 0;
    };

    struct Geometry
    {
        QRectF area;
        QRectF caption;
        WindowGeometry window;
    };

    static constexpr double titleBarHeight = 30;
    static constexpr double sidebarWidth = 103;
    static constexpr double fileTileWidth = 57;
    static constexpr double fileTileHeight = 48;

    static Geometry geometry(const WindowAppearancePreview& preview, const QRectF& bounds);
    static WindowGeometry windowGeometry(const WindowAppearancePreview& preview, const QRectF& window);
    // The height of the whole preview: the sample area, the row gap and the caption.
    static double height(const QPaintDevice* device);

    void paint(QPainter& painter, const QRectF& bounds, const WindowAppearancePreview& preview,
               const PreviewPalette& palette);
    // The sample window alone, with its shadow, into the given frame.
    void paintWindow(QPainter& painter, const QRectF& window, const WindowAppearancePreview& preview,
                     const PreviewPalette& palette);

private:
    void paintBackdrop(QPainter& painter, const QRectF& rect, const std::optional<QImage>& photo);
    void paintShadow(QPainter& painter, const QRectF& window, double radius);
    void paintTitleBar(QPainter& painter, const QRectF& bar, const WindowAppearancePreview& preview,
                       const PreviewPalette& palette);
    void paintAppContent(QPainter& painter, const WindowGeometry& geometry, const WindowAppearancePreview& preview);
    void paintFinderContent(QPainter& painter, const WindowGeometry& geometry, const WindowAppearancePreview& preview,
                            const PreviewPalette& palette);

    ScaledImageCache m_images;
    QImage m_shadow;
    QSize m_shadowPixels;
    double m_shadowRadius = -1;
};
