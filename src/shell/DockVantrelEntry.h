#pragma once

#include <QStringList>

// The process entry: picks one of the four roles from the argument vector (executable path first).
class DockVantrelEntry
{
public:
    enum class Mode
    {
        AccessibilityProbe,
        LoginAgent,
        Editor,
        LoginWindow,
    };

    static Mode mode(const QStringList& arguments);
    static int main(int argc, char** argv);

private:
    // The editor or login-window mode, with its main window, until the application quits.
    static int runApplication(int argc, char** argv);
};
