#include "Varnokit.h"
#include "editor/state/AppsToReopen.h"
#include "editor/state/FinderApplyPlan.h"
#include "engine/Backend.h"
#include "engine/WindowCorners.h"
#include "model/FinderCorners.h"

#include <QCoreApplication>
#include <memory>

std::optional<int> Varnokit::finderSidebarDraft() const
{
    const SystemAppearancePageState& system = m_state.systemAppearance;
    return FinderApplyPlan::sidebarDraft(system.customSidebar, system.sidebarRadius);
}

std::optional<int> Varnokit::finderSelectionDraft() const
{
    return FinderApplyPlan::selectionDraft(lockedFinderSelection().has_value(), AppSettings::customFileRadius(),
                                           AppSettings::fileRadius());
}

bool Varnokit::finderApplyBlocked() const
{
    FinderApplyPlan plan;
    plan.sidebar = finderSidebarDraft();
    plan.savedSidebar = FinderApplyPlan::savedSidebarValue(FinderCorners::sidebarRadius());
    plan.selection = finderSelectionDraft();
    plan.mayHaveSelectionOverride = AppSettings::finderSelectionMayBeApplied();
    plan.supportsSelectionOverride = !lockedFinderSelection().has_value();
    return !plan.canApply();
}

void Varnokit::applyFinder(bool restoringDefaults)
{
    std::optional<int> sidebar;
    std::optional<int> selection;
    if (!restoringDefaults) {
        if (finderApplyBlocked())
            return;
        sidebar = finderSidebarDraft();
        selection = finderSelectionDraft();
    }
    perform(
        FinderApplyPlan::progress, {},
        [sidebar, selection, restoringDefaults] {
            return Backend::updateFinder(sidebar, selection, restoringDefaults);
        },
        [this, selection, restoringDefaults] {
            AppSettings::setFinderSelectionMayBeApplied(selection.has_value());
            if (restoringDefaults) {
                m_state.systemAppearance.customSidebar = false;
                m_state.systemAppearance.sidebarRadius = FinderApplyPlan::defaultSidebarRadius;
                AppSettings::setCustomFileRadius(false);
                AppSettings::setFileRadius(FinderApplyPlan::defaultFileRadius);
            }
            Q_EMIT stateChanged();
        });
}

std::optional<int> Varnokit::proposedWindowRadius() const
{
    const SystemAppearancePageState& system = m_state.systemAppearance;
    return WindowCornerChoices::proposedRadius(system.windowCornerChoice, system.windowRadius);
}

QList<RunningApplications::Application> Varnokit::runningAppsToReopen() const
{
    return AppsToReopen::select(RunningApplications::list(), QCoreApplication::applicationPid());
}

void Varnokit::applyWindows(bool restoringDefaults, QList<RunningApplications::Application> reopening)
{
    const std::optional<int> radius = restoringDefaults ? std::nullopt : proposedWindowRadius();
    const bool finder = AppsToReopen::takeFinder(reopening);
    // Written by the action on the pool, read by the follow-up on this thread once the action has ended.
    auto finderFailed = std::make_shared<bool>(false);
    Action action = [radius, finder, relaunches = !reopening.isEmpty(), finderFailed] {
        const ActionResult corners = WindowCorners::apply(radius);
        if (!corners.success)
            return corners;
        std::optional<std::pair<bool, QString>> restart;
        if (finder) {
            const ActionResult restarted =
                Backend::restart(QStringLiteral("com.apple.Finder"), QStringLiteral("Finder"));
            restart = std::pair{restarted.success, restarted.message};
            *finderFailed = !restarted.success;
        }
        return ActionResult{true, WindowCornerChoices::appliedMessage(corners.message, restart, relaunches)};
    };
    perform(WindowCornerChoices::progress, reopening, std::move(action), [this, restoringDefaults, finderFailed] {
        refreshAppliedWindowRadius();
        if (restoringDefaults)
            m_state.systemAppearance.windowCornerChoice = WindowCornerChoice::systemDefault;
        // The radius is saved, but Finder still runs with the old one: a warning, not a success mark.
        if (*finderFailed)
            setStatus(m_state.status, false);
        Q_EMIT stateChanged();
    });
}

void Varnokit::refreshAppliedWindowRadius()
{
    m_state.systemAppearance.appliedWindowRadius = WindowCornerSeed::from(WindowCorners::stored()).appliedRadius;
}
