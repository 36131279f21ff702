#include "Varnokit.h"

#include "FeatureGates.h"
#include "engine/WindowCorners.h"
#include "model/FinderCorners.h"
#include "model/ProfileLibrary.h"
#include "platform/Background.h"

#include <QPointer>
#include <optional>

Varnokit::Varnokit(UpdateCheckState* updateCheck, std::function<void()> checkForUpdates, Bindings bindings,
                   DockWidgets* dockWidgets, DockHoverPreviews* hoverPreviews, VarnokitServices services,
                   QObject* parent)
    : QObject(parent), m_updateCheck(updateCheck), m_checkForUpdates(std::move(checkForUpdates)),
      m_bindings(std::move(bindings)), m_dockWidgets(dockWidgets), m_hoverPreviews(hoverPreviews),
      m_services(std::move(services))
{
    seed();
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

    const std::optional<double> sidebar = FinderCorners::sidebarRadius();
    m_state.systemAppearance.customSidebar = sidebar.has_value();
    m_state.systemAppearance.sidebarRadius = sidebar.value_or(12);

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
    // The work has its own copies of the services: it may still run when the editor is gone.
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
            if (readiness.setup && read == m_setupReads)
                m_state.setup = *readiness.setup;
            if (readiness.developerAccessAllowed)
                m_state.developerAccessAllowed = *readiness.developerAccessAllowed;
            m_state.checkingSetup = false;
            Q_EMIT setupArrived();
            Q_EMIT stateChanged();
        });
}

void Varnokit::perform(const QString& progress, const QList<RunningApplications::Application>& relaunchApps,
                       Action action, std::function<void()> onSuccess)
{
    ++m_running;
    m_state.status = progress;
    if (m_running == 1)
        Q_EMIT busyChanged(true);
    Q_EMIT statusChanged();

    // When the editor goes first, the outcome of its action is written nowhere.
    inBackground(
        this, [work = std::move(action)] { return work ? work() : ActionResult{}; },
        [this, relaunchApps, onSuccess = std::move(onSuccess)](const ActionResult& result) {
            finishAction(result, relaunchApps, onSuccess);
        });
}

void Varnokit::finishAction(const ActionResult& result, const QList<RunningApplications::Application>& relaunchApps,
                            const std::function<void()>& onSuccess)
{
    if (!result.success || relaunchApps.isEmpty() || !m_services.relaunch) {
        endAction(result, result.message, onSuccess);
        return;
    }
    m_state.succeeded = true;
    m_state.status = result.message + relaunchProgress;
    Q_EMIT statusChanged();
    QPointer<Varnokit> self(this);
    m_services.relaunch(relaunchApps, [self, result, onSuccess](const QString& summary) {
        if (self)
            self->endAction(result, result.message + QLatin1Char(' ') + summary, onSuccess);
    });
}

void Varnokit::endAction(const ActionResult& result, const QString& status, const std::function<void()>& onSuccess)
{
    m_state.succeeded = result.success;
    m_state.status = status;
    --m_running;
    Q_EMIT statusChanged();
    if (m_running == 0)
        Q_EMIT busyChanged(false);
    if (result.success && onSuccess)
        onSuccess();
}

void Varnokit::reapplySavedLook()
{
    perform(reapplyProgress, {}, m_services.reapplySaved, [this] {
        if (m_services.startupState)
            m_state.startup = m_services.startupState();
        m_state.dock.applied.refreshAppliedDockLayout();
        Q_EMIT stateChanged();
    });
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
    if (m_services.readSetup) {
        ++m_setupReads;
        m_state.setup = m_services.readSetup();
    }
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
