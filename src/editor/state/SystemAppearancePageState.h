#pragma once

#include "SystemAppearancePane.h"
#include "WindowCornerChoice.h"

#include <optional>

// What the System Appearance page shows and edits: the app-window and Finder sidebar corner drafts and the
// app-window radius in effect. The file-selection draft is the stored settings customFileRadius and fileRadius.
// Main thread only.
struct SystemAppearancePageState
{
    // Which Finder radius the sample Finder window emphasises.
    enum class FinderFocus
    {
        sidebar,
        selection,
    };

    SystemAppearancePane systemPane = SystemAppearancePane::windows;
    bool confirmReopenAll = false;
    WindowCornerChoice windowCornerChoice = WindowCornerChoice::systemDefault;
    double windowRadius = 26;
    bool customSidebar = false;
    double sidebarRadius = 12;
    FinderFocus finderFocus = FinderFocus::sidebar;
    std::optional<double> appliedWindowRadius{};
};
