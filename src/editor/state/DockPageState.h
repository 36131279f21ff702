#pragma once

#include "AppliedDockSettings.h"
#include "DockPane.h"
#include "model/DockIconItem.h"
#include "model/DockLayout.h"
#include "model/DockPreset.h"
#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"

#include <QList>
#include <QString>
#include <optional>

// What the Dock page shows and edits: the draft look and layout beside the look and settings applied now, the
// staged preset and the spacers queued for the next Apply. Main thread only.
struct DockPageState
{
    DockLayout layout = DockLayout::defaults();
    bool includeLayout = false;
    bool includeBehavior = false;
    DockBehavior behavior = DockBehavior::defaults();
    DockPane dockPane = DockPane::appearance;
    std::optional<bool> runningIndicators{};
    DockThemeDetails details{};
    std::optional<DockStyle> previousBackground{};
    std::optional<DockStyle> appliedDockAppearance{};
    bool hasAppliedTint = false;
    // appliedDockLayout, appliedBehavior and appliedDockIndicators.
    AppliedDockSettings applied{};
    // The sample shows the applied look rather than the draft.
    bool showAppliedComparison = false;
    QList<DockSpacer> pendingSpacers{};
    bool removeSpacers = false;

    std::optional<DockStyle> stagedPreset{};
    std::optional<QString> stagedPresetName{};
    std::optional<DockStyle> beforePreset{};
    bool comparingPreset = false;
    bool showAdvancedDock = false;
    std::optional<DockPreset> samplePreset{};

    bool operator==(const DockPageState&) const = default;
};
