#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Runs one program as a child process in a process group of its own and waits for it, never longer than the
// time limit: when the limit passes the whole group is killed. Output that is not collected goes to /dev/null,
// so a chatty child can never block on a full pipe.
class ChildProcess
{
public:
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
        int exitStatus = -1; // the exit code, or 128 + signal when ended by a signal
        bool signaled = false;
        QByteArray output;

        bool succeeded() const { return started && !timedOut && !signaled && exitStatus == 0; }
    };

    static Outcome run(const QString& path, const QStringList& arguments, const Options& options);
    static Outcome run(const QString& path, const QStringList& arguments) { return run(path, arguments, Options()); }
};
