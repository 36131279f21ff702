#pragma once

// The two scopes of the Dock Icons page: every icon at once, or one app's icon.
enum class DockIconsPane
{
    all,
    individual,
};
