/*
 * Builds dock styles, theme details and app icons from a few arguments, with artwork generated by
 * pngBytes() so that no picture files are needed. The style functions start from a default or
 * preset value and change only the fields they name.
 */
#include "Looks.h"

#include "Images.h"
#include "model/DockPreset.h"

namespace Looks {

DockStyle style(std::optional<int> radius, Glass glass, std::optional<DockThemeDetails> details)
{
    DockStyle look;
    look.radius = radius;
    look.glass = glass;
    look.details = std::move(details);
    return look;
}

DockStyle layered()
{
    // The lines below write through look.details, so the preset must come with details.
    DockStyle look = DockPresets::appearance(DockPreset::midnight, Glass::system);
    // The picture is itself translucent (alpha 180 of 255, about 71 %), apart from the
    // imageOpacity set next.
    look.details->artwork = pngBytes(640, 108, QColor(120, 140, 200, 180));
    look.details->imageOpacity = 60;
    look.details->customIndicator = true;
    look.details->iconShadow = true;
    return look;
}

DockStyle native(int radius)
{
    return style(radius, Glass::clear);
}

DockThemeDetails tint(const QString& colour, double opacity)
{
    DockThemeDetails details;
    details.useTint = true;
    details.tint = colour;
    details.tintOpacity = opacity;
    return details;
}

DockAppIcon appIcon(const QString& identifier, const QString& artworkName)
{
    return DockAppIcon{identifier, QStringLiteral("App"), DockArtwork{artworkName, pngBytes(16, 16)}};
}

QList<DockAppIcon> appIcons(int count, const std::optional<DockArtwork>& artwork)
{
    QList<DockAppIcon> icons;
    for (int i = 0; i < count; ++i) {
        // The number keeps identifiers distinct: a count of 2 gives app0 and app1, a count of 0 an
        // empty list. Given artwork is shared by all of them.
        DockAppIcon icon = appIcon(QStringLiteral("com.example.app%1").arg(i));
        if (artwork)
            icon.artwork = *artwork;
        icons.append(icon);
    }
    return icons;
}

DockAppIcon safari(int artworkSize)
{
    return DockAppIcon{QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"),
                       DockArtwork{QStringLiteral("Compass"), pngBytes(artworkSize, artworkSize)}};
}

} // namespace Looks
