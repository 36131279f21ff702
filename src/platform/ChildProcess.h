#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Runs one program as a child process in a process group of its own and waits for it, never longer than the
// time limit: when the limit passes the whole group is killed. Output that is not collected goes to /dev/null,
// so a chatty child can never block on a full pipe, and collected output stops at outputLimit: a child that
// prints more is killed. When the run ends, every process the child started is ended too, also one in a session
// of its own: the child runs under a small keeper process that is their subreaper.
class ChildProcess
{
public:
    static constexpr qsizetype outputLimit = 16 * 1024 * 1024;

    enum class Output
    {
        Discard,  // stdout and stderr to /dev/null
        Combined, // stdout and stderr into one byte sequence, in the order the child writes them
        Stdout,   // stdout collected, stderr to /dev/null
    };

    struct Options
    {
        Output output = Output::Combined;
        double timeLimitSeconds = 30;
        // Added to (or replacing entries of) the inherited environment.
        QProcessEnvironment extraEnvironment = QProcessEnvironment();
        std::optional<QString> workingDirectory;
    };

    struct Outcome
    {
        bool started = false;
        QString launchError; // set when not started
        bool timedOut = false;
        bool outputOverflowed = false; // more than outputLimit bytes; output holds the first outputLimit
        int exitStatus = -1;           // the exit code, or 128 + signal when ended by a signal
        bool signaled = false;
        QByteArray output;

        bool succeeded() const { return started && !timedOut && !outputOverflowed && !signaled && exitStatus == 0; }
    };

    static Outcome run(const QString& path, const QStringList& arguments, const Options& options);
    static Outcome run(const QString& path, const QStringList& arguments) { return run(path, arguments, Options()); }
};
