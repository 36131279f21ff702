#pragma once

// The two panes of the Dock page.
enum class DockPane
{
    appearance,
    settings,
};
