/*
 * Resolves the running-indicator switch and derives each control's input state from it; the setter
 * writes both fields the getter can read, so they agree afterwards.
 */
#include "DockDetailsControls.h"

bool DockDetailsControls::runningIndicators(const DockPageState& page)
{
    return page.runningIndicators.value_or(page.behavior.indicators);
}

void DockDetailsControls::setRunningIndicators(DockPageState& page, bool on)
{
    page.behavior.indicators = on;
    page.runningIndicators = on;
}

DockDetailsControls::Enabled DockDetailsControls::enabled(const DockPageState& page, bool nativeBlocked)
{
    const bool native = !nativeBlocked;
    const bool shown = runningIndicators(page);
    Enabled enabled;
    enabled.runningIndicators = true;
    // The indicator rows need native theming and visible indicators; colour and size also need
    // their own custom flag.
    enabled.indicatorColorRow = native && shown;
    enabled.indicatorColor = enabled.indicatorColorRow && page.details.customIndicator;
    enabled.indicatorSizeToggle = native && shown;
    enabled.indicatorSize = enabled.indicatorSizeToggle && page.details.customIndicatorSize;
    enabled.separator = native;
    return enabled;
}
