/*
 * Switches sections, chooses the sheet shown at the start and refreshes the state when the editor
 * becomes active. A section change clears the selected profile and, unless an action is running,
 * the status text.
 */
#include "Varnokit.h"
#include "extras/DockHoverPreviews.h"

void Varnokit::selectSection(EditorSection section)
{
    // Compared before the write below, while the binding still holds the old section: coming from
    // elsewhere opens the windows pane, and choosing the open section again keeps its pane.
    if (section == EditorSection::systemAppearance && m_bindings.section() != section)
        m_state.systemAppearance.systemPane = SystemAppearancePane::windows;
    m_state.profiles.selectedProfile.reset();
    m_bindings.section.write(section);
    // An action's progress stays until its outcome replaces it.
    if (!busy())
        setStatus(QString(), m_state.succeeded);
    Q_EMIT stateChanged();
}

void Varnokit::followSection(EditorSection section)
{
    // Only the about section is handled, and the binding is not written here.
    if (section != EditorSection::about)
        return;
    m_state.profiles.selectedProfile.reset();
    if (!busy())
        setStatus(QString(), m_state.succeeded);
    Q_EMIT stateChanged();
}

void Varnokit::startSavingNewProfile()
{
    m_state.profiles.startSavingNew();
    Q_EMIT stateChanged();
}

bool Varnokit::monitorsDockPreviewAccessibility() const
{
    const bool tintApplied = m_state.dock.hasAppliedTint;
    switch (m_bindings.section()) {
    case EditorSection::permissions:
        return true;
    case EditorSection::icons:
    case EditorSection::widgets:
        // Icons and widgets count only a tint already applied, while the Dock section outside its
        // settings pane also counts one set in the draft.
        return tintApplied;
    case EditorSection::dock:
        if (m_state.dock.dockPane == DockPane::settings)
            return false;
        return m_state.dock.details.useTint || tintApplied;
    default:
        return false;
    }
}

void Varnokit::chooseFirstRunSheet()
{
    // A requirements sheet asked for meanwhile is the first sheet, and its dismissal marks the start seen.
    if (m_bindings.section() == EditorSection::about || m_state.showSetup)
        return;
    // The welcome sheet goes first; the reminder is considered only once the start has been seen,
    // and then needs native theme support, a locked feature and a reminder that is not hidden.
    if (!m_settings.hasSeenSetup()) {
        m_state.welcome.showWelcome = true;
        Q_EMIT stateChanged();
        return;
    }
    if (!m_settings.hideStartupReminder() && m_state.setup.supportsNativeThemes() && lockedFeatures())
        showRequirements();
}

void Varnokit::welcomeClosed()
{
    m_state.welcome.showWelcome = false;
    m_settings.setHasSeenSetup(true);
    Q_EMIT stateChanged();
}

void Varnokit::refreshOnActivation()
{
    if (m_hoverPreviews)
        m_hoverPreviews->refreshPermissions();
    m_state.dock.applied.refreshAppliedDockLayout();
    if (m_services.startupState)
        m_state.startup = m_services.startupState();
    // A snapshot on its way is as fresh as a new one would be.
    if (!m_state.checkingSetup)
        readSetupInBackground();
    refreshAppliedWindowRadius();
    Q_EMIT stateChanged();
}

void Varnokit::followAppliedLook()
{
    // Repeated calls with an unchanged look end here, so the tint is not configured again each
    // time.
    const std::optional<DockStyle>& applied = m_state.dock.appliedDockAppearance;
    if (applied == m_followedApplied)
        return;
    m_followedApplied = applied;
    if (m_state.dock.hasAppliedTint)
        configureDockTint(applied);
}
