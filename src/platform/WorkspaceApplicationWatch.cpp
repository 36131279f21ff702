/*
 * Holds the last seen set of entries not marked terminated, takes a new one on each file-system
 * event, and signals when the two differ. The watched paths are renewed before the comparison.
 */
#include "WorkspaceApplicationWatch.h"

#include <QDir>
#include <QFileInfo>

namespace {

QList<RunningApplications::Application> running()
{
    QList<RunningApplications::Application> applications = RunningApplications::list();
    applications.removeIf([](const RunningApplications::Application& app) { return app.terminated; });
    return applications;
}

} // namespace

WorkspaceApplicationWatch::WorkspaceApplicationWatch(QObject* parent) : QObject(parent), m_running(running())
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &WorkspaceApplicationWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &WorkspaceApplicationWatch::look);
    watch();
}

void WorkspaceApplicationWatch::watch()
{
    const QFileInfo list(RunningApplications::listPath());
    // QFileSystemWatcher stops watching a file once it is removed or renamed, so a replaced list
    // has to be added again.
    if (list.exists() && !m_watcher.files().contains(list.filePath()))
        m_watcher.addPath(list.filePath());
    if (list.dir().exists() && !m_watcher.directories().contains(list.path()))
        m_watcher.addPath(list.path());
}

void WorkspaceApplicationWatch::look()
{
    watch();
    QList<RunningApplications::Application> now = running();
    // Further events for a change already reported end here.
    if (now == m_running)
        return;
    m_running = std::move(now);
    Q_EMIT applicationsChanged();
}
