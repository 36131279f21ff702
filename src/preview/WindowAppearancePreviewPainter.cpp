/*
 * Lays out and draws a sample window over a photo or gradient backdrop, with a line of text below
 * it. Layout is separate from drawing: geometry() splits the bounds into sample area and caption
 * row and calls windowGeometry() for the parts inside the window, and the paint methods then fill
 * those rectangles from back to front. paintWindow() also works alone on a frame the caller
 * chooses. Layout is in logical units, while scaled images are made in device pixels at the
 * painter's scale.
 */
#include "WindowAppearancePreviewPainter.h"

#include "ContinuousRoundedRect.h"
#include "MacPreviewMedia.h"
#include "PreviewSymbol.h"
#include "PreviewText.h"
#include "ShadowImage.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

constexpr double areaCornerRadius = 12;
constexpr double sidebarRowTop = 8;
constexpr double sidebarRowHeight = 19;
// Zero-based index into places, so 2 marks Photos. The highlight goes by this number and not by
// name, so reordering the list moves it to another entry.
constexpr int highlightedRow = 2;
constexpr double fileTileSpacing = 8;
constexpr double fileAreaInset = 14;
// Must match the names array in paintFinderContent(), which is indexed by tile number; a fourth
// tile would read past its end.
constexpr int fileTileCount = 3;
// Zero-based, and must stay below fileTileCount because windowGeometry() looks this tile up by
// index. It is also the tile that shows the photo.
constexpr int selectedFile = 1;

struct Place
{
    const char* name;
    const char* symbol;
};

constexpr Place places[] = {
    {"Recents", "clock"}, {"Applications", "app"},
    {"Photos", "photo"},  {"Desktop", "menubar.dock.rectangle"},
    {"Documents", "doc"}, {"Downloads", "arrow.down.circle"},
};

QColor rgb(double red, double green, double blue, double alpha = 1)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// Device pixels per logical unit, taken as the length of the transformed horizontal unit vector.
// Using both m11 and m12 keeps the result right under rotation: a painter turned 90 degrees at
// scale 2 has m11 = 0 and m12 = 2 and still gives 2. A collapsed transform gives 1, since callers
// divide by the result.
double deviceScale(const QPainter& painter)
{
    const QTransform transform = painter.deviceTransform();
    const double scale = std::hypot(transform.m11(), transform.m12());
    return scale > 0 ? scale : 1;
}

// Clears the brush first, since drawPath() would otherwise fill the shape with the brush last set.
// Pen and brush stay changed afterwards, so later drawing has to set its own.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(rect, radius, width));
}

// Rounds up so that a fraction of a pixel is still covered, and stops at 1 by 1 because a QImage
// without width or height is null. A 28 by 22 picture at scale 1.25 becomes 35 by 28, from 35 and
// 27.5.
QSize pixelSize(const QSizeF& size, double scale)
{
    return QSize(std::max(1, int(std::ceil(size.width() * scale))), std::max(1, int(std::ceil(size.height() * scale))));
}

} // namespace

WindowAppearancePreviewPainter::Geometry
WindowAppearancePreviewPainter::geometry(const WindowAppearancePreview& preview, const QRectF& bounds)
{
    Geometry geometry;
    geometry.area = QRectF(bounds.left(), bounds.top(), bounds.width(), WindowAppearancePreview::areaHeight);
    const double captionTop = geometry.area.bottom() + WindowAppearancePreview::rowSpacing;
    geometry.caption = QRectF(bounds.left(), captionTop, bounds.width(), std::max(0.0, bounds.bottom() - captionTop));
    const double width = WindowAppearancePreview::windowWidth(geometry.area.width());
    const double height = WindowAppearancePreview::windowHeight;
    const QRectF window(geometry.area.center().x() - width / 2, geometry.area.center().y() - height / 2, width, height);
    geometry.window = windowGeometry(preview, window);
    return geometry;
}

