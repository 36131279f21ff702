#pragma once

#include <QString>

// The two panes of the System Appearance page.
enum class SystemAppearancePane
{
    windows,
    finder,
};

namespace SystemAppearancePanes {

// "App Windows" and "Finder", the pane switch's segments in this order.
inline QString title(SystemAppearancePane pane)
{
    return pane == SystemAppearancePane::finder ? QStringLiteral("Finder") : QStringLiteral("App Windows");
}

} // namespace SystemAppearancePanes
