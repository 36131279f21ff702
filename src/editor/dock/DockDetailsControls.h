#pragma once

#include "editor/state/DockPageState.h"

// What the "Indicators & Separator" card reads, writes and allows: the running-indicator switch over the draft's
// explicit choice or its behaviour, and which native-theme controls take input. Plain functions.
class DockDetailsControls
{
public:
    struct Enabled
    {
        bool runningIndicators = true;
        bool indicatorColorRow = false;
        bool indicatorColor = false;
        bool indicatorSizeToggle = false;
        bool indicatorSize = false;
        bool separator = false;

        bool operator==(const Enabled&) const = default;
    };

    // The draft's explicit choice when it has one, else its behaviour's indicator flag.
    static bool runningIndicators(const DockPageState& page);
    // Sets the behaviour's flag and then the explicit choice, so the draft carries a choice from now on.
    static void setRunningIndicators(DockPageState& page, bool on);
    static Enabled enabled(const DockPageState& page, bool nativeBlocked);
};
