#pragma once

#include <QString>
#include <optional>

// The BSD file flags of an item, read like lstat's st_flags (a final symlink is not followed). Linux has no such
// flags: the stand-in keeps them as the extended attribute "user.dock-vantrel.flags" of the file itself, a
// decimal number; a file without it has no flags.
class FileFlags
{
public:
    // SF_RESTRICTED, the mark of System Integrity Protection.
    static constexpr quint32 restricted = 0x80000;

    static QByteArray attributeName() { return QByteArrayLiteral("user.dock-vantrel.flags"); }

    // Nothing when the item cannot be lstat'ed.
    static std::optional<quint32> flags(const QString& macPath);
    static bool setFlags(const QString& macPath, quint32 flags);
};
