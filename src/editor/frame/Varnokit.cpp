#include "Varnokit.h"

#include "FeatureGates.h"
#include "editor/state/DockApplyPlan.h"
#include "editor/state/DockIconStyle.h"
#include "editor/state/FinderApplyPlan.h"
#include "engine/WindowCorners.h"
#include "extras/DockHoverPreviews.h"
#include "model/FinderCorners.h"
#include "model/ProfileLibrary.h"
#include "platform/Background.h"
#include "preview/HexColor.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>

Varnokit::Varnokit(UpdateCheckState* updateCheck, std::function<void()> checkForUpdates, Bindings bindings,
                   DockWidgets* dockWidgets, DockHoverPreviews* hoverPreviews, VarnokitServices services,
                   QObject* parent)
    : QObject(parent), m_updateCheck(updateCheck), m_checkForUpdates(std::move(checkForUpdates)),
      m_bindings(std::move(bindings)), m_dockWidgets(dockWidgets), m_hoverPreviews(hoverPreviews),
      m_services(std::move(services))
{
    seed();
    pruneArtworkInBackground();
    if (m_hoverPreviews)
        connect(m_hoverPreviews, &DockHoverPreviews::hasAccessibilityChanged, this, &Varnokit::accessibilityChanged);
}

void Varnokit::seed()
{
    if (m_services.startupState)
        m_state.startup = m_services.startupState();
    readSetupInBackground();

    const WindowCornerSeed corners = WindowCornerSeed::from(WindowCorners::stored());
    m_state.systemAppearance.windowCornerChoice = corners.choice;
    m_state.systemAppearance.windowRadius = corners.radius;
    m_state.systemAppearance.appliedWindowRadius = corners.appliedRadius;

    const FinderApplyPlan::SidebarSeed sidebar = FinderApplyPlan::seedSidebar(FinderCorners::sidebarRadius());
    m_state.systemAppearance.customSidebar = sidebar.custom;
    m_state.systemAppearance.sidebarRadius = sidebar.radius;

    m_state.profiles.list = ProfileLibrary::load();
    m_state.dock.layout = DockLayout::current();
    m_state.dock.behavior = DockBehavior::current();
}

void Varnokit::readSetupInBackground()
{
    if (!m_services.readSetup && !m_services.developerAccessAllowed)
        return;
    struct Readiness
    {
        std::optional<DockVantrelSetup> setup;
        std::optional<bool> developerAccessAllowed;
    };
    m_state.checkingSetup = true;
    const int read = ++m_setupReads;
    // The work starts from the event loop: a window made and shown at once is shown before the system tools run
    // (each run forks this process, which slows the rest of its start). It has its own copies of the services: it
    // may still run when the editor is gone.
    QTimer::singleShot(0, this, [this, read] {
        inBackground(
            this,
            [readSetup = m_services.readSetup, developerAccessAllowed = m_services.developerAccessAllowed] {
                Readiness readiness;
                if (readSetup)
                    readiness.setup = readSetup();
                if (developerAccessAllowed)
                    readiness.developerAccessAllowed = developerAccessAllowed();
                return readiness;
            },
            [this, read](const Readiness& readiness) {
                if (readiness.developerAccessAllowed)
                    m_state.developerAccessAllowed = *readiness.developerAccessAllowed;
                // A snapshot taken later is on its way: whatever waits, waits for that one.
                if (read != m_setupReads) {
                    Q_EMIT stateChanged();
                    return;
                }
                if (readiness.setup)
                    m_state.setup = *readiness.setup;
                m_state.checkingSetup = false;
                Q_EMIT setupArrived();
                Q_EMIT stateChanged();
            });
    });
}

void Varnokit::perform(const QString& progress, const QList<RunningApplications::Application>& relaunchApps,
                       Action action, std::function<void()> onSuccess)
{
    performWithOutcome(progress, relaunchApps, std::move(action),
                       [onSuccess = std::move(onSuccess)](const ActionResult& result) {
                           if (result.success && onSuccess)
                               onSuccess();
                       });
}