// Works from the window frame alone, so paintWindow() can call it for a frame that geometry() did
// not make. For a mode other than finder the sidebar and tile fields keep their empty defaults.
WindowAppearancePreviewPainter::WindowGeometry
WindowAppearancePreviewPainter::windowGeometry(const WindowAppearancePreview& preview, const QRectF& window)
{
    WindowGeometry geometry;
    geometry.window = window;
    geometry.cornerRadius = preview.windowCornerRadius();
    geometry.titleBar = QRectF(window.left(), window.top(), window.width(), std::min(titleBarHeight, window.height()));
    geometry.content = QRectF(window.left(), geometry.titleBar.bottom(), window.width(),
                              std::max(0.0, window.bottom() - geometry.titleBar.bottom()));
    if (preview.mode().kind != WindowAppearancePreview::Mode::Kind::finder)
        return geometry;

    const QRectF& content = geometry.content;
    geometry.sidebar = QRectF(content.left(), content.top(), std::min(sidebarWidth, content.width()), content.height());
    // Uses the same top and row height as the rows in paintFinderContent(), so both must change
    // together. Row 2 starts 8 + 2 * 19 = 46 below the content top.
    geometry.sidebarHighlight =
        QRectF(geometry.sidebar.left() + 6, content.top() + sidebarRowTop + highlightedRow * sidebarRowHeight,
               geometry.sidebar.width() - 12, sidebarRowHeight);
    geometry.sidebarHighlightRadius = preview.sidebarHighlightRadius();
    // The tiles keep their inset and spacing where the file area has room; a narrower window shares out what is
    // left between them, and one too narrow for the tiles themselves gets narrower tiles.
    const double filesWidth = std::max(0.0, content.right() - geometry.sidebar.right());
    // 3 * 57 + 2 * 8 + 2 * 14 = 215, so with the full 103 sidebar a window 318 or wider keeps the
    // fixed inset and spacing, and extra width stays empty on the right.
    const double wanted = fileTileCount * fileTileWidth + (fileTileCount - 1) * fileTileSpacing + 2 * fileAreaInset;
    double tileWidth = fileTileWidth;
    double inset = fileAreaInset;
    double spacing = fileTileSpacing;
    if (filesWidth < wanted) {
        tileWidth = std::min(fileTileWidth, filesWidth / fileTileCount);
        // Three tiles have four gaps around them, hence fileTileCount + 1. A file area of 191
        // keeps the tiles at 57 and makes each gap (191 - 171) / 4 = 5; one of 150 shrinks the
        // tiles to 50 and the gaps to 0.
        inset = spacing = (filesWidth - fileTileCount * tileWidth) / (fileTileCount + 1);
    }
    // Appends all tiles even when the area has no width, which keeps the lookup of the selected
    // tile below valid. Their height drops under 48 once the content is lower than 60.
    for (int i = 0; i < fileTileCount; ++i)
        geometry.fileTiles.append(QRectF(geometry.sidebar.right() + inset + i * (tileWidth + spacing),
                                         content.top() + 12, tileWidth,
                                         std::clamp(content.height() - 12, 0.0, fileTileHeight)));
    geometry.selectedTile = geometry.fileTiles.at(selectedFile);
    geometry.selectedTileRadius = preview.selectionTileRadius();
    return geometry;
}

// Measures with the same font call that paint() uses for the label, so the row fits the drawn text
// when both get the same device. Rounding up keeps a last fraction of a unit from being cut off.
double WindowAppearancePreviewPainter::height(const QPaintDevice* device)
{
    const QFontMetricsF metrics(PreviewText::font(PreviewText::captionSize, QFont::Medium, device));
    return WindowAppearancePreview::areaHeight + WindowAppearancePreview::rowSpacing + std::ceil(metrics.height());
}

void WindowAppearancePreviewPainter::paint(QPainter& painter, const QRectF& bounds,
                                           const WindowAppearancePreview& preview, const PreviewPalette& palette)
{
    const Geometry layout = geometry(preview, bounds);
    // The rounded clip holds for the backdrop, the dimming and the window with its shadow, and
    // ends at restore(). Border and caption come after it: the caption lies outside the area and
    // would be clipped away.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath area = ContinuousRoundedRect::path(layout.area, areaCornerRadius);
    painter.setClipPath(area, Qt::IntersectClip);
    paintBackdrop(painter, layout.area, preview.photo());
    painter.fillRect(layout.area, QColor(0, 0, 0, 51));
    paintWindow(painter, layout.window.window, preview, palette);
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeInside(painter, layout.area, areaCornerRadius, withAlpha(palette.primary, 0.14), 1);

    const QFont labelFont = PreviewText::font(PreviewText::captionSize, QFont::Medium, painter.device());
    const QFont captionFont = PreviewText::font(PreviewText::captionSize, QFont::Normal, painter.device());
    painter.setFont(labelFont);
    painter.setPen(palette.primary);
    painter.drawText(layout.caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, preview.label());
    painter.setFont(captionFont);
    painter.setPen(palette.secondary);
    painter.drawText(layout.caption, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, preview.caption());
    painter.restore();
}

