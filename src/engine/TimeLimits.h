#pragma once

// How long the application waits for the children it starts, in seconds, from its settings: at most an hour.
class TimeLimits
{
public:
    TimeLimits() = delete;

    // The appearance helper: the setting "dockVantrelHelperTimeLimit", 120 by default.
    static double helper();
    // Any other tool: the setting "dockVantrelToolTimeLimit", 30 by default.
    static double tool();
};
