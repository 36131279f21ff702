#pragma once

#include "model/DockPreset.h"

// The welcome sheet: whether it is shown, its page and the look chosen on it. Main thread only.
struct WelcomeSheetState
{
    bool showWelcome = false;
    int welcomePage = 0;
    DockPreset welcomeStyle = DockPreset::apple;
};
