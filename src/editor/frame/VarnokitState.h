#pragma once

#include "editor/state/DockIconsPageState.h"
#include "editor/state/DockPageState.h"
#include "editor/state/ProfilesState.h"
#include "editor/state/SystemAppearancePageState.h"
#include "editor/state/WelcomeSheetState.h"
#include "engine/DockStartup.h"
#include "engine/DockVantrelSetup.h"

#include <QString>
#include <optional>

// The editor's view state: everything its pages show and edit that is neither a stored setting nor a value the
// application owns, with the values a new editor starts from before its seeding. Each page keeps its own state;
// the frame's own fields follow them. Main thread only.
struct VarnokitState
{
    DockPageState dock{};
    DockIconsPageState dockIcons{};
    ProfilesState profiles{};
    SystemAppearancePageState systemAppearance{};
    WelcomeSheetState welcome{};

    DockStartup::State startup{};
    DockVantrelSetup setup{};
    // The readiness snapshot and developer access are still being read off the main thread: until they arrive,
    // setup and developerAccessAllowed hold their starting values and whatever needs them waits.
    bool checkingSetup = false;
    // The first-run task has run.
    bool checkedStartupReminder = false;
    bool showSetup = false;
    bool showResetEverything = false;
    bool developerAccessAllowed = false;
    // A pending password-free reapply choice: true allows, false asks again.
    std::optional<bool> confirmDeveloperAccess{};

    // The status line; busy is the runner's own (Varnokit::busy).
    QString status{};
    bool succeeded = true;
};
