#include "ProcessUsage.h"
#include "engine/StartupFixture.h"
#include "platform/UserDefaults.h"
#include "support/Looks.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <optional>

// The login agent while it polls: a stand-in Mac whose login record is of this boot session and names the running
// Dock, so every cycle only reads the running applications. After a settling time the agent's resident memory and
// its processor time (all its threads, in nanoseconds) are read over the measured time. Prints
// "agent-resident <MB>" and "agent-cpu <percent of a core>".
//     bench_agent [-settle <s>] [-seconds <s>] [-interval <s>]

using ProcessUsage::option;
using ProcessUsage::residentKilobytes;
using ProcessUsage::runNanoseconds;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DOCK_VANTREL_BIN"))
        qputenv("DOCK_VANTREL_BIN", DOCK_VANTREL_BIN_DIR);
    const QStringList arguments = QCoreApplication::arguments();
    const double settle = option(arguments, QStringLiteral("-settle"), 5);
    const double seconds = option(arguments, QStringLiteral("-seconds"), 60);
    const double interval = option(arguments, QStringLiteral("-interval"), 3);

    StartupFixture fixture;
    if (!UserDefaults::standard().set(QStringLiteral("dockVantrelAgentPollInterval"), interval).ok() ||
        !DockStartup::agent().registerService().ok())
        return 1;
    // The login-window app the agent opens is a script that ends at once.
    const QString loginApp = fixture.root().path(QStringLiteral("login-app"));
    writeScript(loginApp, QStringLiteral("exit 0\n"));
    qputenv("DOCK_VANTREL_EXECUTABLE", QFile::encodeName(loginApp));
    fixture.writeRecord({Looks::native(20), QStringLiteral("BOOT-1"), fixture.dockPid(), std::nullopt});

    QProcess agent;
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start(binDirectory() + QStringLiteral("/dock-vantrel"), {DockStartup::argument});
    if (!agent.waitForStarted())
        return 1;
    const qint64 pid = agent.processId();
    QThread::msleep(static_cast<unsigned long>(settle * 1000));
    const std::optional<qint64> before = runNanoseconds(pid);
    QThread::msleep(static_cast<unsigned long>(seconds * 1000));
    const std::optional<qint64> after = runNanoseconds(pid);
    const qint64 resident = residentKilobytes(pid);
    const bool running = !agent.waitForFinished(1);
    agent.kill();
    agent.waitForFinished(5000);
    if (!before || !after || !running) {
        std::fprintf(stderr, "the agent ended before the measurement did\n");
        return 1;
    }
    std::printf("agent-resident %.1f\n", static_cast<double>(resident) / 1024.0);
    std::printf("agent-cpu %.4f\n", static_cast<double>(*after - *before) / (seconds * 1e9) * 100.0);
    return 0;
}
