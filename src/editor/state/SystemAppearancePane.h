#pragma once

// The two panes of the System Appearance page.
enum class SystemAppearancePane
{
    windows,
    finder,
};
