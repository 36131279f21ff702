#pragma once

#include "model/DockAppIcon.h"
#include "model/DockArtwork.h"
#include "model/DockIconItem.h"
#include "model/DockLayout.h"
#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"
#include "model/DockTrashAppearance.h"
#include "model/IconTheme.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QPainter;
class QRectF;

// The sample Dock's state: the look and layout it draws, the tiles it holds, the sizes derived from them and
// the artwork rendered for the tiles. Main thread only; drawing is DockPreviewPainter's, the render runs are
// DockIconRenderer's.
class DockPreview
{
public:
    // One tile of the shelf.
    struct Tile
    {
        QString id;
        QString name;
        // The symbol drawn when the tile has no image.
        QString symbol;
        std::optional<QString> bundle;

        bool operator==(const Tile&) const = default;
    };

    // Everything the tile artwork depends on; a change of it restarts the rendering.
    struct RenderRequest
    {
        std::optional<IconTheme> theme;
        std::optional<int> globalShape;
        QList<DockAppIcon> overrides;
        std::optional<DockArtwork> trash;
        QStringList inventoryIDs;
        std::optional<QString> focusedID;
        DockTrashAppearance trashAppearance;

        bool operator==(const RenderRequest&) const = default;
    };

    // The work for one tile: its source artwork, the corner radius in percent (0 for none) and the theme. A tile
    // drawn from its system image has that image as its source and artwork with its name alone: the renderer draws
    // the image as DockIconItem::artwork() does, with no bytes in between.
    struct RenderJob
    {
        QString id;
        DockArtwork artwork;
        int shape = 0;
        std::optional<IconTheme> theme;
        QImage source = QImage();

        bool operator==(const RenderJob&) const = default;
    };

    // A widget tile's face, drawn into the tile's square. The caller binds the moment and battery reading.
    using WidgetTile = std::function<void(QPainter&, const QRectF&)>;

    static constexpr double magnification = 1.22;
    static constexpr double hoverAnimationSeconds = 0.14;

    DockPreview(DockStyle style, DockLayout layout, bool indicators);

    const DockStyle& style() const { return m_style; }
    void setStyle(const DockStyle& style)
    {
        m_style = style;
        changed();
    }
    const DockLayout& layout() const { return m_layout; }
    void setLayout(const DockLayout& layout)
    {
        m_layout = layout;
        changed();
    }
    bool indicators() const { return m_indicators; }
    void setIndicators(bool on)
    {
        m_indicators = on;
        changed();
    }
    // Empty: the sample apps.
    const QList<DockIconItem>& inventory() const { return m_inventory; }
    void setInventory(const QList<DockIconItem>& items);
    // An item that must appear among the sample apps.
    const std::optional<DockIconItem>& focusedItem() const { return m_focusedItem; }
    void setFocusedItem(const std::optional<DockIconItem>& item);
    bool miniature() const { return m_miniature; }
    void setMiniature(bool on)
    {
        m_miniature = on;
        changed();
    }
    bool showsWindow() const { return m_showsWindow; }
    void setShowsWindow(bool on)
    {
        m_showsWindow = on;
        changed();
    }
    const QList<WidgetTile>& sampleWidgets() const { return m_sampleWidgets; }
    void setSampleWidgets(const QList<WidgetTile>& widgets)
    {
        m_sampleWidgets = widgets;
        changed();
    }
    const DockTrashAppearance& trashAppearance() const { return m_trashAppearance; }
    void setTrashAppearance(const DockTrashAppearance& appearance);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on)
    {
        m_reduceMotion = on;
        changed();
    }

    // The tile under the pointer. A change starts the hover transition at progress 0 (1 with reduced motion).
    const std::optional<QString>& hoveredIcon() const { return m_hoveredIcon; }
    void setHoveredIcon(const std::optional<QString>& id);
    // 0…1 along the transition from the previous hovered tile to the current one.
    double hoverProgress() const { return m_hoverProgress; }
    void setHoverProgress(double progress);

    // The rendered tiles by id: their artwork, and their pictures when rendered in memory (then drawn instead of
    // the artwork's bytes).
    const QHash<QString, DockArtwork>& renderedArtwork() const { return m_renderedArtwork; }
    const QHash<QString, QImage>& renderedImages() const { return m_renderedImages; }
    void setRenderedArtwork(const QHash<QString, DockArtwork>& artwork, const QHash<QString, QImage>& images = {})
    {
        m_renderedArtwork = artwork;
        m_renderedImages = images;
        changed();
    }

    // The look's theme details, or the defaults when it has none.
    const DockThemeDetails& details() const;

    QList<Tile> tiles() const;
    std::optional<DockArtwork> activeTrashArtwork() const;
    RenderRequest request() const;
    // The side of one tile in points.
    double iconSize() const;
    // The opacity of the shelf's glass, 0…1.
    double materialOpacity() const;
    // The fixed height of the whole sample in points; a side Dock's is raised to hold its column.
    double previewHeight() const;
    // The shelf's length along the edge and its padding from the sample's edges, in points.
    double shelfLength() const;
    double outerPadding() const;
    // The gap between neighbouring items of the shelf.
    double itemSpacing() const;
    double shelfPadding() const { return m_miniature ? 3 : 7; }
    // The shelf's corner radius in points.
    double shelfRadius() const;

    std::optional<DockAppIcon> individualIcon(const Tile& tile) const;
    // The system image the tile stands for; read once per tile while the inventory, focused item and Trash
    // appearance stay the same.
    std::optional<QImage> originalImage(const Tile& tile) const;
    // The custom artwork of a tile: the Trash's for the Trash, else its app's own icon.
    std::optional<DockArtwork> customArtwork(const Tile& tile) const;
    bool showsRunningDot(const Tile& tile) const;
    bool showsBadge(const Tile& tile) const;

    // The render jobs of the current tiles; tiles that are drawn from their source image unchanged get none.
    QList<RenderJob> renderJobs() const;
    // The original image of the tile as artwork (DockIconItem::artwork).
    std::optional<DockArtwork> sourceArtwork(const Tile& tile) const;

    // The tile's scale and hover-label opacity at the current point of the hover transition.
    double tileScale(const QString& id) const;
    double labelOpacity(const QString& id) const;

    // Differs between any two states of any samples, and is the same for copies of one state: what a sample draws
    // depends only on it (with the painter's own settings), so a painter may keep what it drew for it.
    quint64 revision() const { return m_revision; }

private:
    void changed();

    DockStyle m_style;
    DockLayout m_layout;
    bool m_indicators = false;
    QList<DockIconItem> m_inventory;
    std::optional<DockIconItem> m_focusedItem;
    bool m_miniature = false;
    bool m_showsWindow = false;
    QList<WidgetTile> m_sampleWidgets;
    DockTrashAppearance m_trashAppearance;
    bool m_reduceMotion = false;

    std::optional<QString> m_hoveredIcon;
    std::optional<QString> m_previousHoveredIcon;
    double m_hoverProgress = 1;
    QHash<QString, DockArtwork> m_renderedArtwork;
    QHash<QString, QImage> m_renderedImages;
    quint64 m_revision = 0;

    mutable QHash<QString, std::optional<QImage>> m_originalImages;
};
