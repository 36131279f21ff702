#pragma once

#include "model/DockPreset.h"
#include "model/DockStyle.h"

#include <QString>
#include <optional>

// The Dock page's presets: the look a staged preset loads into the draft, the preset the draft matches, and the
// texts of the preset gallery. Plain functions, main thread.
namespace DockPresetStaging {

// The look staging loads: the radius, glass and background settings of the preset's look over the draft, whose
// layout, running indicators and icon settings stay. A blocked Apple Default brings every detail back to its
// defaults instead. Nothing when this Mac cannot apply the preset (the requirements are shown instead).
std::optional<DockStyle> lookToLoad(DockPreset preset, const DockStyle& draft, bool nativeBlocked);

// The preset the draft is staged from while it is unchanged, else the first whose radius, glass and background
// settings equal the draft's; nothing for a custom look.
std::optional<DockPreset> matching(const DockStyle& draft, const std::optional<DockStyle>& stagedPreset,
                                   const std::optional<QString>& stagedPresetName, bool nativeBlocked);

// The status line after staging.
QString stagedStatus(DockPreset preset, bool nativeBlocked);
// The gallery header's name of the match: the preset's raw value or "Custom".
QString matchName(const std::optional<DockPreset>& match);
// The tile's accessibility label and help text.
QString tileAccessibleName(DockPreset preset, bool nativeBlocked);
QString tileHelp(DockPreset preset, bool nativeBlocked);
// The look a tile draws: the applicable appearance, else the full look.
DockStyle tileLook(DockPreset preset, Glass glass, bool nativeBlocked);
// The caption and the compare button's text of the preview controls.
QString previewCaption(bool comparing);
QString compareButtonTitle(bool comparing);

} // namespace DockPresetStaging
