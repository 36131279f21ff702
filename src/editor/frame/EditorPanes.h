#pragma once

// The panes the editor's pages switch between; the pages themselves come with their own code.
enum class SystemAppearancePane
{
    windows,
    finder,
};

enum class DockIconsPane
{
    all,
    individual,
};
