/*
 * Answers group lookups by reading and parsing the whole database file anew on each call, so an
 * edit to it shows at the next one. A failed read reaches both lookups as no value, which from
 * groupId looks the same as an unknown group.
 */
#include "GroupDatabase.h"

#include "AtomicFile.h"
#include "MacRoot.h"

namespace {

struct Group
{
    QString name;
    uint id = 0;
    QStringList members;
};

std::optional<QList<Group>> readGroups()
{
    const Result<QByteArray> bytes = AtomicFile::read(GroupDatabase::databasePath(), 4 * 1024 * 1024);
    if (!bytes)
        return std::nullopt;
    QList<Group> groups;
    for (const QByteArray& line : bytes->split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        // Exactly four fields are taken: staff:*:20:a,b gives id 20 with members a and b, while a
        // line with three or five is dropped.
        if (fields.size() != 4 || fields[0].isEmpty())
            continue;
        bool ok = false;
        const uint id = fields[2].toUInt(&ok);
        if (!ok)
            continue;
        Group group{QString::fromUtf8(fields[0]), id, {}};
        for (const QByteArray& member : fields[3].split(',')) {
            if (!member.isEmpty())
                group.members.append(QString::fromUtf8(member));
        }
        groups.append(group);
    }
    return groups;
}

} // namespace

QString GroupDatabase::databasePath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/groups"));
}

std::optional<uint> GroupDatabase::groupId(const QString& name)
{
    const std::optional<QList<Group>> groups = readGroups();
    if (!groups)
        return std::nullopt;
    for (const Group& group : *groups) {
        if (group.name == name)
            return group.id;
    }
    return std::nullopt;
}

std::optional<QList<uint>> GroupDatabase::groupList(const QString& loginName, uint baseGroup)
{
    const std::optional<QList<Group>> groups = readGroups();
    if (!groups)
        return std::nullopt;
    // A group that repeats an id already listed, the base group's included, is not added again.
    QList<uint> ids{baseGroup};
    for (const Group& group : *groups) {
        if (group.members.contains(loginName) && !ids.contains(group.id))
            ids.append(group.id);
    }
    return ids;
}
