/*
 * Works out the look a preset loads, the preset a draft corresponds to and the gallery's texts,
 * all from the arguments. DockPresets::applicableAppearance decides what a preset can be here,
 * given a glass and whether native parts are allowed; an empty answer means it cannot be applied.
 * lookToLoad and matching both ask with the draft's own glass, so a loaded look can be recognised
 * again.
 */
#include "DockPresetStaging.h"

namespace {

// The defaults with the look's background settings copied in.
DockThemeDetails background(const std::optional<DockThemeDetails>& details)
{
    // Starting from the defaults leaves the icon settings equal on both sides of a comparison, and
    // makes a look without details equal to one with default background settings.
    DockThemeDetails result;
    result.copyBackground(details.value_or(DockThemeDetails()));
    return result;
}

// The one case whose texts speak of a tint instead of the whole preset.
bool tintOnly(DockPreset preset, bool nativeBlocked)
{
    return preset == DockPreset::midnight && nativeBlocked;
}

} // namespace

std::optional<DockStyle> DockPresetStaging::lookToLoad(DockPreset preset, const DockStyle& draft, bool nativeBlocked)
{
    const std::optional<DockStyle> applicable = DockPresets::applicableAppearance(preset, draft.glass, !nativeBlocked);
    if (!applicable)
        return std::nullopt;
    // This case skips previewingBackground, which would keep the draft's icon settings; clearing
    // details drops them too.
    if (preset == DockPreset::apple && nativeBlocked) {
        DockStyle plain = draft;
        plain.radius.reset();
        plain.glass = Glass::system;
        plain.details.reset();
        return plain;
    }
    return draft.previewingBackground(*applicable);
}

std::optional<DockPreset> DockPresetStaging::matching(const DockStyle& draft,
                                                      const std::optional<DockStyle>& stagedPreset,
                                                      const std::optional<QString>& stagedPresetName,
                                                      bool nativeBlocked)
{
    // The staged name goes first, so a preset whose look equals that of an earlier one still
    // reports itself. An edited draft, an empty stagedPreset or an unknown name falls through to
    // the search.
    if (stagedPresetName && stagedPreset == draft)
        if (const std::optional<DockPreset> staged = DockPresets::fromRawValue(*stagedPresetName))
            return staged;
    const DockThemeDetails drafted = background(draft.details);
    for (DockPreset preset : DockPresets::allCases()) {
        const std::optional<DockStyle> look = DockPresets::applicableAppearance(preset, draft.glass, !nativeBlocked);
        // The first match in allCases order wins, and presets that cannot be applied are passed
        // over.
        if (look && look->radius == draft.radius && look->glass == draft.glass && background(look->details) == drafted)
            return preset;
    }
    return std::nullopt;
}

QString DockPresetStaging::stagedStatus(DockPreset preset, bool nativeBlocked)
{
    if (tintOnly(preset, nativeBlocked))
        return QStringLiteral("Previewing Midnight’s background tint. Apply to use it on the Dock.");
    return QStringLiteral("Previewing ") + DockPresets::rawValue(preset) +
           QStringLiteral(". Apply to use it on the Dock.");
}

QString DockPresetStaging::matchName(const std::optional<DockPreset>& match)
{
    return match ? DockPresets::rawValue(*match) : QStringLiteral("Custom");
}

QString DockPresetStaging::tileAccessibleName(DockPreset preset, bool nativeBlocked)
{
    return tintOnly(preset, nativeBlocked) ? DockPresets::title(preset, false) : DockPresets::rawValue(preset);
}

QString DockPresetStaging::tileHelp(DockPreset preset, bool nativeBlocked)
{
    // The tint case comes first because its text must win whatever the applicability test below
    // says.
    if (tintOnly(preset, nativeBlocked))
        return QStringLiteral("Preview and apply Midnight’s background tint with Accessibility access.");
    if (!DockPresets::applicableAppearance(preset, Glass::system, !nativeBlocked))
        return QStringLiteral("Explore this preset in a local preview.");
    return QStringLiteral("Preview ") + DockPresets::rawValue(preset);
}

DockStyle DockPresetStaging::tileLook(DockPreset preset, Glass glass, bool nativeBlocked)
{
    // The fallback gives a tile something to draw even for a preset that cannot be applied.
    return DockPresets::applicableAppearance(preset, glass, !nativeBlocked)
        .value_or(DockPresets::appearance(preset, glass));
}

QString DockPresetStaging::previewCaption(bool comparing)
{
    return comparing ? QStringLiteral("Before") : QStringLiteral("Preset Preview");
}

QString DockPresetStaging::compareButtonTitle(bool comparing)
{
    return comparing ? QStringLiteral("Show Preset") : QStringLiteral("Show Before");
}
