/*
 * Builds the list of tiles a Dock shows and supplies pictures for them. Tiles come from the Dock's
 * stored preferences, read through DockLayout, and from the running applications; they are joined
 * in display order and then reduced to one per id, so the order of joining also decides which
 * duplicate survives. A picture is found from a tile's path or, lacking that, its bundle
 * identifier, and can then be redrawn at a fixed size and encoded as PNG. Nothing is cached
 * between calls, so each list reflects the preferences and processes at that moment.
 */
#include "DockIconItem.h"

#include "DockLayout.h"
#include "DockTrashAppearance.h"
#include "ImageCodec.h"
#include "icons/AppIconEntry.h"
#include "platform/BundleInfo.h"
#include "platform/BundleLookup.h"
#include "platform/FileIcons.h"
#include "platform/MacPath.h"
#include "platform/RawValues.h"
#include "platform/RunningApplications.h"

#include <QPainter>
#include <QSet>
#include <QUrl>

QString DockSpacers::rawValue(DockSpacer spacer)
{
    switch (spacer) {
    case DockSpacer::small:
        return QStringLiteral("small-spacer-tile");
    case DockSpacer::standard:
        return QStringLiteral("spacer-tile");
    case DockSpacer::flexible:
        return QStringLiteral("flex-spacer-tile");
    }
    return {};
}

QString DockSpacers::title(DockSpacer spacer)
{
    switch (spacer) {
    case DockSpacer::small:
        return QStringLiteral("Small Spacer");
    case DockSpacer::standard:
        return QStringLiteral("Standard Spacer");
    case DockSpacer::flexible:
        return QStringLiteral("Flexible Spacer");
    }
    return {};
}

std::optional<DockSpacer> DockSpacers::fromRawValue(const QString& raw)
{
    return caseWithRawValue(allCases(), &DockSpacers::rawValue, raw);
}

const QList<DockSpacer>& DockSpacers::allCases()
{
    static const QList<DockSpacer> cases{DockSpacer::small, DockSpacer::standard, DockSpacer::flexible};
    return cases;
}

