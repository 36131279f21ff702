#include "OpenAppRelauncher.h"

#include "platform/MacPath.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QPromise>
#include <QTimer>
#include <algorithm>

namespace {

using Application = OpenAppRelauncher::Application;
using Groups = QMap<QString, QList<Application>>;

Groups groupsOf(const QList<Application>& apps)
{
    Groups groups;
    for (const Application& app : apps) {
        if (app.activationPolicy != RunningApplications::ActivationPolicy::regular || Workspace::hasTerminated(app) ||
            app.processIdentifier == QCoreApplication::applicationPid() || !app.bundlePath || app.bundlePath->isEmpty())
            continue;
        if (app.bundleIdentifier && app.bundleIdentifier->toLower() == QStringLiteral("com.apple.finder"))
            continue;
        groups[MacPath::standardized(*app.bundlePath)].append(app);
    }
    return groups;
}

OpenAppRelauncher::Outcome outcome(int reopened, int stillWaiting, int failed)
{
    QString text = reopened == 1 ? QStringLiteral("Relaunched 1 other app.")
                                 : QStringLiteral("Relaunched %1 other apps.").arg(reopened);
    if (stillWaiting > 0)
        text += QStringLiteral(" Still waiting for %1 to quit after 30 seconds. Reopen those apps manually.")
                    .arg(stillWaiting);
    if (failed > 0)
        text += QStringLiteral(" Couldn’t reopen %1. Open them manually.").arg(failed);
    return {text, stillWaiting == 0 && failed == 0};
}

// One run: lives on the calling thread until its summary is delivered, then deletes itself.
class RelaunchRun : public QObject
{
public:
    RelaunchRun(Groups groups, std::chrono::milliseconds deadline) : m_pending(std::move(groups)), m_deadline(deadline)
    {
        m_promise.start();
    }

    QFuture<OpenAppRelauncher::Outcome> future() { return m_promise.future(); }

    void start()
    {
        for (const QList<Application>& instances : std::as_const(m_pending)) {
            for (const Application& app : instances)
                Workspace::terminate(app);
        }
        round();
    }

private:
    void round()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            const bool allQuit = std::all_of(it->cbegin(), it->cend(), Workspace::hasTerminated);
            if (!allQuit) {
                ++it;
                continue;
            }
            const QString bundlePath = it.key();
            it = m_pending.erase(it);
            if (Workspace::openApplication(bundlePath))
                ++m_reopened;
            else
                ++m_failed;
        }
        if (!m_pending.isEmpty() && !m_deadline.hasExpired()) {
            QTimer::singleShot(OpenAppRelauncher::roundInterval, this, [this] { round(); });
            return;
        }
        m_promise.addResult(outcome(m_reopened, static_cast<int>(m_pending.size()), m_failed));
        m_promise.finish();
        deleteLater();
    }

    Groups m_pending;
    QDeadlineTimer m_deadline;
    QPromise<OpenAppRelauncher::Outcome> m_promise;
    int m_reopened = 0;
    int m_failed = 0;
};

} // namespace

QFuture<OpenAppRelauncher::Outcome> OpenAppRelauncher::relaunch(const QList<Application>& apps,
                                                                std::chrono::milliseconds deadline)
{
    Groups groups = groupsOf(apps);
    if (groups.isEmpty()) {
        QPromise<Outcome> promise;
        promise.start();
        promise.addResult(Outcome{QStringLiteral("No other open apps to relaunch."), true});
        promise.finish();
        return promise.future();
    }
    auto* run = new RelaunchRun(std::move(groups), deadline);
    QFuture<Outcome> future = run->future();
    run->start();
    return future;
}
