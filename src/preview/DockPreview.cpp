/*
 * Works out what a sample Dock shows: its tiles, their source pictures, the shelf's measurements
 * and the hover animation. tiles() is the common base, feeding both shelfLength() and
 * renderJobs(), which lists the tiles whose picture must be themed or shaped. Source pictures are
 * cached by tile id, so the setters for inventory, focused item and Trash appearance empty that
 * cache before they move the revision on. Hover changes touch only the scale and label values and
 * leave the pictures alone.
 */
#include "DockPreview.h"

#include "MacPreviewMedia.h"
#include "SharedImages.h"

#include <QEasingCurve>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Marks the one tile that has no bundle identifier by design; the picture, artwork and separator
// rules below all test for this id.
const QString trashID = QStringLiteral("trash");

DockPreview::Tile trashTile()
{
    return {trashID, QStringLiteral("Trash"), QStringLiteral("trash.fill"), std::nullopt};
}

// Order and ids matter here: tiles() replaces the entry at index 2, showsRunningDot() looks for
// "finder" and "safari", and showsBadge() looks for "music".
const QList<DockPreview::Tile>& sampleTiles()
{
    static const QList<DockPreview::Tile> tiles{
        {QStringLiteral("finder"), QStringLiteral("Finder"), QStringLiteral("folder.fill"),
         QStringLiteral("com.apple.finder")},
        {QStringLiteral("safari"), QStringLiteral("Safari"), QStringLiteral("safari.fill"),
         QStringLiteral("com.apple.Safari")},
        {QStringLiteral("photos"), QStringLiteral("Photos"), QStringLiteral("photo.on.rectangle"),
         QStringLiteral("com.apple.Photos")},
        {QStringLiteral("music"), QStringLiteral("Music"), QStringLiteral("music.note"),
         QStringLiteral("com.apple.Music")},
        trashTile(),
    };
    return tiles;
}

// The environment's Trash appearance: read once per process.
const DockTrashAppearance& currentTrashAppearance()
{
    static const DockTrashAppearance appearance = DockTrashAppearance::current();
    return appearance;
}