namespace {

const QString finderIdentifier = QStringLiteral("com.apple.finder");

std::optional<QString> applicationPath(const QString& bundleIdentifier)
{
    const std::optional<QUrl> url = BundleLookup::urlForApplication(bundleIdentifier);
    if (!url)
        return std::nullopt;
    return MacPath::standardized(url->toLocalFile());
}

// Only a stored Boolean counts: a number or a string gives the fallback, just as an absent key
// does. This is stricter than readFlag() in DockLayout.cpp, which accepts numbers.
bool flag(const QString& key, bool fallback)
{
    const QVariant value = DockLayout::read(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : fallback;
}

std::optional<QString> stringIn(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Cuts at the last dot, and only when something stands before it: "Safari.app" gives "Safari",
// "a.tar.gz" gives "a.tar", and ".hidden" stays whole because its dot is at position 0.
QString withoutExtension(const QString& macPath)
{
    const QString last = MacPath::lastComponent(macPath);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? last.left(dot) : last;
}

// Turns one stored tile array into items labelled with the given kind. Entries that cannot be
// shown are skipped one by one, but a value that is no list, or a list holding anything other than
// dictionaries, gives no items at all.
QList<DockIconItem> savedItems(const QString& key, const QString& label)
{
    const QVariant raw = DockLayout::read(key);
    if (raw.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList entries = raw.toList();
    // Checked before the main loop so that one malformed entry discards the whole array instead of
    // leaving a partial list.
    for (const QVariant& entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return {};
    }
    QList<DockIconItem> items;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QVariantMap entry = entries[index].toMap();
        const std::optional<QString> tileType = stringIn(entry, QStringLiteral("tile-type"));
        const QVariant tileDataValue = entry.value(QStringLiteral("tile-data"));
        // Spacer tiles are recognised by their tile type and dropped, since they stand for no app,
        // file or folder.
        if (entry.isEmpty() || !tileType || DockSpacers::fromRawValue(*tileType) ||
            tileDataValue.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap tileData = tileDataValue.toMap();

        // The path stays absent unless the stored text is a valid file URL. A bare
        // "/Applications/Safari.app" has no file scheme, so it is not taken as a path.
        std::optional<QString> url;
        const QVariant fileData = tileData.value(QStringLiteral("file-data"));
        if (fileData.typeId() == QMetaType::QVariantMap) {
            if (const std::optional<QString> text = stringIn(fileData.toMap(), QStringLiteral("_CFURLString"))) {
                const QUrl parsed(*text);
                if (parsed.isValid() && parsed.isLocalFile())
                    url = MacPath::standardized(parsed.toLocalFile());
            }
        }

        // Files and stacks are left without a bundle identifier, which gives them a position-based
        // id below. For app tiles the stored identifier wins, and the bundle on disk is opened
        // only when that is missing.
        std::optional<QString> bundleIdentifier;
        if (key != QStringLiteral("persistent-others")) {
            bundleIdentifier = stringIn(tileData, QStringLiteral("bundle-identifier"));
            if (!bundleIdentifier && url) {
                if (const std::optional<BundleInfo> bundle = BundleInfo::open(*url))
                    bundleIdentifier = bundle->bundleIdentifier();
            }
        }

        // The stored label is preferred, then the file name without its extension, then the bundle
        // identifier. A tile with none of these is skipped because it would have nothing to
        // display.
        QString name;
        if (const std::optional<QString> fileLabel = stringIn(tileData, QStringLiteral("file-label")))
            name = *fileLabel;
        else if (url)
            name = withoutExtension(*url);
        else if (bundleIdentifier)
            name = *bundleIdentifier;
        else
            continue;

        // Lower case lets a pinned app match the same app in the running list even when the
        // identifiers differ in case. The fallback id uses the position in the stored array,
        // counting skipped entries: a folder after one spacer becomes "persistent-others-1". It
        // therefore changes when tiles are rearranged.
        const QString id =
            bundleIdentifier ? bundleIdentifier->toLower() : key + QLatin1Char('-') + QString::number(index);
        items.append(DockIconItem{id, name, url, label, bundleIdentifier});
    }
    return items;
}

} // namespace

QList<DockIconItem> DockIconItem::current(std::optional<bool> runningOnly, std::optional<bool> showRecents)
{
    // The argument of value_or() is evaluated first, so the preference is read even when the
    // caller passes a value; the caller's value still wins.
    const bool onlyRunning = runningOnly.value_or(flag(QStringLiteral("static-only"), false));
    const bool recents = showRecents.value_or(flag(QStringLiteral("show-recents"), true));

    // The order of the blocks below matters twice: it is the display order, and the first item
    // with a given id is the one kept. An app both pinned and running thus stays at its pinned
    // place with kind "Pinned".
    QList<DockIconItem> items;
    items.append(DockIconItem{finderIdentifier, QStringLiteral("Finder"), applicationPath(finderIdentifier),
                              QStringLiteral("System app"), finderIdentifier});
    if (!onlyRunning)
        items += savedItems(QStringLiteral("persistent-apps"), QStringLiteral("Pinned"));
    // Background and accessory processes are left out by the policy test. An app also needs an
    // identifier, which becomes its id, and a bundle path, which supplies the fallback name.
    for (const RunningApplications::Application& app : RunningApplications::list()) {
        if (app.activationPolicy != RunningApplications::ActivationPolicy::regular || app.terminated ||
            !app.bundleIdentifier || !app.bundlePath)
            continue;
        const QString path = MacPath::standardized(*app.bundlePath);
        const QString name = app.localizedName.value_or(withoutExtension(path));
        items.append(
            DockIconItem{app.bundleIdentifier->toLower(), name, path, QStringLiteral("Open"), app.bundleIdentifier});
    }
    if (recents && !onlyRunning)
        items += savedItems(QStringLiteral("recent-apps"), QStringLiteral("Recent"));
    items += savedItems(QStringLiteral("persistent-others"), QStringLiteral("File or stack"));
    // image() recognises this id and picks the picture from the trash state, as the item has
    // neither a path nor a bundle identifier.
    items.append(DockIconItem{QStringLiteral("trash"), QStringLiteral("Trash"), std::nullopt, QStringLiteral("Trash"),
                              std::nullopt});

    QList<DockIconItem> unique;
    QSet<QString> seen;
    for (const DockIconItem& item : items) {
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        unique.append(item);
    }
    return unique;
}

// Apps without a bundle identifier are skipped because the id is made from it. Unlike current(),
// this does not remove repeated ids.
QList<DockIconItem> DockIconItem::installed()
{
    QList<DockIconItem> items;
    for (const AppIconEntry& entry : AppIconEntry::discover()) {
        const std::optional<QString> identifier = entry.bundleIdentifier();
        if (!identifier)
            continue;
        items.append(
            DockIconItem{identifier->toLower(), entry.name(), entry.path(), QStringLiteral("Installed"), identifier});
    }
    return items;
}

std::optional<QImage> DockIconItem::image() const
{
    if (id == QStringLiteral("trash")) {
        const DockTrashAppearance appearance = DockTrashAppearance::current();
        // Any state other than full is drawn as the empty trash.
        const TrashIconState state =
            appearance.state == TrashIconState::full ? TrashIconState::full : TrashIconState::empty;
        return TrashIconStates::image(state, appearance.dark);
    }
    std::optional<QString> location = url;
    // A pinned tile may carry an identifier but no usable path, so the app is looked up by its
    // identifier instead.
    if (!location && bundleIdentifier)
        location = applicationPath(*bundleIdentifier);
    if (!location)
        return std::nullopt;
    const QImage icon = FileIcons::icon(*location);
    if (icon.isNull())
        return std::nullopt;
    return icon;
}

// Files and stacks have no bundle identifier and so give false at once, even when they have a
// path.
bool DockIconItem::hasLiveDockIcon() const
{
    if (!bundleIdentifier)
        return false;
    const std::optional<QString> location = url ? url : applicationPath(*bundleIdentifier);
    return location && hasLiveArtwork(*location);
}

// An app that names a plug-in under NSDockTilePlugIn in its Info.plist can draw its own Dock tile.
// A bundle that cannot be opened counts as having none.
bool DockIconItem::hasLiveArtwork(const QString& bundlePath)
{
    const std::optional<BundleInfo> bundle = BundleInfo::open(bundlePath);
    return bundle && bundle->infoDictionary().value(QStringLiteral("NSDockTilePlugIn")).typeId() == QMetaType::QString;
}

QImage DockIconItem::artworkBitmap(const QImage& image)
{
    if (image.isNull())
        return QImage();
    QImage bitmap(384, 384, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return bitmap;
    // A new QImage holds uninitialised pixels, so without this fill the transparent parts of the
    // icon would show leftover memory.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is stretched to the full square without keeping its proportions: a 100 × 50 source
    // is scaled 3.84 times across and 7.68 times down.
    painter.drawImage(QRectF(0, 0, 384, 384), image);
    painter.end();
    return bitmap;
}

// Gives nothing for a null image, a bitmap that could not be allocated or a failed PNG encoding,
// so a returned artwork holds encoded data.
std::optional<DockArtwork> DockIconItem::artwork(const QImage& image, const QString& name, std::optional<bool>)
{
    const QImage bitmap = artworkBitmap(image);
    if (bitmap.isNull())
        return std::nullopt;
    const std::optional<QByteArray> png = ImageCodec::encodePng(bitmap);
    if (!png)
        return std::nullopt;
    return DockArtwork{name, *png};
}