void Varnokit::performWithOutcome(const QString& progress, const QList<RunningApplications::Application>& relaunchApps,
                                  Action action, std::function<void(const ActionResult&)> onOutcome)
{
    ++m_running;
    m_state.status = progress;
    if (m_running == 1)
        Q_EMIT busyChanged(true);
    Q_EMIT statusChanged();

    // When the editor goes first, the outcome of its action is written nowhere.
    inBackground(
        this, [work = std::move(action)] { return work ? work() : ActionResult{}; },
        [this, relaunchApps, onOutcome = std::move(onOutcome)](const ActionResult& result) {
            finishAction(result, relaunchApps, onOutcome);
        });
}

void Varnokit::finishAction(const ActionResult& result, const QList<RunningApplications::Application>& relaunchApps,
                            const std::function<void(const ActionResult&)>& onOutcome)
{
    if (!result.success || relaunchApps.isEmpty() || !m_services.relaunch) {
        endAction(result, result.message, result.success, onOutcome);
        return;
    }
    m_state.succeeded = true;
    m_state.status = result.message + relaunchProgress;
    Q_EMIT statusChanged();
    QPointer<Varnokit> self(this);
    m_services.relaunch(relaunchApps, [self, result, onOutcome](const OpenAppRelauncher::Outcome& relaunched) {
        // Apps left closed need the user: no success mark, although the action itself worked.
        if (self)
            self->endAction(result, result.message + QLatin1Char(' ') + relaunched.summary, relaunched.reopenedAll,
                            onOutcome);
    });
}

void Varnokit::endAction(const ActionResult& result, const QString& status, bool succeeded,
                         const std::function<void(const ActionResult&)>& onOutcome)
{
    m_state.succeeded = succeeded;
    m_state.status = status;
    --m_running;
    Q_EMIT statusChanged();
    if (m_running == 0)
        Q_EMIT busyChanged(false);
    if (onOutcome)
        onOutcome(result);
    if (result.success)
        pruneArtworkInBackground();
}

void Varnokit::pruneArtworkInBackground()
{
    if (!m_services.pruneArtwork)
        return;
    QList<DockStyle> kept{currentStyle()};
    for (const DockProfile& profile : m_state.profiles.list)
        kept.append(profile.style);
    inBackground(
        this,
        [prune = m_services.pruneArtwork, kept = std::move(kept)] {
            prune(kept);
            return true;
        },
        [](bool) {});
}

void Varnokit::reapplySavedLook()
{
    perform(reapplyProgress, {}, m_services.reapplySaved, [this] { refreshAppliedDock(); });
}

void Varnokit::dockChangedElsewhere(const ActionResult& result)
{
    refreshAppliedDock();
    setStatus(result.message, result.success);
}

void Varnokit::refreshAppliedDock()
{
    DockPageState& dock = m_state.dock;
    const bool edited = DockDraft::hasDockDraft(dock, draftSettings(), nativeBlocked()) || dockIconDraftChanged();
    const std::optional<DockStyle> applied =
        m_services.lastAppliedAppearance ? m_services.lastAppliedAppearance() : std::nullopt;
    const bool changed = applied != dock.appliedDockAppearance;
    if (changed)
        dock.previousBackground.reset();
    dock.appliedDockAppearance = applied;
    dock.applied.refreshAppliedDockLayout();
    if (m_services.startupState)
        m_state.startup = m_services.startupState();
    if (!edited) {
        if (changed)
            m_state.profiles.selectedProfile.reset();
        loadAppearance(applied.value_or(DockStyle()));
        dock.layout = DockLayout::current();
        dock.behavior = DockBehavior::current();
        dock.includeLayout = false;
        dock.includeBehavior = false;
        dock.runningIndicators.reset();
    }
    configureDockTint(applied);
    Q_EMIT stateChanged();
}

Varnokit::StatusSymbol Varnokit::statusSymbol() const
{
    if (busy())
        return StatusSymbol::progress;
    if (m_state.status.isEmpty())
        return StatusSymbol::none;
    return m_state.succeeded ? StatusSymbol::checkmark : StatusSymbol::warning;
}

void Varnokit::setStatus(const QString& status, bool succeeded)
{
    m_state.status = status;
    m_state.succeeded = succeeded;
    Q_EMIT statusChanged();
}

bool Varnokit::storeProfiles(const QList<DockProfile>& profiles, const QString& message)
{
    if (Result<void> saved = ProfileLibrary::save(profiles); !saved) {
        setStatus(saved.error().localizedDescription(), false);
        return false;
    }
    m_state.profiles.list = profiles;
    Q_EMIT stateChanged();
    setStatus(message, true);
    return true;
}

