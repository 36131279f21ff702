#pragma once

// The GUI application, in editor or login-window mode.
class DockVantrelApp
{
public:
    // Runs the application until it quits and returns its exit status.
    static int run(int argc, char** argv);
};
