/*
 * Decides what one Apply sends and answers questions about the look sent. choose goes in order: a
 * blocked icons section stops at once, then the style and its comparison base are picked, and last
 * an unreadable Dock takes the tint out.
 */
#include "DockApplyPlan.h"

#include "DockDraft.h"
#include "model/DockPreset.h"

namespace {

bool isStagedAppleDefault(const DockApplyPlan::Input& input)
{
    const DockStyle& draft = input.draft;
    // The name alone is not enough: the draft must still equal the staged preset, so an edit made
    // after staging falls back to the blocked form.
    return input.stagedPresetName == DockPresets::rawValue(DockPreset::apple) && input.stagedPreset == draft &&
           !draft.radius && draft.glass == Glass::system && (!draft.details || !draft.details->requiresPatch());
}

// The native part of a look apart from every tint setting: its colour and strength count as tint too.
std::optional<DockStyle> nativeWithoutTint(const DockStyle& style)
{
    return style.replacingTint(DockStyle()).appearanceWithoutTint();
}

} // namespace

DockApplyPlan DockApplyPlan::choose(const Input& input, const std::function<bool()>& canReadDock)
{
    DockApplyPlan plan;
    if (input.nativeBlocked && input.dockIconsSection) {
        plan.step = Step::showSetup;
        return plan;
    }
    if (!input.nativeBlocked || isStagedAppleDefault(input)) {
        plan.style = input.draft;
        plan.compareBase = input.base;
    } else {
        plan.style = DockDraft::blockedForm(input.draft);
        plan.compareBase = DockDraft::blockedForm(input.base);
        plan.preserve = true;
    }

    if (plan.style.details && plan.style.details->useTint && !(canReadDock && canReadDock())) {
        plan.accessibilityMissing = true;
        plan.style.details->useTint = false;
        // The tint is already off here, so something else must differ for the Apply to go on. If
        // only the tint colour changed, both sides come out equal and the Apply is refused.
        if (input.hasStandardDockEdits || nativeWithoutTint(plan.style) != nativeWithoutTint(plan.compareBase)) {
            plan.tintSkipped = true;
        } else {
            plan.step = Step::refused;
        }
    }
    return plan;
}

DockStyle DockApplyPlan::appliedAppearance(const DockStyle& base, const DockStyle& sent, bool preserve)
{
    return (preserve ? base.replacingTint(sent) : sent).savedAppearance();
}

bool DockApplyPlan::changesBackground(const DockStyle& base, const DockStyle& sent)
{
    // Both sides start from the same base, so whatever previewingBackground does not take over
    // cancels out.
    return base.previewingBackground(sent) != base.previewingBackground(base);
}

bool DockApplyPlan::switchesReapplyOn(const DockStyle& sent, bool startupEnabled, bool chosenByUser)
{
    return sent.requiresPatch() && !startupEnabled && !chosenByUser;
}