void Varnokit::setupSheetClosed()
{
    m_state.showSetup = false;
    m_settings.setHasSeenSetup(true);
    readSetupInBackground();
    Q_EMIT stateChanged();
}

std::optional<QString> Varnokit::lockedFeatures() const
{
    return FeatureGates::lockedFeatures(m_state.setup);
}

std::optional<QString> Varnokit::lockedFinderSelection() const
{
    return FeatureGates::lockedFinderSelection(m_state.setup);
}

void Varnokit::showRequirements()
{
    m_state.showSetup = true;
    Q_EMIT requirementsRequested();
}

DockDraft::Settings Varnokit::draftSettings() const
{
    return {AppSettings::customDockRadius(), AppSettings::dockRadius(), AppSettings::glass()};
}

void Varnokit::setDraftSettings(const DockDraft::Settings& settings)
{
    const DockDraft::Settings now = draftSettings();
    if (settings.customDockRadius != now.customDockRadius)
        AppSettings::setCustomDockRadius(settings.customDockRadius);
    if (settings.dockRadius != now.dockRadius)
        AppSettings::setDockRadius(settings.dockRadius);
    if (settings.glass != now.glass)
        AppSettings::setGlass(settings.glass);
    Q_EMIT stateChanged();
}

DockStyle Varnokit::currentStyle() const
{
    return DockDraft::currentStyle(m_state.dock, draftSettings());
}

bool Varnokit::hasStandardDockEdits() const
{
    return DockDraft::hasStandardDockEdits(m_state.dock);
}

bool Varnokit::hasDockDraft() const
{
    if (m_bindings.section() == EditorSection::icons)
        return dockIconDraftChanged();
    return DockDraft::hasDockDraft(m_state.dock, draftSettings(), nativeBlocked());
}

void Varnokit::revertDockDraft()
{
    dropArtworkRead();
    if (m_bindings.section() == EditorSection::icons) {
        DockThemeDetails merged = m_state.dock.details;
        const DockThemeDetails applied = DockDraft::baseLook(m_state.dock).details.value_or(DockThemeDetails());
        if (const std::optional<QString> problem = mergeDockIconStyle(applied, merged)) {
            setStatus(*problem, false);
            return;
        }
        m_state.dock.details = merged;
    } else {
        setDraftSettings(DockDraft::revert(m_state.dock, draftSettings()));
        m_state.profiles.selectedProfile.reset();
    }
    Q_EMIT stateChanged();
    setStatus(QString(), m_state.succeeded);
}

void Varnokit::loadAppearance(const DockStyle& style)
{
    dropArtworkRead();
    setDraftSettings(DockDraft::loadAppearance(m_state.dock, draftSettings(), style));
}

DockStyle Varnokit::appliedDockPreviewStyle() const
{
    return DockDraft::appliedPreviewStyle(m_state.dock, nativeBlocked());
}

void Varnokit::refreshAppliedDockLayout()
{
    m_state.dock.applied.refreshAppliedDockLayout();
    Q_EMIT stateChanged();
}

void Varnokit::editDraftDetails(const std::function<void(DockThemeDetails&)>& change)
{
    if (!change)
        return;
    change(m_state.dock.details);
    Q_EMIT stateChanged();
}

