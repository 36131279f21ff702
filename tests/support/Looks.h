#pragma once

#include "model/DockStyle.h"

#include <QList>
#include <QString>
#include <optional>

// Dock looks, their details and per-app icons as the tests build them.
namespace Looks {

// A look of these parts, the rest as in DockStyle().
DockStyle style(std::optional<int> radius, Glass glass = Glass::system,
                std::optional<DockThemeDetails> details = std::nullopt);
// Midnight with a background picture, custom indicators and icon shadows: every layer of the sample's shelf draws.
DockStyle layered();
// A look of native parts only: the radius with clear glass.
DockStyle native(int radius);
// Details with the tint on in colour (hexadecimal) at opacity percent.
DockThemeDetails tint(const QString& colour, double opacity);
// An app's own icon "App" whose artwork, of this name, is a 16 × 16 PNG.
DockAppIcon appIcon(const QString& identifier, const QString& artworkName = QStringLiteral("Replacement"));
// That many app icons for com.example.app0, com.example.app1, …, with this artwork (by default appIcon's).
QList<DockAppIcon> appIcons(int count, const std::optional<DockArtwork>& artwork = std::nullopt);
// Safari's own icon: artwork "Compass", a PNG of artworkSize × artworkSize pixels.
DockAppIcon safari(int artworkSize = 32);

} // namespace Looks
