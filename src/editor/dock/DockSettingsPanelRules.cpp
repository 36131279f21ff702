/*
 * Holds the settings rows as tables that tie each title to a DockBehavior field, and works out the
 * switch, size and note values from their inputs.
 */
#include "DockSettingsPanelRules.h"

#include <algorithm>
#include <cmath>

const QList<DockSettingsPanelRules::ValueRow>& DockSettingsPanelRules::valueRows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program's statics are destroyed.
    static const QList<ValueRow> rows{
        {QStringLiteral("Magnified icon size"), &DockBehavior::magnificationSize, 16, 128, 1, QStringLiteral(" pt")},
        {QStringLiteral("Auto-hide reveal delay"), &DockBehavior::revealDelay, 0, 3, 0.05, QStringLiteral(" s")},
        {QStringLiteral("Reveal animation duration"), &DockBehavior::revealDuration, 0, 3, 0.05, QStringLiteral(" s")},
    };
    return rows;
}

const QList<DockSettingsPanelRules::ToggleRow>& DockSettingsPanelRules::toggleRows()
{
    static const QList<ToggleRow> rows{
        {QStringLiteral("Show running-app indicators"), &DockBehavior::indicators},
        {QStringLiteral("Show recent applications"), &DockBehavior::recents},
        {QStringLiteral("Animate opening applications"), &DockBehavior::animateLaunch},
        {QStringLiteral("Minimize windows into their application"), &DockBehavior::minimizeIntoApp},
        {QStringLiteral("Use only active apps and managed Dock items"), &DockBehavior::runningOnly},
        {QStringLiteral("Highlight items on hover in grid stacks"), &DockBehavior::highlightStacks},
    };
    return rows;
}

bool DockSettingsPanelRules::includesBehavior(const DockPageState& page)
{
    return page.includeBehavior && page.includeLayout;
}

void DockSettingsPanelRules::setIncludesBehavior(DockPageState& page, bool on)
{
    page.includeBehavior = on;
    // Without this, switching on while the layout is left out would still read back as off in
    // includesBehavior.
    if (on)
        page.includeLayout = true;
}

std::optional<int> DockSettingsPanelRules::iconSize(double value)
{
    // Must come first: NaN passes through clamp and has no meaningful rounding.
    if (!std::isfinite(value))
        return std::nullopt;
    // Clamps before rounding to the nearest whole point: 47.6 gives 48, 3 gives 16 and 200 gives
    // 128.
    return int(std::lround(std::clamp(value, 16.0, 128.0)));
}

QString DockSettingsPanelRules::iconSizeText(int size)
{
    return QStringLiteral("%1 pt").arg(size);
}

std::optional<QString> DockSettingsPanelRules::queuedNote(qsizetype count)
{
    if (count <= 0)
        return std::nullopt;
    return QStringLiteral("%1 queued · added when you apply").arg(count);
}
