#include "OpenAppRelauncher.h"

#include "platform/MacPath.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QPromise>
#include <QSet>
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

// "A", "A and B", "A, B and C".
QString joinedNames(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.last();
}

OpenAppRelauncher::Outcome outcome(int reopened, int stillWaiting, const QStringList& failed)
{
    QString text = reopened == 1 ? QStringLiteral("Relaunched 1 other app.")
                                 : QStringLiteral("Relaunched %1 other apps.").arg(reopened);
    if (stillWaiting > 0)
        text += QStringLiteral(" Still waiting for %1 to quit after 30 seconds. Reopen those apps manually.")
                    .arg(stillWaiting);
    if (!failed.isEmpty())
        text += QStringLiteral(" Couldn’t reopen %1. Open %2 manually.")
                    .arg(joinedNames(failed), failed.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    return {text, stillWaiting == 0 && failed.isEmpty()};
}

// The name a summary gives an app: its own, else its bundle's file name without the extension.
QString nameOf(const QString& bundlePath, const QList<Application>& instances)
{
    for (const Application& app : instances) {
        if (app.localizedName && !app.localizedName->isEmpty())
            return *app.localizedName;
    }
    QString name = MacPath::lastComponent(bundlePath);
    if (name.endsWith(QStringLiteral(".app"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The bundles a run on this thread is relaunching now: a second run leaves them to the first, so that no app is
// opened twice. Main thread only, as the runs are.
QSet<QString>& inFlight()
{
    static QSet<QString> bundles;
    return bundles;
}

// One run: lives on the calling thread until its summary is delivered, then deletes itself.
class RelaunchRun : public QObject
{
public:
    RelaunchRun(Groups groups, std::chrono::milliseconds deadline) : m_pending(std::move(groups)), m_deadline(deadline)
    {
        m_promise.start();
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            inFlight().insert(it.key());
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
            const QString name = nameOf(bundlePath, *it);
            it = m_pending.erase(it);
            inFlight().remove(bundlePath);
            if (Workspace::openApplication(bundlePath))
                ++m_reopened;
            else
                m_failed.append(name);
        }
        if (!m_pending.isEmpty() && !m_deadline.hasExpired()) {
            QTimer::singleShot(OpenAppRelauncher::roundInterval, this, [this] { round(); });
            return;
        }
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            inFlight().remove(it.key());
        m_promise.addResult(outcome(m_reopened, static_cast<int>(m_pending.size()), m_failed));
        m_promise.finish();
        deleteLater();
    }

    Groups m_pending;
    QDeadlineTimer m_deadline;
    QPromise<OpenAppRelauncher::Outcome> m_promise;
    int m_reopened = 0;
    QStringList m_failed;
};

} // namespace

QFuture<OpenAppRelauncher::Outcome> OpenAppRelauncher::relaunch(const QList<Application>& apps,
                                                                std::chrono::milliseconds deadline)
{
    Groups groups = groupsOf(apps);
    for (auto it = groups.begin(); it != groups.end();)
        it = inFlight().contains(it.key()) ? groups.erase(it) : std::next(it);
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
