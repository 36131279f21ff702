#pragma once

#include "RunningApplications.h"

#include <QFileSystemWatcher>
#include <QObject>

// Tells when an application launches or terminates, as the workspace's notifications do. On the stand-in Mac it
// watches the running-applications list (and its folder, since the list is replaced, not edited) and compares the
// running applications with those it saw last. Main thread only.
class WorkspaceApplicationWatch : public QObject
{
    Q_OBJECT

public:
    explicit WorkspaceApplicationWatch(QObject* parent = nullptr);

Q_SIGNALS:
    // One or more applications launched or terminated since the last report.
    void applicationsChanged();

private:
    void look();
    void watch();

    QFileSystemWatcher m_watcher;
    QList<RunningApplications::Application> m_running;
};
