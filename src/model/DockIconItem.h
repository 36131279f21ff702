#pragma once

#include "DockArtwork.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The three spacer tiles the Dock page can add; the raw value is the tile's "tile-type".
enum class DockSpacer
{
    small,
    standard,
    flexible,
};

namespace DockSpacers {
QString rawValue(DockSpacer spacer);
QString title(DockSpacer spacer);
std::optional<DockSpacer> fromRawValue(const QString& raw);
const QList<DockSpacer>& allCases();
} // namespace DockSpacers

// One tile of the current Dock or one installed app.
struct DockIconItem
{
    QString id;
    QString name;
    // The Mac path of the app, file or folder the tile stands for.
    std::optional<QString> url;
    QString kind;
    std::optional<QString> bundleIdentifier;

    // The Dock's tiles in Dock order without duplicates; absent arguments are read from the Dock's preferences.
    static QList<DockIconItem> current(std::optional<bool> runningOnly = std::nullopt,
                                       std::optional<bool> showRecents = std::nullopt);
    // Every discovered app with a bundle identifier, as kind "Installed".
    static QList<DockIconItem> installed();

    // The tile's system icon.
    std::optional<QImage> image() const;
    bool hasLiveDockIcon() const;
    static bool hasLiveArtwork(const QString& bundlePath);
    // The image drawn into a 384 × 384 PNG. The drawing is the same in light and dark: darkIcons changes nothing.
    static std::optional<DockArtwork> artwork(const QImage& image, const QString& name,
                                              std::optional<bool> darkIcons = std::nullopt);
    // The 384 × 384 bitmap (RGBA, premultiplied) that artwork() encodes; a null image for a null image.
    static QImage artworkBitmap(const QImage& image);

    bool operator==(const DockIconItem&) const = default;
};