void Varnokit::applyDock()
{
    // What the Apply may send depends on readiness: a click before the start-up snapshot arrives waits for it.
    if (m_state.checkingSetup) {
        if (!m_applyWhenReady) {
            m_applyWhenReady = true;
            connect(
                this, &Varnokit::setupArrived, this,
                [this] {
                    m_applyWhenReady = false;
                    applyDock();
                },
                Qt::SingleShotConnection);
        }
        return;
    }
    DockApplyPlan::Input input;
    input.dockIconsSection = m_bindings.section() == EditorSection::icons;
    input.nativeBlocked = nativeBlocked();
    input.base = DockDraft::baseLook(m_state.dock);
    input.draft = currentStyle();
    input.stagedPreset = m_state.dock.stagedPreset;
    input.stagedPresetName = m_state.dock.stagedPresetName;
    input.hasStandardDockEdits = hasStandardDockEdits();
    const DockApplyPlan plan = DockApplyPlan::choose(input, m_services.canReadDock);
    if (plan.step == DockApplyPlan::Step::showSetup) {
        // The window opens the requirements sheet.
        showRequirements();
        Q_EMIT stateChanged();
        return;
    }
    if (plan.accessibilityMissing)
        refreshAccessibility();
    if (plan.step == DockApplyPlan::Step::refused) {
        setStatus(DockApplyPlan::refusedMessage, false);
        return;
    }

    // Turning reapply at login on takes the store lock, which the login agent may hold: never on this thread.
    const bool chosenByUser = AppSettings::dockStartupChosenByUser();
    Action action = [services = m_services, plan, spacers = m_state.dock.pendingSpacers,
                     removeSpacers = m_state.dock.removeSpacers, chosenByUser] {
        if (!services.applyDock)
            return ActionResult{};
        ActionResult result = services.applyDock(plan.style, spacers, removeSpacers, plan.preserve, {}, false);
        if (!result.success)
            return result;
        if (plan.tintSkipped)
            result.message += DockApplyPlan::tintSkippedSentence;
        const bool enabled = services.startupState && services.startupState().enabled;
        if (services.setStartupEnabled && DockApplyPlan::switchesReapplyOn(plan.style, enabled, chosenByUser)) {
            const ActionResult login = services.setStartupEnabled(true, plan.style);
            if (!login.success || (services.startupState && services.startupState().needsApproval))
                result.message += QLatin1Char(' ') + login.message;
        }
        return result;
    };
    perform(DockApplyPlan::progress, {}, std::move(action),
            [this, style = plan.style, preserve = plan.preserve, base = input.base] {
                finishApply(style, preserve, base);
            });
}

void Varnokit::finishApply(const DockStyle& style, bool preserve, const DockStyle& base)
{
    if (m_services.startupState)
        m_state.startup = m_services.startupState();
    m_state.dock.applied.refreshAppliedDockLayout();
    if (!preserve && DockApplyPlan::changesBackground(base, style))
        m_state.dock.previousBackground = base;
    m_state.dock.appliedDockAppearance = DockApplyPlan::appliedAppearance(base, style, preserve);
    configureDockTint(style);
    m_state.dock.stagedPreset.reset();
    m_state.dock.beforePreset.reset();
    m_state.dock.comparingPreset = false;
    m_state.dock.pendingSpacers.clear();
    m_state.dock.removeSpacers = false;
    Q_EMIT stateChanged();
}

void Varnokit::configureDockTint(const std::optional<DockStyle>& style)
{
    std::optional<double> radius;
    if (!nativeBlocked() && style && style->radius)
        radius = *style->radius;
    std::optional<QColor> color;
    if (style && style->details && style->details->useTint) {
        QColor tint = HexColor::color(style->details->tint);
        tint.setAlphaF(static_cast<float>(std::clamp(style->details->tintOpacity / 100, 0.0, 1.0)));
        color = tint;
    }
    if (m_services.setTint)
        m_services.setTint(color, radius);
    m_state.dock.hasAppliedTint = color.has_value();
    Q_EMIT stateChanged();
}

void Varnokit::firstRun()
{
    if (m_state.checkedStartupReminder)
        return;
    m_state.checkedStartupReminder = true;
    loadSavedLookAtStart();
    // The first sheet is decided on the readiness snapshot, never before it has arrived.
    if (m_state.checkingSetup)
        connect(this, &Varnokit::setupArrived, this, &Varnokit::chooseFirstRunSheet, Qt::SingleShotConnection);
    else
        chooseFirstRunSheet();
}

void Varnokit::loadSavedLookAtStart()
{
    refreshAppliedDockLayout();
    // Previews that are on read their permissions when they were turned on.
    if (m_hoverPreviews && !m_hoverPreviews->samplingTimer())
        m_hoverPreviews->refreshPermissions();
    const std::optional<DockStyle> saved =
        m_services.lastAppliedAppearance ? m_services.lastAppliedAppearance() : std::nullopt;
    if (!saved) {
        Q_EMIT stateChanged();
        return;
    }
    m_state.dock.appliedDockAppearance = saved;
    loadAppearance(*saved);
    if (!saved->details || !saved->details->useTint || !m_services.canReadDock)
        return;
    QPointer<Varnokit> self(this);
    const auto follow = [self, look = *saved](bool readable) {
        // The user may have applied another look meanwhile.
        if (self && readable && self->m_state.dock.appliedDockAppearance == look)
            self->configureDockTint(look);
    };
    // The previews' Accessibility check, one probe for everyone who asks, is running already.
    if (m_hoverPreviews) {
        m_hoverPreviews->refreshAccessibility(follow);
        return;
    }
    inBackground(this, m_services.canReadDock, follow);
}

