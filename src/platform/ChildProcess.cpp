#include "ChildProcess.h"

#include "Numbers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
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

// Messages from the keeper to the program, each one write of two integers.
enum class Report : int
{
    Started,
    LaunchFailed, // value: the errno of the failed start
    Exited,       // value: the wait status
};

struct Message
{
    Report report = Report::Started;
    int value = 0;
};

// What the keeper needs, prepared before the fork: after it only async-signal-safe calls are made.
struct KeeperPlan
{
    const char* program = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const char* directory = nullptr;
    ChildProcess::Output output = ChildProcess::Output::Combined;
    int outputFd = -1;
    int controlFd = -1;
    int reportFd = -1;
};

// The keeper's own descriptors once it has laid them out.
constexpr int keeperControl = 3;
constexpr int keeperReport = 4;

void report(Report kind, int value)
{
    const Message message{kind, value};
    while (::write(keeperReport, &message, sizeof message) < 0 && errno == EINTR) {
    }
}

bool readMessage(int fd, Message& message)
{
    while (true) {
        const ssize_t got = ::read(fd, &message, sizeof message);
        if (got < 0 && errno == EINTR)
            continue;
        return got == static_cast<ssize_t>(sizeof message);
    }
}

void closeFrom(int first)
{
    if (::syscall(SYS_close_range, static_cast<unsigned>(first), ~0U, 0) == 0)
        return;
    for (int fd = first; fd < 65536; ++fd)
        ::close(fd);
}

