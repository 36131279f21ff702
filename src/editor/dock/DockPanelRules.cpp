/*
 * Works out what the Dock page's sample shows, without touching the state it reads. The sample
 * function first picks the draft to show, then chooses style, layout and indicators one by one,
 * with the applied comparison overriding the draft in each.
 */
#include "DockPanelRules.h"

QString DockPanelRules::title(const std::optional<QString>& activeProfileName)
{
    return activeProfileName.value_or(QStringLiteral("Dock"));
}

DockStyle DockPanelRules::shownDraft(const DockPageState& page, const DockStyle& currentStyle)
{
    if (page.comparingPreset && page.beforePreset)
        return *page.beforePreset;
    return currentStyle;
}

DockPanelRules::Sample DockPanelRules::sample(const DockPageState& page, const DockStyle& currentStyle,
                                              const DockStyle& applied, bool nativeBlocked,
                                              const QList<DockIconItem>& items)
{
    const bool showsApplied = page.showAppliedComparison;
    const DockStyle draft = shownDraft(page, currentStyle);
    Sample sample;
    if (showsApplied)
        sample.style = applied;
    else if (nativeBlocked)
        sample.style = applied.replacingTint(draft);
    else
        sample.style = applied.previewingBackground(draft);

    sample.layout = !showsApplied && page.includeLayout ? page.layout : page.applied.appliedDockLayout;

    // First match wins: the applied comparison, an explicit choice, then the behaviour's flag,
    // which counts only when both layout and behaviour are included. With the layout excluded and
    // no explicit choice, the applied value stays.
    if (showsApplied)
        sample.indicators = page.applied.appliedDockIndicators;
    else if (page.runningIndicators)
        sample.indicators = *page.runningIndicators;
    else if (page.includeLayout && page.includeBehavior)
        sample.indicators = page.behavior.indicators;
    else
        sample.indicators = page.applied.appliedDockIndicators;

    sample.inventory = inventory(items);
    sample.accessibleName = showsApplied ? QStringLiteral("Applied Dock appearance sample")
                                         : QStringLiteral("Customized Dock appearance sample");
    return sample;
}

QList<DockIconItem> DockPanelRules::inventory(const QList<DockIconItem>& items)
{
    QList<DockIconItem> apps;
    for (const DockIconItem& item : items) {
        if (item.bundleIdentifier)
            apps.append(item);
    }
    // Guarded because resize would also lengthen a shorter list: two apps would become four, two
    // of them default-made.
    if (apps.size() > sampleItems)
        apps.resize(sampleItems);
    return apps;
}
