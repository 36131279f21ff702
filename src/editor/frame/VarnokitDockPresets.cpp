/*
 * Loads presets into the draft for preview and lets the user compare or go back. The style from
 * before the first preview is kept in beforePreset, and the loaded style in stagedPreset, against
 * which followStagedPreset detects later edits.
 */
#include "Varnokit.h"
#include "editor/state/DockPresetStaging.h"

void Varnokit::previewPreset(DockPreset preset)
{
    const bool blocked = nativeBlocked();
    const DockStyle draft = currentStyle();
    const std::optional<DockStyle> look = DockPresetStaging::lookToLoad(preset, draft, blocked);
    if (!look) {
        // The window opens the requirements sheet.
        showRequirements();
        Q_EMIT stateChanged();
        return;
    }
    DockPageState& dock = m_state.dock;
    dock.showAppliedComparison = false;
    m_state.profiles.selectedProfile.reset();
    // Previewing preset B and then C from draft A keeps A here, so discarding returns to A and not
    // to B.
    const DockStyle before = dock.beforePreset.value_or(draft);
    loadAppearance(*look);
    dock.beforePreset = before;
    dock.comparingPreset = false;
    // Read back after loading, so it equals the current style until an edit makes
    // followStagedPreset end the preview.
    dock.stagedPreset = currentStyle();
    dock.stagedPresetName = DockPresets::rawValue(preset);
    Q_EMIT stateChanged();
    setStatus(DockPresetStaging::stagedStatus(preset, blocked), true);
}

std::optional<DockPreset> Varnokit::matchingDockPreset() const
{
    return DockPresetStaging::matching(currentStyle(), m_state.dock.stagedPreset, m_state.dock.stagedPresetName,
                                       nativeBlocked());
}

void Varnokit::discardPresetPreview()
{
    const std::optional<DockStyle> before = m_state.dock.beforePreset;
    if (!before)
        return;
    loadAppearance(*before);
    m_state.dock.beforePreset.reset();
    m_state.dock.comparingPreset = false;
    Q_EMIT stateChanged();
    setStatus(QString(), m_state.succeeded);
}

void Varnokit::toggleComparingPreset()
{
    m_state.dock.comparingPreset = !m_state.dock.comparingPreset;
    Q_EMIT stateChanged();
}

void Varnokit::followStagedPreset()
{
    DockPageState& dock = m_state.dock;
    if (!dock.stagedPreset || *dock.stagedPreset == currentStyle())
        return;
    dock.stagedPreset.reset();
    dock.beforePreset.reset();
    dock.comparingPreset = false;
    Q_EMIT stateChanged();
    // While an action is running, its progress text stays in the status line.
    if (!busy())
        setStatus(QString(), m_state.succeeded);
}
