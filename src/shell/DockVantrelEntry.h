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

    // The entry of the program's library (ProgramLibrary) that runs every mode but the login agent's, of type
    // ApplicationMain: the agent polls with Qt Core alone.
    using ApplicationMain = int(int argc, char** argv, Mode mode, const Preparation& prepare);
    static constexpr const char* applicationMainEntry = "dockVantrelApplicationMain";

    static Mode mode(const QStringList& arguments);
    static int main(int argc, char** argv, const Preparation& prepare = {});
    // The probe, editor or login-window mode; what the library's entry calls.
    static int runInLibrary(int argc, char** argv, Mode chosen, const Preparation& prepare);

private:
    // The editor or login-window mode, with its main window, until the application quits.
    static int runApplication(int argc, char** argv, const Preparation& prepare);
};
