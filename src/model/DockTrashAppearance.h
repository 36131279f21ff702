#pragma once

#include "TrashIconState.h"

#include <QString>
#include <optional>

// Which Trash picture the Dock shows now, and whether icons are drawn dark.
struct DockTrashAppearance
{
    std::optional<TrashIconState> state;
    bool dark = false;

    static DockTrashAppearance current();
    // "RegularDark" always; "RegularAutomatic" while the system is dark; nothing else.
    static bool prefersDarkIcon(const std::optional<QString>& style, bool systemIsDark);
    // prefersDarkIcon with the any-application domain's "AppleIconAppearanceTheme" and "AppleInterfaceStyle" now.
    static bool iconsAreDark();

    bool operator==(const DockTrashAppearance&) const = default;
};
