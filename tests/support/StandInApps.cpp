/*
 * Makes app bundles whose executables are shell scripts, opens them through Workspace and follows
 * them by the files they write. makeApp() has to come before open(), and starts() counts the lines
 * the script has appended to its log.
 */
#include "StandInApps.h"

#include "Bundles.h"
#include "Scripts.h"
#include "platform/MacRoot.h"
#include "platform/Workspace.h"

#include <csignal>

namespace StandInApps {

QString bundlePath(const QString& name)
{
    return QStringLiteral("/Applications/%1.app").arg(name);
}

QString identifier(const QString& name)
{
    return QStringLiteral("test.stand-in.") + name.toLower();
}

void makeApp(const QString& name, OnQuit onQuit)
{
    makeBundle(bundlePath(name), {{QStringLiteral("CFBundleIdentifier"), identifier(name)},
                                  {QStringLiteral("CFBundleExecutable"), name},
                                  {QStringLiteral("CFBundleName"), name}});
    QString trap = QStringLiteral("exit 0");
    // An empty trap action makes the shell ignore TERM, whereas having no trap would let TERM end
    // it.
    if (onQuit == OnQuit::Refuses)
        trap = QString();
    else if (onQuit == OnQuit::RemovesItself)
        trap = QStringLiteral("rm -f \"$0\"; exit 0");
    // The trap is set before the identifier is logged, so a test that waits for the log line can
    // send TERM knowing that the chosen reaction is in place.
    writeScript(MacRoot::path(bundlePath(name) + QStringLiteral("/Contents/MacOS/") + name),
                QStringLiteral("trap '%1' TERM\necho $$ >> '%2'\nwhile [ -e \"$0\" ]; do sleep 0.05; done\n")
                    .arg(trap, MacRoot::path(QStringLiteral("/started-") + name)));
}

int starts(const QString& name)
{
    // Each start appends one line; without a log the text is empty and the count is 0.
    return static_cast<int>(readText(MacRoot::path(QStringLiteral("/started-") + name)).count(QLatin1Char('\n')));
}

RunningApplications::Application open(const QString& name)
{
    const Result<RunningApplications::Application> opened = Workspace::openApplication(bundlePath(name));
    return opened ? *opened : RunningApplications::Application();
}

KillListedApps::~KillListedApps()
{
    for (const RunningApplications::Application& app : RunningApplications::list()) {
        // SIGKILL cannot be trapped, so it ends apps made with OnQuit::Refuses too. Ended apps are
        // passed over because their process identifier may have been given to another process.
        if (!Workspace::hasTerminated(app))
            ::kill(static_cast<pid_t>(app.processIdentifier), SIGKILL);
    }
}

} // namespace StandInApps
