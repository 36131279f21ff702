#include "Varnokit.h"
#include "editor/state/DeveloperAccessChoice.h"
#include "editor/state/ResetEverything.h"
#include "engine/Backend.h"
#include "engine/DeveloperAccess.h"
#include "engine/WindowCorners.h"
#include "icons/AppIconEntry.h"

#include <memory>

void Varnokit::resetEverything()
{
    if (busy())
        return;
    const bool blocked = nativeBlocked();
    // Written by the action on the pool, read by the follow-up on this thread once the action has ended.
    auto steps = std::make_shared<ResetEverything::Steps>();
    Action action = [apply = m_services.applyDock, blocked, steps] {
        const auto step = [](const ActionResult& result) {
            return ResetEverything::Step{result.success, result.message};
        };
        // Each step runs whatever the one before it did.
        steps->dock = step(apply ? apply(DockStyle(), {}, false, false, ResetEverything::preferenceKeys(), blocked)
                                 : ActionResult{});
        steps->finder = step(Backend::updateFinder(std::nullopt, std::nullopt, true));
        steps->windows = step(WindowCorners::apply(std::nullopt));
        return ActionResult{steps->allSucceeded(), steps->failureSentence().value_or(ResetEverything::undone)};
    };
    performWithOutcome(ResetEverything::progress, {}, std::move(action), [this, steps](const ActionResult&) {
        finishResetEverything(steps->dockSucceeded(), steps->allSucceeded());
        // Tried after any failure too: the icons are the application's changes as much as the rest.
        const int iconsLeft = AppIconEntry::restoreManagedIcons();
        const ResetEverything::Status status = ResetEverything::status(*steps, iconsLeft);
        setStatus(status.text, status.succeeded);
    });
}

void Varnokit::finishResetEverything(bool dockReset, bool allReset)
{
    DockPageState& dock = m_state.dock;
    // The Dock runs Apple's look now, whatever happened to Finder and the windows: no tint over it.
    if (dockReset) {
        dock.appliedDockAppearance = DockStyle();
        configureDockTint(std::nullopt);
        dock.applied.refreshAppliedDockLayout();
        if (m_services.startupState)
            m_state.startup = m_services.startupState();
    }
    // A partial reset leaves the drafts for another try.
    if (!allReset) {
        Q_EMIT stateChanged();
        return;
    }
    dock.stagedPreset.reset();
    dock.beforePreset.reset();
    dock.comparingPreset = false;
    m_state.profiles.selectedProfile.reset();
    loadAppearance(DockStyle());
    DockDraft::reset(dock, draftSettings(), DockResetArea::settings, draftSettings().glass);
    setDraftSettings(DockDraft::reset(dock, draftSettings(), DockResetArea::appearance, draftSettings().glass));

    AppSettings::setFinderSelectionMayBeApplied(false);
    SystemAppearancePageState& system = m_state.systemAppearance;
    system.customSidebar = false;
    system.sidebarRadius = 12;
    AppSettings::setCustomFileRadius(false);
    AppSettings::setFileRadius(6);
    system.appliedWindowRadius = WindowCornerSeed::from(WindowCorners::stored()).appliedRadius;
    system.windowCornerChoice = WindowCornerChoice::systemDefault;
    Q_EMIT stateChanged();
}

void Varnokit::setDeveloperAccess(bool allowed)
{
    m_state.confirmDeveloperAccess.reset();
    const bool ok = DeveloperAccess::set(allowed);
    m_state.developerAccessAllowed = m_services.developerAccessAllowed ? m_services.developerAccessAllowed()
                                                                       : DeveloperAccess::allowsWithoutPassword();
    Q_EMIT stateChanged();
    setStatus(DeveloperAccessChoice::status(ok, allowed), ok);
}