void WindowAppearancePreviewPainter::paintWindow(QPainter& painter, const QRectF& window,
                                                 const WindowAppearancePreview& preview, const PreviewPalette& palette)
{
    // Stopping here keeps the 1 by 1 minimum of pixelSize() from producing a stray shadow for an
    // empty frame.
    if (window.width() <= 0 || window.height() <= 0)
        return;
    const WindowGeometry layout = windowGeometry(preview, window);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn before the clip to the window shape is set, because the shadow reaches beyond that
    // shape.
    paintShadow(painter, window, layout.cornerRadius);

    const QPainterPath shape = ContinuousRoundedRect::path(window, layout.cornerRadius);
    painter.fillPath(shape, rgb(0.09, 0.13, 0.19));
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    paintTitleBar(painter, layout.titleBar, preview, palette);
    if (preview.mode().kind == WindowAppearancePreview::Mode::Kind::finder)
        paintFinderContent(painter, layout, preview, palette);
    else
        paintAppContent(painter, layout, preview);
    painter.restore();
    strokeInside(painter, window, layout.cornerRadius, QColor(255, 255, 255, 77), 1);
    painter.restore();
}

void WindowAppearancePreviewPainter::paintBackdrop(QPainter& painter, const QRectF& rect,
                                                   const std::optional<QImage>& photo)
{
    if (photo && !photo->isNull()) {
        const QImage scaled =
            m_images.scaled(*photo, pixelSize(rect.size(), deviceScale(painter)), ScaledImageCache::Mode::fill);
        painter.drawImage(rect, scaled);
        return;
    }
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, rgb(0.15, 0.39, 0.52));
    gradient.setColorAt(1, rgb(0.05, 0.16, 0.25));
    painter.fillRect(rect, gradient);
}

// Blurs a mask of the window shape once and reuses it until the pixel size or the corner radius
// changes. Strength and offset are applied while drawing, so they take no part in that test.
void WindowAppearancePreviewPainter::paintShadow(QPainter& painter, const QRectF& window, double radius)
{
    constexpr double blur = 16;
    const double scale = deviceScale(painter);
    const QSize pixels = pixelSize(window.size(), scale);
    if (m_shadow.isNull() || m_shadowPixels != pixels || m_shadowRadius != radius) {
        QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The inner scope ends the mask painter before the image is handed on, so that no
            // painter is still active on it.
            QPainter maskPainter(&mask);
            maskPainter.setRenderHint(QPainter::Antialiasing);
            maskPainter.scale(scale, scale);
            maskPainter.fillPath(ContinuousRoundedRect::path(QRectF(QPointF(0, 0), window.size()), radius), Qt::black);
        }
        // The mask is in device pixels, so the blur is scaled to match: 16 becomes 32 at scale 2.
        m_shadow = ShadowImage::make(mask, blur * scale);
        m_shadowPixels = pixels;
        m_shadowRadius = radius;
    }
    // Converted back to logical units, since the target frame below is grown by it on all four
    // sides.
    const double margin = ShadowImage::margin(blur * scale) / scale;
    painter.save();
    // Multiplied in so that an opacity set by the caller still counts; at 0.5 the shadow is drawn
    // at 0.185.
    painter.setOpacity(painter.opacity() * 0.37);
    painter.drawImage(window.translated(0, 9).adjusted(-margin, -margin, margin, margin), m_shadow);
    painter.restore();
}

void WindowAppearancePreviewPainter::paintTitleBar(QPainter& painter, const QRectF& bar,
                                                   const WindowAppearancePreview& preview, const PreviewPalette&)
{
    const QColor controls[] = {rgb(0.99, 0.38, 0.35), rgb(0.99, 0.72, 0.25), rgb(0.37, 0.77, 0.44)};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(controls[i]);
        painter.drawEllipse(QPointF(bar.left() + 16 + i * 16, bar.center().y()), 5, 5);
    }
    // Right edge of the third circle: 16 + 32 + 5 = 53 from the left. The title is centred between
    // this and the symbol, not in the whole bar, so in a bar 300 wide its middle is at 165 and not
    // at 150.
    const double controlsEnd = bar.left() + 16 + 2 * 16 + 5;
    const double symbolStart = bar.right() - 14 - 9;
    painter.setFont(PreviewText::font(PreviewText::caption2Size, QFont::DemiBold, painter.device()));
    painter.setPen(QColor(255, 255, 255, 217));
    painter.drawText(QRectF(controlsEnd, bar.top(), std::max(0.0, symbolStart - controlsEnd), bar.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, preview.mode().name());
    PreviewSymbol::paint(painter, QStringLiteral("rectangle.split.1x2.fill"),
                         QPointF(symbolStart + 4.5, bar.center().y()), 9, QColor(255, 255, 255, 179));
}

void WindowAppearancePreviewPainter::paintAppContent(QPainter& painter, const WindowGeometry& geometry,
                                                     const WindowAppearancePreview& preview)
{
    paintBackdrop(painter, geometry.content, preview.photo());
    constexpr double rowHeight = 20;
    const QRectF row(geometry.content.left(), geometry.content.bottom() - rowHeight, geometry.content.width(),
                     rowHeight);
    painter.fillRect(row, QColor(0, 0, 0, 90));
    const QColor text(255, 255, 255, 224);
    PreviewSymbol::paint(painter, QStringLiteral("photo"), QPointF(row.left() + 16, row.center().y()), 10, text);
    painter.setFont(PreviewText::font(PreviewText::caption2Size, QFont::Normal, painter.device()));
    painter.setPen(text);
    // The symbol is centred at 16 with size 10, so text starting at 26 stays clear of it.
    const QRectF inner = row.adjusted(26, 0, -12, 0);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("Landscape.jpg"));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QCoreApplication::translate("WindowAppearancePreview", "Preview"));
}

