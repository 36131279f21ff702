/*
 * Re-reads layout and behaviour, then takes the indicator flag from that behaviour.
 */
#include "AppliedDockSettings.h"

void AppliedDockSettings::refreshAppliedDockLayout()
{
    appliedDockLayout = DockLayout::current();
    appliedBehavior = DockBehavior::current();
    appliedDockIndicators = appliedBehavior.indicators;
}
