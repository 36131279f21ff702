#pragma once

#include <QList>
#include <QString>

// The two panes of the Dock page.
enum class DockPane
{
    appearance,
    settings,
};

namespace DockPanes {

// The label of the pane control's segment.
inline QString rawValue(DockPane pane)
{
    return pane == DockPane::appearance ? QStringLiteral("Appearance") : QStringLiteral("Dock Settings");
}

inline const QList<DockPane>& allCases()
{
    static const QList<DockPane> cases{DockPane::appearance, DockPane::settings};
    return cases;
}

} // namespace DockPanes