// A symmetric ease-in-out curve: 0 gives 0, 0.5 gives about 0.5 and 1 gives 1, with slow movement
// near both ends.
double eased(double progress)
{
    static const QEasingCurve curve = [] {
        QEasingCurve easeInOut(QEasingCurve::BezierSpline);
        easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return easeInOut;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

} // namespace

DockPreview::DockPreview(DockStyle style, DockLayout layout, bool indicators)
    : m_style(std::move(style)), m_layout(std::move(layout)), m_indicators(indicators),
      m_trashAppearance(currentTrashAppearance())
{
    changed();
}

void DockPreview::changed()
{
    // One counter serves all previews, so two calls never produce the same number, even from
    // different objects or threads.
    static std::atomic<quint64> revisions{0};
    m_revision = ++revisions;
}

void DockPreview::setInventory(const QList<DockIconItem>& items)
{
    // Setting an equal list keeps the cached pictures and the revision, so repeated calls cost
    // only the comparison.
    if (items == m_inventory)
        return;
    m_inventory = items;
    // The cache knows a tile only by its id; an item that kept its id but changed its picture
    // would otherwise go on showing the old one.
    m_originalImages.clear();
    changed();
}

void DockPreview::setFocusedItem(const std::optional<DockIconItem>& item)
{
    if (item == m_focusedItem)
        return;
    m_focusedItem = item;
    // originalImage() prefers the focused item over an inventory entry with the same id, so a
    // change of focus can change the picture behind an id.
    m_originalImages.clear();
    changed();
}

void DockPreview::setTrashAppearance(const DockTrashAppearance& appearance)
{
    if (appearance == m_trashAppearance)
        return;
    m_trashAppearance = appearance;
    m_originalImages.clear();
    changed();
}

void DockPreview::setHoveredIcon(const std::optional<QString>& id)
{
    if (id == m_hoveredIcon)
        return;
    // The icon being left is remembered so that it can shrink while the new one grows, both driven
    // by the same progress. Because equal ids return above, the two are never the same icon.
    m_previousHoveredIcon = m_hoveredIcon;
    m_hoveredIcon = id;
    // With reduced motion the progress starts at its end, so scale and label take their final
    // values at once.
    m_hoverProgress = m_reduceMotion ? 1 : 0;
    changed();
}

void DockPreview::setHoverProgress(double progress)
{
    m_hoverProgress = std::clamp(progress, 0.0, 1.0);
    changed();
}

const DockThemeDetails& DockPreview::details() const
{
    // The defaults are static because a reference is returned, which must outlive the call when
    // the style has no details.
    static const DockThemeDetails defaults;
    return m_style.details ? *m_style.details : defaults;
}

QList<DockPreview::Tile> DockPreview::tiles() const
{
    // A real inventory replaces the sample tiles entirely, and the focused item then adds no tile
    // of its own.
    if (!m_inventory.isEmpty()) {
        QList<Tile> tiles;
        tiles.reserve(m_inventory.size() + 1);
        for (const DockIconItem& item : m_inventory)
            tiles.append(Tile{item.id, item.name, QStringLiteral("app"), item.bundleIdentifier});
        tiles.append(trashTile());
        return tiles;
    }
    QList<Tile> tiles = sampleTiles();
    if (m_focusedItem && m_focusedItem->id != trashID) {
        const QString focusedBundle = m_focusedItem->bundleIdentifier.value_or(QString());
        // The focused app may already be among the samples; the comparison ignores case, and the
        // Trash is passed over because it has no bundle.
        const bool listed = std::any_of(tiles.cbegin(), tiles.cend(), [&](const Tile& tile) {
            return tile.bundle && tile.bundle->compare(focusedBundle, Qt::CaseInsensitive) == 0;
        });
        // The focused app takes the place of Photos, so the tile count stays at five and the tiles
        // with a running dot or badge keep theirs.
        if (!listed)
            tiles[2] =
                Tile{m_focusedItem->id, m_focusedItem->name, QStringLiteral("app"), m_focusedItem->bundleIdentifier};
    }
    return tiles;
}

std::optional<DockArtwork> DockPreview::activeTrashArtwork() const
{
    // With an unknown Trash state no custom artwork is chosen, and originalImage() falls back to
    // the empty Trash.
    if (!m_trashAppearance.state)
        return std::nullopt;
    return details().trashArtwork(*m_trashAppearance.state);
}

// Collects the inputs of renderJobs() as settings and ids, without going through originalImage().
// A style without details leaves theme, shape and overrides at their defaults.
DockPreview::RenderRequest DockPreview::request() const
{
    RenderRequest request;
    if (m_style.details) {
        request.theme = m_style.details->iconTheme;
        request.globalShape = m_style.details->allIconRadiusPercent;
        request.overrides = m_style.details->appIcons.value_or(QList<DockAppIcon>());
    }
    request.trash = activeTrashArtwork();
    for (const DockIconItem& item : m_inventory)
        request.inventoryIDs.append(item.id);
    if (m_focusedItem)
        request.focusedID = m_focusedItem->id;
    request.trashAppearance = m_trashAppearance;
    return request;
}

// At the bottom a layout size of 64 gives 49.92 and a size of 30 is raised from 23.4 to 27. On a
// side, 64 gives 26.88, which is cut to 21, or to 15 when sample widgets share the shelf.
double DockPreview::iconSize() const
{
    if (m_miniature)
        return 15;
    const double size = m_layout.size;
    if (m_layout.edge == DockEdge::bottom)
        return std::clamp(size * 0.78, 27.0, 60.0);
    return std::clamp(size * 0.42, 14.0, m_sampleWidgets.isEmpty() ? 21.0 : 15.0);
}

double DockPreview::materialOpacity() const
{
    double base = 0.68;
    if (m_style.glass == Glass::clear)
        base = 0.43;
    else if (m_style.glass == Glass::opaque)
        base = 0.94;
    double percent = 100;
    // Hidden glass wins over the opacity setting. Otherwise the percentage scales the base: system
    // glass at 50 percent gives 0.34.
    if (m_style.details)
        percent = m_style.details->hideGlass.value_or(false) ? 0 : m_style.details->opacity;
    return base * percent / 100;
}

double DockPreview::previewHeight() const
{
    if (m_miniature)
        return 43;
    if (m_showsWindow)
        return 211;
    if (m_layout.edge == DockEdge::bottom)
        return 136;
    const double base = m_sampleWidgets.isEmpty() ? 136 : 19.0 * double(m_sampleWidgets.size()) + 142;
    // A shelf on a side runs vertically, so the preview grows when the shelf and its padding need
    // more than the base. Three widgets give a base of 19 * 3 + 142 = 199.
    return std::max(base, std::ceil(shelfLength() + 2 * outerPadding()));
}

double DockPreview::outerPadding() const
{
    if (m_miniature)
        return 3;
    return m_layout.edge == DockEdge::bottom ? 14 : 8;
}

double DockPreview::itemSpacing() const
{
    if (m_layout.edge != DockEdge::bottom)
        return 4;
    return m_miniature ? 2 : 6;
}

double DockPreview::shelfLength() const
{
    // Tiles, the 1-point separator before the Trash, then the widgets.
    const QList<Tile> list = tiles();
    qsizetype items = list.size() + m_sampleWidgets.size();
    double length = iconSize() * double(items);
    if (std::any_of(list.cbegin(), list.cend(), [](const Tile& tile) { return tile.id == trashID; })) {
        // Counting the separator as an item gives it a gap on both sides. Five tiles of 49.92 at
        // the bottom make 249.6, plus 1 for the separator and five gaps of 6, so 280.6 before the
        // shelf padding.
        ++items;
        length += 1;
    }
    if (items > 1)
        length += itemSpacing() * double(items - 1);
    return length + 2 * shelfPadding();
}

double DockPreview::shelfRadius() const
{
    const double radius = m_style.radius.value_or(24) * (m_miniature ? 0.43 : 1.0);
    // The cap is half of the icon size plus 16: with 49.92 icons a radius of 40 is drawn as 32.96.
    return std::min((iconSize() + 16) * 0.5, radius);
}

std::optional<DockAppIcon> DockPreview::individualIcon(const Tile& tile) const
{
    if (!tile.bundle || !m_style.details || !m_style.details->appIcons)
        return std::nullopt;
    // The first match wins if two entries name the same bundle, whatever the case of their
    // letters.
    for (const DockAppIcon& icon : *m_style.details->appIcons) {
        if (icon.bundleIdentifier.compare(*tile.bundle, Qt::CaseInsensitive) == 0)
            return icon;
    }
    return std::nullopt;
}

// Looks the picture up in a fixed order: cache, Trash, focused item, inventory, then the Mac's own
// Dock icons by bundle. It fills the cache without a lock, so two threads must not call it on one
// preview at the same time.
std::optional<QImage> DockPreview::originalImage(const Tile& tile) const
{
    const auto cached = m_originalImages.constFind(tile.id);
    if (cached != m_originalImages.constEnd())
        return *cached;

    std::optional<QImage> image;
    if (tile.id == trashID) {
        image = TrashIconStates::image(m_trashAppearance.state.value_or(TrashIconState::empty), m_trashAppearance.dark);
    } else if (m_focusedItem && m_focusedItem->id == tile.id) {
        image = m_focusedItem->image();
    } else {
        const auto item = std::find_if(m_inventory.cbegin(), m_inventory.cend(),
                                       [&](const DockIconItem& entry) { return entry.id == tile.id; });
        if (item != m_inventory.cend()) {
            image = item->image();
        } else if (tile.bundle) {
            const QHash<QString, QImage>& icons = MacPreviewMedia::dockAppIcons();
            const auto icon = icons.constFind(*tile.bundle);
            if (icon != icons.constEnd())
                image = *icon;
        }
    }
    if (image && image->isNull())
        image.reset();
    // Each sample reads the same icons: they share one copy.
    if (image)
        image = SharedImages::instance().shared(*image);
    // A missing picture is stored too, so a failed lookup is not repeated until one of the setters
    // empties the cache.
    m_originalImages.insert(tile.id, image);
    return image;
}

std::optional<DockArtwork> DockPreview::customArtwork(const Tile& tile) const
{
    if (tile.id == trashID)
        return activeTrashArtwork();
    if (const std::optional<DockAppIcon> icon = individualIcon(tile))
        return icon->artwork;
    return std::nullopt;
}

bool DockPreview::showsRunningDot(const Tile& tile) const
{
    if (m_miniature || !m_indicators)
        return false;
    // Inventory ids come from the items themselves, so Finder is recognised by its bundle here
    // rather than by a sample id.
    if (!m_inventory.isEmpty())
        return tile.bundle == QStringLiteral("com.apple.finder");
    return tile.id == QStringLiteral("finder") || tile.id == QStringLiteral("safari");
}

bool DockPreview::showsBadge(const Tile& tile) const
{
    return !m_miniature && tile.id == QStringLiteral("music");
}

QList<DockPreview::RenderJob> DockPreview::renderJobs() const
{
    const DockThemeDetails& look = details();
    QList<RenderJob> jobs;
    for (const Tile& tile : tiles()) {
        const std::optional<DockAppIcon> override = individualIcon(tile);
        const std::optional<DockArtwork> custom =
            tile.id == trashID ? activeTrashArtwork() : (override ? std::optional(override->artwork) : std::nullopt);
        if (tile.id != trashID && !tile.bundle)
            continue;
        // A global shape beats the app's own radius even when it is 0: global 0 with an app radius
        // of 30 gives 0, while no global value gives 30.
        int shape = 0;
        if (look.allIconRadiusPercent)
            shape = *look.allIconRadiusPercent;
        else if (override && override->cornerRadiusPercent)
            shape = *override->cornerRadiusPercent;
        // Without a theme or a shape the tile's picture would come out unchanged, so no job is
        // made for it.
        if (!look.iconTheme && shape == 0)
            continue;
        if (custom) {
            // The null image tells DockIconRenderer::renderImage() to decode the artwork's bytes;
            // the branch below passes a picture and empty bytes instead. A tile with neither gets
            // no job.
            jobs.append(RenderJob{tile.id, *custom, shape, look.iconTheme, QImage()});
        } else if (const std::optional<QImage> source = originalImage(tile)) {
            // The pool draws the image into the artwork's bitmap; the main thread only hands it out.
            jobs.append(RenderJob{tile.id, DockArtwork{tile.name, QByteArray()}, shape, look.iconTheme, *source});
        }
    }
    return jobs;
}

std::optional<DockArtwork> DockPreview::sourceArtwork(const Tile& tile) const
{
    if (const std::optional<QImage> source = originalImage(tile))
        return DockIconItem::artwork(*source, tile.name);
    return std::nullopt;
}

double DockPreview::tileScale(const QString& id) const
{
    if (!m_layout.magnify)
        return 1;
    // Both icons move on one progress value: the one left goes from the magnified size back to 1
    // as the hovered one goes the other way. Other tiles have 1 at both ends and stay still.
    const double from = m_previousHoveredIcon == id ? magnification : 1;
    const double to = m_hoveredIcon == id ? magnification : 1;
    return from + (to - from) * eased(m_hoverProgress);
}

double DockPreview::labelOpacity(const QString& id) const
{
    if (details().hideLabels)
        return 0;
    // The same blend as the scale, but independent of magnification, so labels still fade in and
    // out when the layout does not magnify.
    const double from = m_previousHoveredIcon == id ? 1 : 0;
    const double to = m_hoveredIcon == id ? 1 : 0;
    return from + (to - from) * eased(m_hoverProgress);
}
