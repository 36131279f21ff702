#pragma once

#include "model/DockPreset.h"

#include <QList>
#include <QString>

// The welcome sheet: whether it is shown, its page and the look chosen on it, with the rules of what it offers.
// Main thread only.
struct WelcomeSheetState
{
    static constexpr int lastPage = 2;

    bool showWelcome = false;
    int welcomePage = 0;
    DockPreset welcomeStyle = DockPreset::apple;

    static QString title(int page);
    // The built-in looks in their order that this Mac can apply: all of them with native theming, else only those
    // that keep a meaning without it.
    static QList<DockPreset> offeredStyles(bool nativeAvailable);
    // The chosen look while it is offered, else Apple's.
    DockPreset chosenStyle(bool nativeAvailable) const;
};
