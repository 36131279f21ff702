/*
 * Finds the executable of an app bundle, starts it detached, and later tells whether it still runs
 * or asks it to quit. A process number can be reused, so where the executable is known a process
 * counts as the app only if its command line in /proc names that executable. Bundle paths come in
 * three kinds: the application's own bundle and the helpers inside it are real paths, while others
 * are looked up under MacRoot. openApplication ties these together and records the new process in
 * RunningApplications.
 */
#include "Workspace.h"

#include "AppBundle.h"
#include "BundleInfo.h"
#include "MacPath.h"
#include "MacRoot.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace {

bool samePath(const QString& candidate, const QString& executable)
{
    // A relative argument belongs to the other process's working directory and would be resolved
    // against this one's, so it can't be compared.
    if (!candidate.startsWith(QLatin1Char('/')))
        return false;
    if (QFileInfo(candidate).absoluteFilePath() == QFileInfo(executable).absoluteFilePath())
        return true;
    // Resolves symbolic links for paths that differ as text. The canonical path is empty for a
    // file that doesn't exist, and without the test two missing files would count as the same.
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
    // When the file can't be opened, signal 0 probes the process without disturbing it; EPERM
    // means it exists but belongs to someone else.
    if (!file.open(QIODevice::ReadOnly))
        return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
    const QByteArray stat = file.read(4096);
    // The name in parentheses may itself hold spaces and parentheses, so the state is found from
    // the last one. In "4321 (my) app) S 1" that is at index 13 and the state S at 15.
    const qsizetype end = stat.lastIndexOf(')');
    const char state = end >= 0 && end + 2 < stat.size() ? stat.at(end + 2) : '?';
    // A zombie (Z) or dead (X) process still has an entry but counts as gone. An unparsable line
    // gives '?', which counts as existing.
    return state != 'Z' && state != 'X';
}

// Has to hold before kill is called: 0 and negative numbers address process groups or every
// process that may be signalled. The upper bound also keeps the cast to pid_t lossless.
bool validPid(qint64 pid)
{
    return pid > 0 && pid <= 4194304;
}

bool isOwnBundle(const QString& bundlePath)
{
    return QDir::cleanPath(bundlePath) == QDir::cleanPath(AppBundle::bundlePath());
}

// The helper apps inside the application's own bundle (the widget apps) are real paths too, as that bundle is.
bool isInOwnBundle(const QString& bundlePath)
{
    // The added slash keeps a sibling such as "/x/App2" from matching "/x/App", and leaves out the
    // bundle itself.
    return QDir::cleanPath(bundlePath).startsWith(QDir::cleanPath(AppBundle::bundlePath()) + QLatin1Char('/'));
}

// The name comes from the bundle's own property list and is appended to Contents/MacOS; a slash or
// ".." would lead out of that folder.
bool plainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

FileError cannotOpen(const QString& bundlePath)
{
    return FileError::system(
        QStringLiteral("The application “%1” can’t be opened.").arg(MacPath::lastComponent(bundlePath)));
}

} // namespace

std::optional<QString> Workspace::executablePath(const QString& bundlePath)
{
    if (isOwnBundle(bundlePath))
        return AppBundle::executablePath();
    const bool helper = isInOwnBundle(bundlePath);
    const std::optional<BundleInfo> bundle =
        helper ? BundleInfo::openAtRealPath(bundlePath) : BundleInfo::open(bundlePath);
    if (!bundle)
        return std::nullopt;
    const std::optional<QString> name = bundle->string(QStringLiteral("CFBundleExecutable"));
    if (!name || !plainFileName(*name))
        return std::nullopt;
    if (helper)
        return QDir::cleanPath(bundlePath) + QStringLiteral("/Contents/MacOS/") + *name;
    return MacRoot::path(MacPath::standardized(bundlePath) + QStringLiteral("/Contents/MacOS/") + *name);
}

bool Workspace::hasTerminated(const Application& app)
{
    if (app.terminated || !validPid(app.processIdentifier))
        return true;
    // If the executable can't be determined, for example because the bundle can no longer be read,
    // the mere existence of the process decides.
    if (const std::optional<QString> executable = app.bundlePath ? executablePath(*app.bundlePath) : std::nullopt)
        return !runsExecutable(app.processIdentifier, *executable);
    return !processExists(app.processIdentifier);
}

bool Workspace::terminate(const Application& app)
{
    if (app.terminated || !validPid(app.processIdentifier) || !app.bundlePath)
        return false;
    // Stricter than hasTerminated: with no known executable nothing is signalled, as the number
    // might belong to another program by now. True means that SIGTERM was sent, not that the app
    // has exited.
    const std::optional<QString> executable = executablePath(*app.bundlePath);
    if (!executable || !runsExecutable(app.processIdentifier, *executable))
        return false;
    return ::kill(static_cast<pid_t>(app.processIdentifier), SIGTERM) == 0;
}

Result<Workspace::Application> Workspace::openApplication(const QString& bundlePath, const QStringList& arguments)
{
    const bool own = isOwnBundle(bundlePath);
    const bool helper = !own && isInOwnBundle(bundlePath);
    const QString path = own || helper ? QDir::cleanPath(bundlePath) : MacPath::standardized(bundlePath);
    const std::optional<QString> executable = executablePath(path);
    if (!executable)
        return cannotOpen(path);
    const QFileInfo file(*executable);
    if (!file.isFile() || !file.isExecutable())
        return cannotOpen(path);
    QProcess process;
    process.setProgram(*executable);
    process.setArguments(arguments);
    process.setWorkingDirectory(MacRoot::root());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || !validPid(pid))
        return cannotOpen(path);
    // The detached process may not have become the app yet; until it has, it cannot be told from another process
    // with its number, and a quit request finds nothing to end. So the open waits, briefly, until it has.
    QDeadlineTimer launched(2000);
    // Ends at the first of three events: the command line names the executable, the process is
    // gone, or two seconds have passed. The open goes on in each case.
    while (!runsExecutable(pid, *executable) && processExists(pid) && !launched.hasExpired())
        QThread::msleep(1);

    Application opened;
    if (own) {
        const QVariantMap info = AppBundle::infoDictionary();
        opened.bundleIdentifier = info.value(QStringLiteral("CFBundleIdentifier")).toString();
        opened.localizedName = info.value(QStringLiteral("CFBundleName")).toString();
    } else {
        const std::optional<BundleInfo> bundle = helper ? BundleInfo::openAtRealPath(path) : BundleInfo::open(path);
        opened.bundleIdentifier = bundle ? bundle->bundleIdentifier() : std::nullopt;
        opened.localizedName = bundle ? bundle->string(QStringLiteral("CFBundleName")) : std::nullopt;
    }
    // An own bundle without the key yields an empty string and not nullopt, hence both tests. The
    // fallback drops the last suffix: "Foo.1.app" becomes "Foo.1".
    if (!opened.localizedName || opened.localizedName->isEmpty())
        opened.localizedName = QFileInfo(MacPath::lastComponent(path)).completeBaseName();
    opened.bundlePath = path;
    opened.processIdentifier = pid;

    QList<Application> running = RunningApplications::listed();
    // Drops just the ended entries of this bundle. An instance that still runs stays listed beside
    // the new one, and other apps' entries aren't touched.
    running.removeIf([&](const Application& app) {
        return app.bundlePath && QDir::cleanPath(*app.bundlePath) == path && hasTerminated(app);
    });
    running.append(opened);
    RunningApplications::write(running);
    return opened;
}
