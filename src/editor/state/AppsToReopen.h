#pragma once

#include "platform/RunningApplications.h"

#include <QList>

// Which running apps the app-window corner Apply reopens, and in what order.
namespace AppsToReopen {

using Application = RunningApplications::Application;

// The regular apps of running that have not terminated, are not the process ownPid, have a bundle and are no widget
// app of this application (an app without a bundle identifier is kept), sorted by name as Finder sorts (a missing
// name counts as empty); apps whose names compare equal keep the order of running.
QList<Application> select(const QList<Application>& running, qint64 ownPid);

// Takes Finder (its bundle identifier compared without case) out of apps; true when it was there.
bool takeFinder(QList<Application>& apps);

} // namespace AppsToReopen