void WindowAppearancePreviewPainter::paintFinderContent(QPainter& painter, const WindowGeometry& geometry,
                                                        const WindowAppearancePreview& preview,
                                                        const PreviewPalette& palette)
{
    const QRectF& sidebar = geometry.sidebar;
    const QRectF files(sidebar.right(), geometry.content.top(),
                       std::max(0.0, geometry.content.right() - sidebar.right()), geometry.content.height());
    painter.fillRect(sidebar, palette.controlBackground);
    painter.fillRect(files, palette.textBackground);

    painter.setPen(Qt::NoPen);
    painter.fillPath(ContinuousRoundedRect::path(geometry.sidebarHighlight, geometry.sidebarHighlightRadius),
                     withAlpha(palette.accent, 0.18));
    if (preview.finderFocus() == WindowAppearancePreview::FinderFocus::sidebar)
        strokeInside(painter, geometry.sidebarHighlight, geometry.sidebarHighlightRadius, palette.accent, 1);

    const QFont rowFont = PreviewText::font(10, QFont::Medium, painter.device());
    painter.setFont(rowFont);
    for (int i = 0; i < int(std::size(places)); ++i) {
        const QRectF row(sidebar.left() + 12, geometry.content.top() + sidebarRowTop + i * sidebarRowHeight,
                         sidebar.width() - 16, sidebarRowHeight);
        PreviewSymbol::paint(painter, QString::fromLatin1(places[i].symbol), QPointF(row.left() + 5, row.center().y()),
                             10, palette.accent);
        painter.setPen(palette.primary);
        painter.drawText(row.adjusted(15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QCoreApplication::translate("WindowAppearancePreview", places[i].name));
    }

    const QRectF& selected = geometry.selectedTile;
    painter.fillPath(ContinuousRoundedRect::path(selected, geometry.selectedTileRadius), QColor(255, 255, 255, 59));
    // The tile keeps an outline in both cases: blue while the selection has the focus, faint white
    // otherwise. The sidebar highlight differs, as it loses its border without focus.
    const QColor outline = preview.finderFocus() == WindowAppearancePreview::FinderFocus::selection
                               ? QColor(0x32, 0xad, 0xe6, 217)
                               : QColor(255, 255, 255, 87);
    strokeInside(painter, selected, geometry.selectedTileRadius, outline, 1);

    const QString names[] = {QCoreApplication::translate("WindowAppearancePreview", "Projects"),
                             QCoreApplication::translate("WindowAppearancePreview", "Landscape"),
                             QCoreApplication::translate("WindowAppearancePreview", "Notes")};
    const double scale = deviceScale(painter);
    const QFont nameFont = PreviewText::font(8, QFont::Medium, painter.device());
    for (int i = 0; i < int(geometry.fileTiles.size()); ++i) {
        const QRectF tile = geometry.fileTiles.at(i);
        const QRectF picture(tile.center().x() - 14, tile.top() + 5, 28, 22);
        if (i == selectedFile && preview.photo() && !preview.photo()->isNull()) {
            painter.drawImage(picture, m_images.scaled(*preview.photo(), pixelSize(picture.size(), scale),
                                                       ScaledImageCache::Mode::fill));
        } else {
            const QImage& icon = i == 0   ? MacPreviewMedia::folder()
                                 : i == 1 ? MacPreviewMedia::genericImageIcon()
                                          : MacPreviewMedia::document();
            const QImage fitted = m_images.scaled(icon, pixelSize(picture.size(), scale), ScaledImageCache::Mode::fit);
            // The copy is in device pixels, so its size divided by the scale gives logical units.
            // A copy of 44 by 44 pixels at scale 2 is drawn 22 by 22 in the middle of the 28 by 22
            // box, which keeps it from being stretched.
            const QSizeF drawn = QSizeF(fitted.size()) / scale;
            painter.drawImage(QRectF(picture.center().x() - drawn.width() / 2,
                                     picture.center().y() - drawn.height() / 2, drawn.width(), drawn.height()),
                              fitted);
        }
        painter.setFont(nameFont);
        painter.setPen(palette.primary);
        painter.drawText(QRectF(tile.left(), picture.bottom() + 2, tile.width(), tile.bottom() - picture.bottom() - 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, names[i]);
    }
}
