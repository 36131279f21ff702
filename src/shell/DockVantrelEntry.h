#pragma once

#include <QStringList>
#include <functional>

class DockVantrelApp;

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

    // Done to the application just before it launches; the shipped program does nothing.
    using Preparation = std::function<void(DockVantrelApp& app)>;

    static Mode mode(const QStringList& arguments);
    static int main(int argc, char** argv, const Preparation& prepare = {});

private:
    // The editor or login-window mode, with its main window, until the application quits.
    static int runApplication(int argc, char** argv, const Preparation& prepare);
};
