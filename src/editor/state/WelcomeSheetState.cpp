#include "WelcomeSheetState.h"

#include "model/AppSettings.h"

QString WelcomeSheetState::title(int page)
{
    switch (page) {
    case 0:
        return QStringLiteral("Welcome to Dock Vantrel");
    case 1:
        return QStringLiteral("Choose a starting look");
    default:
        return QStringLiteral("Optional permissions");
    }
}

QList<DockPreset> WelcomeSheetState::offeredStyles(bool nativeAvailable)
{
    QList<DockPreset> offered;
    for (DockPreset preset : DockPresets::allCases()) {
        if (DockPresets::applicableAppearance(preset, AppSettings::glass(), nativeAvailable))
            offered.append(preset);
    }
    return offered;
}

DockPreset WelcomeSheetState::chosenStyle(bool nativeAvailable) const
{
    return offeredStyles(nativeAvailable).contains(welcomeStyle) ? welcomeStyle : DockPreset::apple;
}
