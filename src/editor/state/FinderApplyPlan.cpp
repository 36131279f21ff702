/*
 * Decides whether the Finder radii differ from what is saved, and turns stored or edited numbers
 * into the whole values being compared.
 */
#include "FinderApplyPlan.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool FinderApplyPlan::canApply() const
{
    // Presence is compared first, so savedSidebar is dereferenced only when both hold a value;
    // none against 0 is a change.
    const bool sidebarChanges =
        sidebar.has_value() != savedSidebar.has_value() || (sidebar && *savedSidebar != std::int64_t(*sidebar));
    return sidebarChanges || (supportsSelectionOverride && (selection || mayHaveSelectionOverride));
}

FinderApplyPlan::SidebarSeed FinderApplyPlan::seedSidebar(std::optional<double> stored)
{
    // NaN has to be caught here, as clamp's comparisons would let it through.
    if (!stored || std::isnan(*stored))
        return {};
    return {true, std::clamp(*stored, 0.0, maximumSidebarRadius)};
}

std::optional<int> FinderApplyPlan::sidebarDraft(bool custom, double radius)
{
    if (!custom)
        return std::nullopt;
    return Numbers::clampedInt(radius, 0, int(maximumSidebarRadius));
}

std::optional<int> FinderApplyPlan::selectionDraft(bool selectionLocked, bool customFileRadius, double fileRadius)
{
    if (selectionLocked || !customFileRadius)
        return std::nullopt;
    return Numbers::clampedInt(fileRadius, 0, 12);
}

std::optional<std::int64_t> FinderApplyPlan::savedSidebarValue(std::optional<double> stored)
{
    if (!stored)
        return std::nullopt;
    // Not clamped to the draft's range: a saved 40 stays different from a draft of 32, so it can
    // be applied.
    return Numbers::clampedInteger(*stored, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max());
}