// Sends SIGKILL to every process whose parent is the keeper; the kernel keeps their identifiers for the keeper
// until it reaps them, so none of them can be another process by now.
void killChildren()
{
    const pid_t self = ::getpid();
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return;
    alignas(8) char entries[8192];
    while (true) {
        const ssize_t got = ::getdents64(proc, entries, sizeof entries);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            // Process folders have decimal names; identifiers have at most 10 digits.
            char path[64];
            std::size_t length = 0;
            long pid = 0;
            bool digits = entry->d_name[0] != '\0';
            for (const char* c = entry->d_name; *c && digits; ++c) {
                digits = *c >= '0' && *c <= '9' && length < 10;
                path[length++] = *c;
                pid = pid * 10 + (*c - '0');
            }
            if (!digits || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
                continue;
            std::memcpy(path + length, "/stat", 6);
            const int statFd = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
            if (statFd < 0)
                continue;
            char line[512];
            const ssize_t size = ::read(statFd, line, sizeof line);
            ::close(statFd);
            if (size <= 0)
                continue;
            // "pid (name) state ppid …"; the name may hold anything, so the last ')' ends it.
            ssize_t nameEnd = size - 1;
            while (nameEnd >= 0 && line[nameEnd] != ')')
                --nameEnd;
            ssize_t field = nameEnd + 4;
            if (nameEnd < 0 || field >= size)
                continue;
            long parent = 0;
            for (int count = 0; field < size && line[field] >= '0' && line[field] <= '9' && count < 10; ++count)
                parent = parent * 10 + (line[field++] - '0');
            if (parent == self)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    ::close(proc);
}

// Ends and reaps every process left under the keeper: the keeper is their subreaper, so whatever the run left
// behind, in its process group or in a session of its own, is the keeper's child once its own parent is gone.
void endDescendants()
{
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done > 0 || (done < 0 && errno == EINTR))
            continue;
        if (done < 0)
            return;
        killChildren();
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}

[[noreturn]] void startTool(const KeeperPlan& plan, int errorFd)
{
    ::setpgid(0, 0);
    if (plan.directory && ::chdir(plan.directory) != 0) {
        const int error = errno;
        while (::write(errorFd, &error, sizeof error) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int number : {SIGPIPE, SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(plan.program, plan.argv, plan.envp);
    const int error = errno;
    while (::write(errorFd, &error, sizeof error) < 0 && errno == EINTR) {
    }
    ::_exit(127);
}

// The process between the program and the tool. It is the subreaper of everything the tool starts, so when the
// program closes the control pipe (the run is over, timed out, or the program is gone) it ends the tool's group,
// then every descendant that is left, and reaps them all.
[[noreturn]] void keep(const KeeperPlan& plan)
{
    // Descriptors at fixed places; every other one (other runs' pipes among them) is closed.
    const int nullFd = ::fcntl(::open("/dev/null", O_RDWR), F_DUPFD, 10);
    const int output = plan.outputFd >= 0 ? ::fcntl(plan.outputFd, F_DUPFD, 10) : nullFd;
    const int control = ::fcntl(plan.controlFd, F_DUPFD, 10);
    const int reportTo = ::fcntl(plan.reportFd, F_DUPFD, 10);
    if (nullFd < 0 || output < 0 || control < 0 || reportTo < 0)
        ::_exit(127);
    ::dup2(nullFd, 0);
    ::dup2(output, 1);
    ::dup2(plan.output == ChildProcess::Output::Combined ? output : nullFd, 2);
    ::dup2(control, keeperControl);
    ::dup2(reportTo, keeperReport);
    ::fcntl(keeperControl, F_SETFD, FD_CLOEXEC);
    ::fcntl(keeperReport, F_SETFD, FD_CLOEXEC);
    closeFrom(keeperReport + 1);

    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int number : {SIGPIPE, SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &ignore, nullptr);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        report(Report::LaunchFailed, errno);
        ::_exit(0);
    }
    const pid_t tool = ::fork();
    if (tool == 0)
        startTool(plan, errorPipe[1]);
    const int forkError = errno;
    ::close(errorPipe[1]);
    // The output pipe stays open only in the tool and what it starts.
    ::dup2(0, 1);
    ::dup2(0, 2);
    if (tool < 0) {
        report(Report::LaunchFailed, forkError);
        ::_exit(0);
    }
    ::setpgid(tool, tool);
    int launchError = 0;
    ssize_t got = 0;
    while ((got = ::read(errorPipe[0], &launchError, sizeof launchError)) < 0 && errno == EINTR) {
    }
    ::close(errorPipe[0]);
    if (got == static_cast<ssize_t>(sizeof launchError)) {
        while (::waitpid(tool, nullptr, 0) < 0 && errno == EINTR) {
        }
        report(Report::LaunchFailed, launchError);
        ::_exit(0);
    }
    report(Report::Started, 0);

    const int exitFd = static_cast<int>(::syscall(SYS_pidfd_open, tool, 0));
    bool reaped = false;
    bool over = false;
    int status = 0;
    while (!over) {
        if (!reaped) {
            const pid_t done = ::waitpid(tool, &status, WNOHANG);
            if (done == tool || (done < 0 && errno != EINTR)) {
                reaped = true;
                report(Report::Exited, status);
            }
        }
        pollfd watched[2] = {{keeperControl, POLLIN, 0}, {reaped ? -1 : exitFd, POLLIN, 0}};
        // Without a pidfd the tool's end is looked for every few milliseconds.
        const int pause = reaped || exitFd >= 0 ? -1 : 5;
        if (::poll(watched, 2, pause) > 0 && watched[0].revents != 0) {
            char byte = 0;
            const ssize_t heard = ::read(keeperControl, &byte, 1);
            over = heard == 0 || (heard < 0 && errno != EINTR && errno != EAGAIN);
        }
    }
    if (!reaped) {
        ::kill(-tool, SIGKILL);
        ::kill(tool, SIGKILL);
        while (::waitpid(tool, &status, 0) < 0 && errno == EINTR) {
        }
        report(Report::Exited, status);
    }
    endDescendants();
    ::_exit(0);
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

    QByteArray directory;
    if (options.workingDirectory)
        directory = QFile::encodeName(*options.workingDirectory);

    const bool collect = options.output != Output::Discard;
    int outputPipe[2] = {-1, -1};
    int controlPipe[2] = {-1, -1};
    int reportPipe[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int* pipe : {outputPipe, controlPipe, reportPipe}) {
            for (int i = 0; i < 2; ++i) {
                if (pipe[i] >= 0)
                    ::close(pipe[i]);
                pipe[i] = -1;
            }
        }
    };
    if ((collect && ::pipe2(outputPipe, O_CLOEXEC) != 0) || ::pipe2(controlPipe, O_CLOEXEC) != 0 ||
        ::pipe2(reportPipe, O_CLOEXEC) != 0) {
        outcome.launchError = launchErrorText(errno, path);
        closeAll();
        return outcome;
    }

    KeeperPlan plan;
    plan.program = program.constData();
    plan.argv = argv.data();
    plan.envp = environment;
    plan.directory = options.workingDirectory ? directory.constData() : nullptr;
    plan.output = options.output;
    plan.outputFd = outputPipe[1];
    plan.controlFd = controlPipe[0];
    plan.reportFd = reportPipe[1];
    const pid_t keeper = ::fork();
    if (keeper == 0)
        keep(plan);
    const int forkError = errno;
    for (int* end : {&outputPipe[1], &controlPipe[0], &reportPipe[1]}) {
        if (*end >= 0)
            ::close(*end);
        *end = -1;
    }
    if (keeper < 0) {
        outcome.launchError = launchErrorText(forkError, path);
        closeAll();
        return outcome;
    }
    const auto finish = [&] {
        closeAll();
        while (::waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
        }
    };

    Message message;
    if (!readMessage(reportPipe[0], message) || message.report != Report::Started) {
        outcome.launchError = launchErrorText(message.report == Report::LaunchFailed ? message.value : ECHILD, path);
        finish();
        return outcome;
    }
    outcome.started = true;

    QElapsedTimer clock;
    clock.start();
    // A limit too large to count in milliseconds means no practical limit, not none at all.
    const qint64 limitMs =
        Numbers::clampedInteger(options.timeLimitSeconds * 1000.0, 0, std::numeric_limits<qint64>::max() / 2);
    bool outputOpen = collect;
    bool exited = false;
    int status = 0;
    char buffer[65536];
    while (outputOpen || !exited) {
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd watched[2] = {{outputOpen ? outputPipe[0] : -1, POLLIN, 0}, {exited ? -1 : reportPipe[0], POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(std::min<qint64>(left, 1000)));
        if (ready <= 0)
            continue;
        if (watched[0].revents != 0) {
            const ssize_t got = ::read(outputPipe[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                outputOpen = false;
            } else if (outcome.output.size() + got > outputLimit) {
                outcome.output.append(buffer, outputLimit - outcome.output.size());
                outcome.outputOverflowed = true;
                break;
            } else {
                outcome.output.append(buffer, static_cast<qsizetype>(got));
            }
        }
        if (watched[1].revents != 0) {
            exited = true;
            // A keeper that is gone without a word was killed, and the tool with it.
            status = readMessage(reportPipe[0], message) && message.report == Report::Exited ? message.value : SIGKILL;
        }
    }

    // The run is over: the keeper stops the tool if it still runs, ends all it left behind and reports.
    ::close(controlPipe[1]);
    controlPipe[1] = -1;
    if (!exited)
        status = readMessage(reportPipe[0], message) && message.report == Report::Exited ? message.value : SIGKILL;
    finish();
    outcome.exitStatus = decodeStatus(status, outcome.signaled);
    return outcome;
}
