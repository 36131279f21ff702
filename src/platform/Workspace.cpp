#include "Workspace.h"

#include "BundleInfo.h"
#include "MacPath.h"
#include "MacRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <csignal>

namespace {

bool samePath(const QString& candidate, const QString& executable)
{
    if (!candidate.startsWith(QLatin1Char('/')))
        return false;
    if (QFileInfo(candidate).absoluteFilePath() == QFileInfo(executable).absoluteFilePath())
        return true;
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(executable).canonicalFilePath();
}

// A program is started either directly (the executable is argument 0) or through the interpreter its "#!" line
// names (argument 1). A process that has exited has an empty command line, even before it is reaped.
bool runsExecutable(qint64 pid, const QString& executable)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = file.read(64 * 1024).split('\0');
    for (qsizetype i = 0; i < qMin<qsizetype>(2, arguments.size()); ++i) {
        if (samePath(QFile::decodeName(arguments[i]), executable))
            return true;
    }
    return false;
}

bool processExists(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    const QByteArray stat = file.read(4096);
    const qsizetype end = stat.lastIndexOf(')');
    const char state = end >= 0 && end + 2 < stat.size() ? stat.at(end + 2) : '?';
    return state != 'Z' && state != 'X';
}

bool validPid(qint64 pid)
{
    return pid > 0 && pid <= 4194304;
}

} // namespace

std::optional<QString> Workspace::executablePath(const QString& bundlePath)
{
    const std::optional<BundleInfo> bundle = BundleInfo::open(bundlePath);
    if (!bundle)
        return std::nullopt;
    const std::optional<QString> name = bundle->string(QStringLiteral("CFBundleExecutable"));
    if (!name || name->contains(QLatin1Char('/')) || *name == QStringLiteral(".") || *name == QStringLiteral(".."))
        return std::nullopt;
    return MacRoot::path(MacPath::standardized(bundlePath) + QStringLiteral("/Contents/MacOS/") + *name);
}

bool Workspace::hasTerminated(const Application& app)
{
    if (app.terminated || !validPid(app.processIdentifier))
        return true;
    if (const std::optional<QString> executable = app.bundlePath ? executablePath(*app.bundlePath) : std::nullopt)
        return !runsExecutable(app.processIdentifier, *executable);
    return !processExists(app.processIdentifier);
}

bool Workspace::terminate(const Application& app)
{
    if (app.terminated || !validPid(app.processIdentifier) || !app.bundlePath)
        return false;
    const std::optional<QString> executable = executablePath(*app.bundlePath);
    if (!executable || !runsExecutable(app.processIdentifier, *executable))
        return false;
    return ::kill(static_cast<pid_t>(app.processIdentifier), SIGTERM) == 0;
}

std::optional<Workspace::Application> Workspace::openApplication(const QString& bundlePath)
{
    const QString path = MacPath::standardized(bundlePath);
    const std::optional<QString> executable = executablePath(path);
    if (!executable)
        return std::nullopt;
    const QFileInfo file(*executable);
    if (!file.isFile() || !file.isExecutable())
        return std::nullopt;
    QProcess process;
    process.setProgram(*executable);
    process.setWorkingDirectory(MacRoot::root());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || !validPid(pid))
        return std::nullopt;

    const std::optional<BundleInfo> bundle = BundleInfo::open(path);
    Application opened;
    opened.bundleIdentifier = bundle ? bundle->bundleIdentifier() : std::nullopt;
    opened.bundlePath = path;
    opened.localizedName = bundle ? bundle->string(QStringLiteral("CFBundleName")) : std::nullopt;
    if (!opened.localizedName)
        opened.localizedName = QFileInfo(MacPath::lastComponent(path)).completeBaseName();
    opened.processIdentifier = pid;

    QList<Application> running = RunningApplications::list();
    running.removeIf([&](const Application& app) {
        return app.bundlePath && MacPath::standardized(*app.bundlePath) == path && hasTerminated(app);
    });
    running.append(opened);
    RunningApplications::write(running);
    return opened;
}
