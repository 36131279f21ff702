#include "ChildProcess.h"

#include "Numbers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QString launchErrorText(int error, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case ENOENT:
        return QStringLiteral("The file “%1” doesn’t exist.").arg(name);
    case EACCES:
    case EPERM:
        return QStringLiteral("You don’t have permission to run “%1”.").arg(name);
    case ENOEXEC:
        return QStringLiteral("The file “%1” isn’t a program that can be run.").arg(name);
    default:
        return QStringLiteral("“%1” couldn’t be started: %2.").arg(name, QString::fromLocal8Bit(std::strerror(error)));
    }
}

int decodeStatus(int status, bool& signaled)
{
    if (WIFEXITED(status)) {
        signaled = false;
        return WEXITSTATUS(status);
    }
    signaled = WIFSIGNALED(status);
    return signaled ? 128 + WTERMSIG(status) : -1;
}

// Waits for the child until the deadline; returns false when it is still running.
bool waitUntil(pid_t pid, const QElapsedTimer& clock, qint64 limitMs, int& status)
{
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return true;
        if (clock.elapsed() >= limitMs)
            return false;
        ::usleep(2000);
    }
}

} // namespace

ChildProcess::Outcome ChildProcess::run(const QString& path, const QStringList& arguments, const Options& options)
{
    Outcome outcome;
    const QByteArray program = QFile::encodeName(path);

    std::vector<QByteArray> argumentBytes;
    argumentBytes.push_back(program);
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : argumentBytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> environmentBytes;
    std::vector<char*> envp;
    char** environment = environ;
    if (!options.extraEnvironment.isEmpty()) {
        QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
        merged.insert(options.extraEnvironment);
        for (const QString& entry : merged.toStringList())
            environmentBytes.push_back(entry.toLocal8Bit());
        for (QByteArray& bytes : environmentBytes)
            envp.push_back(bytes.data());
        envp.push_back(nullptr);
        environment = envp.data();
    }

    int pipeFds[2] = {-1, -1};
    const bool collect = options.output != Output::Discard;
    if (collect && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        outcome.launchError = launchErrorText(errno, path);
        return outcome;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (collect) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        if (options.output == Output::Combined)
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        else
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    QByteArray directory;
    if (options.workingDirectory) {
        directory = QFile::encodeName(*options.workingDirectory);
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int spawnError = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (collect)
        ::close(pipeFds[1]);
    if (spawnError != 0) {
        if (collect)
            ::close(pipeFds[0]);
        outcome.launchError = launchErrorText(spawnError, path);
        return outcome;
    }
    outcome.started = true;

    QElapsedTimer clock;
    clock.start();
    // A limit too large to count in milliseconds means no practical limit, not none at all.
    const qint64 limitMs =
        Numbers::clampedInteger(options.timeLimitSeconds * 1000.0, 0, std::numeric_limits<qint64>::max() / 2);
    bool timedOut = false;

    if (collect) {
        char buffer[65536];
        while (true) {
            const qint64 left = limitMs - clock.elapsed();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            pollfd fd{pipeFds[0], POLLIN, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(std::min<qint64>(left, 1000)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                continue;
            const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            outcome.output.append(buffer, static_cast<qsizetype>(got));
        }
        ::close(pipeFds[0]);
    }

    int status = 0;
    if (!timedOut && !waitUntil(pid, clock, limitMs, status))
        timedOut = true;
    if (timedOut) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.timedOut = true;
    }
    outcome.exitStatus = decodeStatus(status, outcome.signaled);
    return outcome;
}