void Varnokit::resetDock(DockResetArea area, bool refresh)
{
    if (busy())
        return;
    const DockStyle base = DockDraft::baseLook(m_state.dock);
    const DockStyle applied = DockResetAreas::reset(base, area);
    const DockStyle draft = DockResetAreas::reset(currentStyle(), area);
    const QStringList keys = DockResetAreas::keys(area);
    if (!refresh && keys.isEmpty() && base.runtimeAppearance() == applied.runtimeAppearance()) {
        finishReset(applied, draft, area);
        setStatus(DockResetAreas::restored, true);
        return;
    }
    Action action = [apply = m_services.applyDock, applied, keys, area, blocked = nativeBlocked()] {
        if (!apply)
            return ActionResult{};
        ActionResult result = apply(applied, {}, DockResetAreas::removesSpacers(area), false, keys, blocked);
        if (result.success)
            result.message = DockResetAreas::restored + QLatin1Char(' ') + result.message;
        return result;
    };
    perform(DockResetAreas::progress, {}, std::move(action),
            [this, applied, draft, area] { finishReset(applied, draft, area); });
}

void Varnokit::finishReset(const DockStyle& applied, const DockStyle& draft, DockResetArea area)
{
    dropArtworkRead();
    DockPageState& dock = m_state.dock;
    dock.stagedPreset.reset();
    dock.beforePreset.reset();
    dock.comparingPreset = false;
    m_state.profiles.selectedProfile.reset();
    dock.appliedDockAppearance = applied.savedAppearance();
    dock.details = draft.details.value_or(DockThemeDetails());
    const DockDraft::Settings settings = DockDraft::reset(dock, draftSettings(), area, Glass::system);
    if (settings != draftSettings())
        setDraftSettings(settings);
    dock.applied.refreshAppliedDockLayout();
    if (m_services.startupState)
        m_state.startup = m_services.startupState();
    Q_EMIT stateChanged();
}

bool Varnokit::dockIconDraftChanged() const
{
    const DockThemeDetails applied = DockDraft::baseLook(m_state.dock).details.value_or(DockThemeDetails());
    return DockIconStyle::changed(applied, m_state.dock.details);
}

std::optional<QString> Varnokit::mergeDockIconStyle(const DockThemeDetails& from, DockThemeDetails& into) const
{
    return DockIconStyle::merge(from, into);
}

void Varnokit::refreshDockIconItems()
{
    DockIconsPageState& icons = m_state.dockIcons;
    icons.dockIconItems = DockIconItem::current();
    m_state.dock.applied.refreshAppliedDockLayout();
    icons.iconShapePreviewArtwork.reset();
    if (!icons.dockIconItems.isEmpty()) {
        if (const std::optional<QImage> image = icons.dockIconItems.first().image())
            icons.iconShapePreviewArtwork = DockIconItem::artwork(*image, QStringLiteral("Finder"));
    }
    Q_EMIT stateChanged();
}

void Varnokit::refreshAccessibility()
{
    if (!m_services.canReadDock)
        return;
    inBackground(this, m_services.canReadDock, [this](bool readable) {
        if (m_hoverPreviews)
            m_hoverPreviews->setHasAccessibility(readable);
    });
}

void Varnokit::accessibilityChanged(bool readable)
{
    if (!readable) {
        if (m_services.setTint)
            m_services.setTint(std::nullopt, std::nullopt);
        m_state.dock.hasAppliedTint = false;
        Q_EMIT stateChanged();
        return;
    }
    // Access came back: the tint it took away returns, as at start.
    const std::optional<DockStyle>& applied = m_state.dock.appliedDockAppearance;
    if (applied && applied->details && applied->details->useTint && !m_state.dock.hasAppliedTint)
        configureDockTint(applied);
}
