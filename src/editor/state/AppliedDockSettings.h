#pragma once

#include "model/DockLayout.h"

// The Dock's standard settings as its preferences hold them now, beside the editor's draft: what the Dock page
// compares its layout, behaviour and running-indicator drafts with. Main thread only.
struct AppliedDockSettings
{
    // Its behavior stays absent: the behaviour is kept in appliedBehavior.
    DockLayout appliedDockLayout = DockLayout::defaults();
    DockBehavior appliedBehavior = DockBehavior::defaults();
    bool appliedDockIndicators = true;

    // Re-reads the three from com.apple.dock; missing or invalid values give the readers' defaults and clamps.
    void refreshAppliedDockLayout();

    bool operator==(const AppliedDockSettings&) const = default;
};
