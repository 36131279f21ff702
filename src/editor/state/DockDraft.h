#pragma once

#include "DockPageState.h"
#include "DockResetArea.h"
#include "model/DockStyle.h"
#include "model/Glass.h"

// The Dock page's draft as one look, and its comparison with the look applied now. The radius and glass of the
// draft are stored settings (Settings); everything else is the page's state. Plain functions, main thread.
class DockDraft
{
public:
    // The stored-setting part of the draft: "customDockRadius", "dockRadius" and "dockGlass".
    struct Settings
    {
        bool customDockRadius = false;
        double dockRadius = 19;
        Glass glass = Glass::system;

        bool operator==(const Settings&) const = default;
    };

    static DockStyle currentStyle(const DockPageState& page, const Settings& settings);
    // The applied look, or the plain look while nothing has been applied.
    static DockStyle baseLook(const DockPageState& page);
    // The look with its native parts removed and its tint kept.
    static DockStyle blockedForm(const DockStyle& style) { return style.withoutNativeTheme(); }

    // Default details stand for none: the draft always has details, a look applied or saved may have none.
    static DockStyle withoutDefaultDetails(DockStyle style);

    // The draft changes the Dock's layout, behaviour, running indicators or spacers.
    static bool hasStandardDockEdits(const DockPageState& page);
    // Outside the Dock Icons page: something to apply or revert.
    static bool hasDockDraft(const DockPageState& page, const Settings& settings, bool nativeBlocked);

    // Puts the look's radius (clamped into 0…48), glass and details (defaults when none) into the draft and
    // ends a staged preset; the layout, behaviour and indicators stay. Returns the new settings.
    static Settings loadAppearance(DockPageState& page, const Settings& settings, const DockStyle& style);
    // The Dock page's Revert: the base look and the applied settings, nothing staged or queued.
    static Settings revert(DockPageState& page, const Settings& settings);
    // The draft's part of a reset area back to Apple's: for the settings the layout and behaviour the Dock has now,
    // nothing queued; for the appearance the running indicators the Dock has, no background to bring back, and the
    // returned settings the default radius with glass. Other areas leave the draft.
    static Settings reset(DockPageState& page, const Settings& settings, DockResetArea area, Glass glass);

    // The look the "Applied" sample draws.
    static DockStyle appliedPreviewStyle(const DockPageState& page, bool nativeBlocked);
};
