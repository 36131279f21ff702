#pragma once

#include "platform/RunningApplications.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <chrono>

// Quits running apps and opens each one again once all of its instances have quit, so that they start with the
// new window corners.
class OpenAppRelauncher
{
public:
    using Application = RunningApplications::Application;

    // The summary sentence, and whether every app asked to quit was opened again.
    struct Outcome
    {
        QString summary;
        bool reopenedAll = true;

        bool operator==(const Outcome&) const = default;
    };

    static constexpr std::chrono::milliseconds standardDeadline{30000};
    static constexpr std::chrono::milliseconds roundInterval{200};

    // Skips apps that are not regular, have terminated, are this process or Finder, or have no bundle; asks the
    // others to quit and reopens them app by app, in the order given, until the deadline. It runs on the calling
    // thread's event loop and never blocks it for long; the future's one result is the outcome. An app still
    // running at the deadline or failing to open is not reopened; the summary names those that failed to open. An
    // app that has quit by itself before the call is not started again, and an app that another run on this thread
    // is relaunching is left to that run.
    static QFuture<Outcome> relaunch(const QList<Application>& apps,
                                     std::chrono::milliseconds deadline = standardDeadline);
};
