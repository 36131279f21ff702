#pragma once

#include "model/DockThemeDetails.h"

// What the controls of the Dock page's "Background" card read, write and allow for one draft: the computed
// "Show glass" switch and which controls are enabled. Native-theme controls are disabled while native theming is
// blocked; the tint's stay usable, since the application draws the tint itself. Plain functions.
class DockBackgroundControls
{
public:
    // Whether each control takes input, with the native-theme gate already applied.
    struct Enabled
    {
        bool glassSection = false;
        bool tint = true;
        bool tintColor = false;
        bool tintOpacity = false;
        bool advanced = false;
        bool glassOpacity = false;
        bool imageSection = false;
        bool imageOpacity = false;
        bool customRadius = false;
        bool radius = false;
        bool borderWidth = false;
        bool borderColor = false;

        bool operator==(const Enabled&) const = default;
    };

    // Off while the glass is hidden, else on exactly when the glass opacity is above 0.
    static bool showsGlass(const DockThemeDetails& details);
    // On clears hideGlass and turns an opacity of exactly 0 into 100; off hides the glass and keeps its opacity.
    static void setShowsGlass(DockThemeDetails& details, bool on);
    static Enabled enabled(const DockThemeDetails& details, bool customDockRadius, bool nativeBlocked);
};
