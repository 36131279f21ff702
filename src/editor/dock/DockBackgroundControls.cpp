/*
 * Holds the rules for when the Dock's glass counts as shown and which background controls are
 * enabled, worked out from the theme details and two flags.
 */
#include "DockBackgroundControls.h"

bool DockBackgroundControls::showsGlass(const DockThemeDetails& details)
{
    if (details.hideGlass.value_or(false))
        return false;
    return details.opacity > 0;
}

void DockBackgroundControls::setShowsGlass(DockThemeDetails& details, bool on)
{
    if (!on) {
        details.hideGlass = true;
        return;
    }
    details.hideGlass.reset();
    // Switching off leaves the opacity alone, so 40 comes back as 40. A 0 becomes 100, as
    // showsGlass() would otherwise stay false.
    if (details.opacity == 0)
        details.opacity = 100;
}

DockBackgroundControls::Enabled DockBackgroundControls::enabled(const DockThemeDetails& details, bool customDockRadius,
                                                                bool nativeBlocked)
{
    // With nativeBlocked only the three tint flags can be true.
    const bool native = !nativeBlocked;
    Enabled enabled;
    enabled.glassSection = native;
    enabled.tint = true;
    enabled.tintColor = details.useTint;
    enabled.tintOpacity = details.useTint;
    enabled.advanced = native;
    // Ignores the opacity, so the slider can still be raised from 0.
    enabled.glassOpacity = native && !details.hideGlass.value_or(false);
    enabled.imageSection = native;
    enabled.imageOpacity = native && details.artwork.has_value();
    enabled.customRadius = native;
    enabled.radius = native && customDockRadius;
    enabled.borderWidth = native;
    enabled.borderColor = native && details.borderWidth != 0;
    return enabled;
}
