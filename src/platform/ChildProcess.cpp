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

// Writes one integer, as a start failure to the keeper.
void writeInt(int fd, int value)
{
    while (::write(fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

// Reads one integer; false when the writer closed the pipe without one.
bool readInt(int fd, int& value)
{
    ssize_t got = 0;
    while ((got = ::read(fd, &value, sizeof value)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof value);
}

// Waits for one child to end and gives its wait status.
int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void setSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGPIPE, SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

[[noreturn]] void failStart(int errorFd, int error)
{
    writeInt(errorFd, error);
    ::_exit(127);
}

[[noreturn]] void startTool(const KeeperPlan& plan, int errorFd)
{
    ::setpgid(0, 0);
    if (plan.directory && ::chdir(plan.directory) != 0)
        failStart(errorFd, errno);
    setSignals(SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(plan.program, plan.argv, plan.envp);
    failStart(errorFd, errno);
}

// Puts the keeper's descriptors at fixed places: /dev/null as input, the output pipe (or /dev/null) as output and
// error, the control and report pipes at 3 and 4. Every other one (other runs' pipes among them) is closed.
void layOutDescriptors(const KeeperPlan& plan)
{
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
}

[[noreturn]] void failLaunch(int error)
{
    report(Report::LaunchFailed, error);
    ::_exit(0);
}

// Starts the tool in a process group of its own and gives its identifier; when it cannot start, reports why and
// ends the keeper.
pid_t launchTool(const KeeperPlan& plan)
{
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        failLaunch(errno);
    const pid_t tool = ::fork();
    if (tool == 0)
        startTool(plan, errorPipe[1]);
    const int forkError = errno;
    ::close(errorPipe[1]);
    // The output pipe stays open only in the tool and what it starts.
    ::dup2(0, 1);
    ::dup2(0, 2);
    if (tool < 0)
        failLaunch(forkError);
    ::setpgid(tool, tool);
    int launchError = 0;
    const bool failed = readInt(errorPipe[0], launchError);
    ::close(errorPipe[0]);
    if (failed) {
        waitFor(tool);
        failLaunch(launchError);
    }
    return tool;
}

// Reaps the tool if it has ended and reports its end; true when it has.
bool reportIfEnded(pid_t tool)
{
    int status = 0;
    const pid_t done = ::waitpid(tool, &status, WNOHANG);
    if (done != tool && (done >= 0 || errno == EINTR))
        return false;
    report(Report::Exited, status);
    return true;
}

bool controlClosed()
{
    char byte = 0;
    const ssize_t heard = ::read(keeperControl, &byte, 1);
    return heard == 0 || (heard < 0 && errno != EINTR && errno != EAGAIN);
}

// Waits until the program closes the control pipe, reporting the tool's end when it comes; true when it came.
bool watchTool(pid_t tool)
{
    const int exitFd = static_cast<int>(::syscall(SYS_pidfd_open, tool, 0));
    bool reaped = false;
    bool over = false;
    while (!over) {
        if (!reaped)
            reaped = reportIfEnded(tool);
        pollfd watched[2] = {{keeperControl, POLLIN, 0}, {reaped ? -1 : exitFd, POLLIN, 0}};
        // Without a pidfd the tool's end is looked for every few milliseconds.
        const int pause = reaped || exitFd >= 0 ? -1 : 5;
        if (::poll(watched, 2, pause) > 0 && watched[0].revents != 0)
            over = controlClosed();
    }
    return reaped;
}

// Kills the tool's group and the tool, and gives its wait status.
int stopTool(pid_t tool)
{
    ::kill(-tool, SIGKILL);
    ::kill(tool, SIGKILL);
    return waitFor(tool);
}

// The process between the program and the tool. It is the subreaper of everything the tool starts, so when the
// program closes the control pipe (the run is over, timed out, or the program is gone) it ends the tool's group,
// then every descendant that is left, and reaps them all.
[[noreturn]] void keep(const KeeperPlan& plan)
{
    layOutDescriptors(plan);
    setSignals(SIG_IGN);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t tool = launchTool(plan);
    report(Report::Started, 0);
    if (!watchTool(tool))
        report(Report::Exited, stopTool(tool));
    endDescendants();
    ::_exit(0);
}

// Strings for execve: their bytes and the null-ended list of pointers to them.
struct ExecStrings
{
    std::vector<QByteArray> bytes;
    std::vector<char*> pointers;

    char* const* list()
    {
        pointers.clear();
        for (QByteArray& string : bytes)
            pointers.push_back(string.data());
        pointers.push_back(nullptr);
        return pointers.data();
    }
};

// The inherited environment, or a copy of it with the extra entries in the storage given.
char* const* environmentWith(const QProcessEnvironment& extra, ExecStrings& storage)
{
    if (extra.isEmpty())
        return environ;
    QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
    merged.insert(extra);
    for (const QString& entry : merged.toStringList())
        storage.bytes.push_back(entry.toLocal8Bit());
    return storage.list();
}

void closeEnd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The run's pipes: the tool's output (when it is collected), the control pipe whose closing ends the run, and the
// keeper's reports.
struct RunPipes
{
    int output[2] = {-1, -1};
    int control[2] = {-1, -1};
    int reports[2] = {-1, -1};

    // Gives 0, or the error of the pipe that could not be made.
    int open(bool collect)
    {
        const bool made = (!collect || ::pipe2(output, O_CLOEXEC) == 0) && ::pipe2(control, O_CLOEXEC) == 0 &&
                          ::pipe2(reports, O_CLOEXEC) == 0;
        return made ? 0 : errno;
    }
    void closeKeeperEnds()
    {
        closeEnd(output[1]);
        closeEnd(control[0]);
        closeEnd(reports[1]);
    }
    void closeAll()
    {
        for (int* pipe : {output, control, reports}) {
            closeEnd(pipe[0]);
            closeEnd(pipe[1]);
        }
    }
};

// Forks the keeper with the plan; gives its identifier, or -1 with the error.
pid_t startKeeper(KeeperPlan plan, RunPipes& pipes, int& error)
{
    plan.outputFd = pipes.output[1];
    plan.controlFd = pipes.control[0];
    plan.reportFd = pipes.reports[1];
    const pid_t keeper = ::fork();
    if (keeper == 0)
        keep(plan);
    error = errno;
    pipes.closeKeeperEnds();
    return keeper;
}

// The tool's wait status from the keeper's last report. A keeper that is gone without a word was killed, and the
// tool with it.
int exitReport(int fd)
{
    Message message;
    return readMessage(fd, message) && message.report == Report::Exited ? message.value : SIGKILL;
}

enum class Read
{
    Data,
    Interrupted,
    Closed,
    Overflowed, // output holds the first outputLimit bytes
};

Read readOutput(int fd, QByteArray& output)
{
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
        return Read::Interrupted;
    if (got <= 0)
        return Read::Closed;
    if (output.size() + got > ChildProcess::outputLimit) {
        output.append(buffer, ChildProcess::outputLimit - output.size());
        return Read::Overflowed;
    }
    output.append(buffer, static_cast<qsizetype>(got));
    return Read::Data;
}

// Collects the output until the tool has ended and closed it, the time limit passes or the output overflows; gives
// the tool's wait status when the keeper reported its end.
std::optional<int> collectOutput(const RunPipes& pipes, const ChildProcess::Options& options,
                                 ChildProcess::Outcome& outcome)
{
    QElapsedTimer clock;
    clock.start();
    // A limit too large to count in milliseconds means no practical limit, not none at all.
    const qint64 limitMs =
        Numbers::clampedInteger(options.timeLimitSeconds * 1000.0, 0, std::numeric_limits<qint64>::max() / 2);
    bool outputOpen = options.output != ChildProcess::Output::Discard;
    std::optional<int> status;
    while (outputOpen || !status) {
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd watched[2] = {{outputOpen ? pipes.output[0] : -1, POLLIN, 0},
                             {status ? -1 : pipes.reports[0], POLLIN, 0}};
        if (::poll(watched, 2, static_cast<int>(std::min<qint64>(left, 1000))) <= 0)
            continue;
        if (watched[0].revents != 0) {
            const Read read = readOutput(pipes.output[0], outcome.output);
            if (read == Read::Interrupted)
                continue;
            if (read == Read::Overflowed) {
                outcome.outputOverflowed = true;
                break;
            }
            outputOpen = read != Read::Closed;
        }
        if (watched[1].revents != 0)
            status = exitReport(pipes.reports[0]);
    }
    return status;
}

void finish(RunPipes& pipes, pid_t keeper)
{
    pipes.closeAll();
    waitFor(keeper);
}

} // namespace

ChildProcess::Outcome ChildProcess::run(const QString& path, const QStringList& arguments, const Options& options)
{
    Outcome outcome;
    const QByteArray program = QFile::encodeName(path);
    ExecStrings argv;
    argv.bytes.push_back(program);
    for (const QString& argument : arguments)
        argv.bytes.push_back(argument.toLocal8Bit());
    ExecStrings environment;
    const QByteArray directory = options.workingDirectory ? QFile::encodeName(*options.workingDirectory) : QByteArray();

    KeeperPlan plan;
    plan.program = program.constData();
    plan.argv = argv.list();
    plan.envp = environmentWith(options.extraEnvironment, environment);
    plan.directory = options.workingDirectory ? directory.constData() : nullptr;
    plan.output = options.output;
    RunPipes pipes;
    int error = pipes.open(options.output != Output::Discard);
    const pid_t keeper = error == 0 ? startKeeper(plan, pipes, error) : -1;
    if (keeper < 0) {
        outcome.launchError = launchErrorText(error, path);
        pipes.closeAll();
        return outcome;
    }

    Message message;
    if (!readMessage(pipes.reports[0], message) || message.report != Report::Started) {
        outcome.launchError = launchErrorText(message.report == Report::LaunchFailed ? message.value : ECHILD, path);
        finish(pipes, keeper);
        return outcome;
    }
    outcome.started = true;
    std::optional<int> status = collectOutput(pipes, options, outcome);
    // The run is over: the keeper stops the tool if it still runs, ends all it left behind and reports.
    closeEnd(pipes.control[1]);
    if (!status)
        status = exitReport(pipes.reports[0]);
    finish(pipes, keeper);
    outcome.exitStatus = decodeStatus(*status, outcome.signaled);
    return outcome;
}
