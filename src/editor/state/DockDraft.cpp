/*
 * Turns the Dock page's drafts into a DockStyle, tells whether they differ from what is applied,
 * and loads, reverts or resets them. The draft lives in two places: the page state is changed in
 * place, while radius and glass are in Settings, which comes back as a new value that the caller
 * has to store.
 */
#include "DockDraft.h"

#include "platform/Numbers.h"

#include <algorithm>

DockStyle DockDraft::currentStyle(const DockPageState& page, const Settings& settings)
{
    DockStyle style;
    // With the custom radius off, the style has no radius, whatever dockRadius holds. With it on,
    // the number is clamped, so -5 becomes 0.
    if (settings.customDockRadius)
        style.radius = Numbers::clampedInt(settings.dockRadius, 0, DockStyle::maximumRadius);
    style.glass = settings.glass;
    if (page.includeLayout) {
        DockLayout layout = page.layout;
        layout.behavior = page.includeBehavior ? std::optional(page.behavior) : std::nullopt;
        style.layout = layout;
    }
    style.details = page.details;
    style.runningIndicators = page.runningIndicators;
    return style;
}

DockStyle DockDraft::withoutDefaultDetails(DockStyle style)
{
    if (style.details == DockThemeDetails())
        style.details.reset();
    return style;
}

DockStyle DockDraft::baseLook(const DockPageState& page)
{
    return page.appliedDockAppearance.value_or(DockStyle());
}

bool DockDraft::hasStandardDockEdits(const DockPageState& page)
{
    if (page.includeLayout) {
        DockLayout draft = page.layout;
        DockLayout applied = page.applied.appliedDockLayout;
        // Behaviour is compared by itself below, and only when it is included. Left in, a draft
        // layout carrying one would differ from an applied layout without one.
        draft.behavior.reset();
        applied.behavior.reset();
        if (draft != applied)
            return true;
        if (page.includeBehavior && page.behavior != page.applied.appliedBehavior)
            return true;
    }
    // A chosen value equal to the applied one is no edit.
    if (page.runningIndicators && *page.runningIndicators != page.applied.appliedDockIndicators)
        return true;
    if (!page.pendingSpacers.isEmpty())
        return true;
    return page.removeSpacers;
}

bool DockDraft::hasDockDraft(const DockPageState& page, const Settings& settings, bool nativeBlocked)
{
    DockStyle draft = currentStyle(page, settings);
    DockStyle base = baseLook(page);
    if (nativeBlocked) {
        draft = blockedForm(draft);
        base = blockedForm(base);
    }
    // A staged preset counts as a draft even when its look equals the base.
    if (page.stagedPreset || hasStandardDockEdits(page))
        return true;
    return withoutDefaultDetails(draft).runtimeAppearance() != withoutDefaultDetails(base).runtimeAppearance();
}

DockDraft::Settings DockDraft::loadAppearance(DockPageState& page, const Settings& settings, const DockStyle& style)
{
    page.stagedPreset.reset();
    page.beforePreset.reset();
    page.comparingPreset = false;
    Settings loaded = settings;
    loaded.customDockRadius = style.radius.has_value();
    // A look without a radius only switches the custom radius off; dockRadius keeps its earlier
    // number.
    if (style.radius)
        loaded.dockRadius = std::clamp(*style.radius, 0, DockStyle::maximumRadius);
    loaded.glass = style.glass;
    page.details = style.details.value_or(DockThemeDetails());
    return loaded;
}

DockDraft::Settings DockDraft::revert(DockPageState& page, const Settings& settings)
{
    const Settings loaded = loadAppearance(page, settings, baseLook(page));
    // These come from the applied values held in the page, without a new read of the Dock, unlike
    // the settings reset.
    page.layout = page.applied.appliedDockLayout;
    page.behavior = page.applied.appliedBehavior;
    page.includeLayout = false;
    page.includeBehavior = false;
    page.runningIndicators.reset();
    page.pendingSpacers.clear();
    page.removeSpacers = false;
    return loaded;
}

DockDraft::Settings DockDraft::reset(DockPageState& page, const Settings& settings, DockResetArea area, Glass glass)
{
    if (area == DockResetArea::settings) {
        page.layout = DockLayout::current();
        page.behavior = DockBehavior::current();
        page.includeLayout = false;
        page.includeBehavior = false;
        page.pendingSpacers.clear();
        page.removeSpacers = false;
        page.runningIndicators.reset();
        return settings;
    }
    if (area == DockResetArea::appearance) {
        page.previousBackground.reset();
        page.runningIndicators.reset();
        page.behavior.indicators = DockBehavior::current().indicators;
        // Starts from a fresh Settings instead of the caller's, so the radius fields return to
        // their defaults and only the glass is passed in.
        Settings reset;
        reset.glass = glass;
        return reset;
    }
    return settings;
}

DockStyle DockDraft::appliedPreviewStyle(const DockPageState& page, bool nativeBlocked)
{
    // The last argument says whether native parts show, hence the negation.
    return baseLook(page).appliedPreview(page.hasAppliedTint, !nativeBlocked);
}
