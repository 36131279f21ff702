/*
 * Forks and executes Xvfb with a pipe for its display number, waits for that line, then points
 * DISPLAY at the new server. The pid is stored as soon as the fork succeeds, so the destructor
 * stops and reaps the child even when no number ever came.
 */
#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int startMilliseconds = 15000;

} // namespace

XvfbServer::XvfbServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed (package xvfb, scripts/install-deps).");
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("No pipe for Xvfb.");
        return;
    }
    // Built before the fork: between fork and exec the child should make plain system calls only,
    // as allocating there can hang when the parent has other threads.
    const QByteArray path = program.toLocal8Bit();
    const QByteArray fd = QByteArray::number(fds[1]);
    const QByteArray screen = QByteArray::number(width) + 'x' + QByteArray::number(height) + "x24";
    const pid_t pid = fork();
    if (pid == 0) {
        // The write end stays open across exec: Xvfb writes its display number there.
        fcntl(fds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(path.constData(), path.constData(), "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec failed; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, read() would never report end of file for a child that
    // died.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        m_error = QStringLiteral("Xvfb could not be started.");
        return;
    }
    m_pid = pid;
    QByteArray number;
    QDeadlineTimer deadline(startMilliseconds);
    // The number may come in pieces, so the newline marks it complete: "12\n" becomes ":12".
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        pollfd reading{fds[0], POLLIN, 0};
        if (poll(&reading, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            continue;
        char buffer[32];
        const ssize_t count = read(fds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        number.append(buffer, count);
    }
    close(fds[0]);
    if (!number.endsWith('\n')) {
        m_error = QStringLiteral("Xvfb named no display.");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    m_variable = std::make_unique<EnvironmentVariable>("DISPLAY", m_display);
}

XvfbServer::~XvfbServer()
{
    m_variable.reset();
    if (m_pid <= 0)
        return;
    kill(static_cast<pid_t>(m_pid), SIGTERM);
    int status = 0;
    // A signal can interrupt the wait; trying again keeps the child from staying a zombie.
    while (waitpid(static_cast<pid_t>(m_pid), &status, 0) < 0 && errno == EINTR) {
    }
}
