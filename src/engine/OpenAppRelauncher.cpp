#include "OpenAppRelauncher.h"

#include "platform/MacPath.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPromise>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace {

using Application = OpenAppRelauncher::Application;
// One app: its bundle and its running instances.
struct Group
{
    QString bundlePath;
    QList<Application> instances;
};
// In the order the apps were given, so that they reopen in that order.
using Groups = QList<Group>;

Groups groupsOf(const QList<Application>& apps)
{
    Groups groups;
    for (const Application& app : apps) {
        if (app.activationPolicy != RunningApplications::ActivationPolicy::regular || Workspace::hasTerminated(app) ||
            app.processIdentifier == QCoreApplication::applicationPid() || !app.bundlePath || app.bundlePath->isEmpty())
            continue;
        if (app.bundleIdentifier && app.bundleIdentifier->toLower() == QStringLiteral("com.apple.finder"))
            continue;
        const QString bundlePath = MacPath::standardized(*app.bundlePath);
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&bundlePath](const Group& each) { return each.bundlePath == bundlePath; });
        if (group == groups.end())
            groups.append({bundlePath, {app}});
        else
            group->instances.append(app);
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
        for (const Group& group : std::as_const(m_pending))
            inFlight().insert(group.bundlePath);
    }

    QFuture<OpenAppRelauncher::Outcome> future() { return m_promise.future(); }

    void start()
    {
        for (const Group& group : std::as_const(m_pending)) {
            for (const Application& app : group.instances)
                Workspace::terminate(app);
        }
        round();
    }

private:
    void round()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            const bool allQuit = std::all_of(it->instances.cbegin(), it->instances.cend(), Workspace::hasTerminated);
            if (!allQuit) {
                ++it;
                continue;
            }
            const QString bundlePath = it->bundlePath;
            const QString name = nameOf(bundlePath, it->instances);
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
        for (const Group& group : std::as_const(m_pending))
            inFlight().remove(group.bundlePath);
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
    groups.removeIf([](const Group& group) { return inFlight().contains(group.bundlePath); });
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
