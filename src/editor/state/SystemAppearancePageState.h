#pragma once

#include "SystemAppearancePane.h"
#include "WindowCornerChoice.h"
#include "preview/WindowAppearancePreview.h"

#include <optional>

// What the System Appearance page shows and edits: the app-window and Finder sidebar corner drafts and the
// app-window radius in effect. Main thread only.
struct SystemAppearancePageState
{
    SystemAppearancePane systemPane = SystemAppearancePane::windows;
    bool confirmReopenAll = false;
    WindowCornerChoice windowCornerChoice = WindowCornerChoice::systemDefault;
    double windowRadius = 26;
    bool customSidebar = false;
    double sidebarRadius = 12;
    WindowAppearancePreview::FinderFocus finderFocus = WindowAppearancePreview::FinderFocus::sidebar;
    std::optional<double> appliedWindowRadius{};
};
