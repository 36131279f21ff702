#pragma once

#include "DockStyle.h"
#include "Glass.h"

#include <QList>
#include <QString>
#include <optional>

// The built-in looks the editor offers; the raw value is a stable identifier.
enum class DockPreset
{
    apple,
    matchFinder,
    tahoe,
    sharp,
    invisible,
    classic,
    midnight,
};

namespace DockPresets {
QString rawValue(DockPreset preset);
std::optional<DockPreset> fromRawValue(const QString& raw);
const QList<DockPreset>& allCases();

QString title(DockPreset preset, bool nativeAvailable);
// The preset's look. Only matchFinder uses currentGlass: it keeps the user's glass and takes Finder's window
// radius (at most DockStyle::maximumRadius).
DockStyle appearance(DockPreset preset, Glass currentGlass);
// The look the editor may apply for the preset on this Mac. Without native theming only a tint can be carried
// over, so presets without one give nothing, apple excepted.
std::optional<DockStyle> applicableAppearance(DockPreset preset, Glass currentGlass, bool nativeAvailable);
} // namespace DockPresets
