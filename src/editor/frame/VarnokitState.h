#pragma once

#include "EditorPanes.h"
#include "WindowCornerChoice.h"
#include "editor/dock/AppliedDockSettings.h"
#include "editor/dock/DockPane.h"
#include "engine/DockStartup.h"
#include "engine/DockVantrelSetup.h"
#include "model/DockArtwork.h"
#include "model/DockIconItem.h"
#include "model/DockLayout.h"
#include "model/DockPreset.h"
#include "model/DockProfile.h"
#include "model/DockStyle.h"
#include "model/DockThemeDetails.h"
#include "model/IconTheme.h"
#include "preview/WindowAppearancePreview.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// The editor's view state: everything its pages show and edit that is neither a stored setting nor a value the
// application owns, with the values a new editor starts from before its seeding. Main thread only.
struct VarnokitState
{
    DockStartup::State startup{};
    DockVantrelSetup setup{};
    bool checkedStartupReminder = false;
    bool showWelcome = false;
    int welcomePage = 0;
    DockPreset welcomeStyle = DockPreset::apple;
    bool showSetup = false;
    bool showResetEverything = false;
    bool developerAccessAllowed = false;
    std::optional<bool> confirmDeveloperAccess{};

    SystemAppearancePane systemPane = SystemAppearancePane::windows;
    bool confirmReopenAll = false;
    WindowCornerChoice windowCornerChoice = WindowCornerChoice::systemDefault;
    double windowRadius = 26;
    bool customSidebar = false;
    double sidebarRadius = 12;
    QList<DockProfile> profiles{};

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
    QList<DockIconItem> dockIconItems{};
    std::optional<DockArtwork> iconShapePreviewArtwork{};
    // appliedDockLayout, appliedBehavior and appliedDockIndicators.
    AppliedDockSettings applied{};

    DockIconsPane dockIconsPane = DockIconsPane::all;
    std::optional<QString> selectedDockIconID{};
    std::optional<DockIconItem> additionalDockIcon{};
    QString dockIconSearch{};
    bool showAppliedComparison = false;
    QList<DockSpacer> pendingSpacers{};
    bool removeSpacers = false;
    std::optional<QUuid> selectedProfile{};
    bool showSaveProfile = false;
    bool showProfileBrowser = false;
    WindowAppearancePreview::FinderFocus finderFocus = WindowAppearancePreview::FinderFocus::sidebar;
    std::optional<double> appliedWindowRadius{};
    bool showDeleteProfile = false;
    std::optional<QUuid> renamingProfile{};
    bool showDockIconTheme = false;
    IconTheme dockIconThemeDraft{};
    QString profileName{};

    // The status line; busy is the runner's own (Varnokit::busy).
    QString status{};
    bool succeeded = true;

    std::optional<DockStyle> stagedPreset{};
    std::optional<QString> stagedPresetName{};
    std::optional<DockStyle> beforePreset{};
    bool comparingPreset = false;
    bool showAdvancedDock = false;
    std::optional<DockPreset> samplePreset{};
};
