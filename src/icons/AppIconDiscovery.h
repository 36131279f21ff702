#pragma once

#include "AppIconEntry.h"

// The disk walks behind AppIconEntry::discover() and AppIconEntry::folders(extraPaths:). They share nothing and
// may run on several threads at once.
class AppIconDiscovery
{
public:
    static QList<AppIconEntry> apps();
    static QList<AppIconEntry> folders(const QStringList& extraPaths);
    static std::optional<AppIconEntry> folder(const QString& macPath);

    // The Finder's order of names: without case, numbers by value; equal names by path.
    static bool finderOrder(const AppIconEntry& a, const AppIconEntry& b);
};
