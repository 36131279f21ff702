#pragma once

#include <QList>
#include <QString>
#include <optional>

// The system's group database (getgrnam, getgrouplist). On the stand-in Mac it is the file
// <root>/private/var/stand-in/groups, one group a line as in /etc/group: "name:password:gid:member,member".
// Lines that do not have that shape are skipped; a missing or unreadable file holds no group.
class GroupDatabase
{
public:
    static QString databasePath();

    // The id of the named group; nothing when there is no such group.
    static std::optional<uint> groupId(const QString& name);
    // Every group the user belongs to: the base group first, then each group that lists the user as a member,
    // however many there are. Nothing when the database cannot be read.
    static std::optional<QList<uint>> groupList(const QString& loginName, uint baseGroup);
};
