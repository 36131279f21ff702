/*
 * Reads and writes an item's flags as decimal text in one extended attribute, acting on the item
 * itself when it is a symbolic link.
 */
#include "FileFlags.h"

#include "MacRoot.h"

#include <QFile>
#include <sys/stat.h>
#include <sys/xattr.h>

std::optional<quint32> FileFlags::flags(const QString& macPath)
{
    const QByteArray path = QFile::encodeName(MacRoot::path(macPath));
    struct stat info;
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    // Room for 15 characters, while the largest 32-bit value, 4294967295, takes 10. Longer text
    // makes the read fail and, like text that is no number, counts as 0.
    char text[16];
    const ssize_t length = ::lgetxattr(path.constData(), attributeName().constData(), text, sizeof text - 1);
    if (length <= 0)
        return 0u;
    bool ok = false;
    const uint value = QByteArray(text, static_cast<qsizetype>(length)).trimmed().toUInt(&ok);
    return ok ? value : 0u;
}

bool FileFlags::setFlags(const QString& macPath, quint32 flags)
{
    const QByteArray path = QFile::encodeName(MacRoot::path(macPath));
    const QByteArray text = QByteArray::number(flags);
    return ::lsetxattr(path.constData(), attributeName().constData(), text.constData(),
                       static_cast<size_t>(text.size()), 0) == 0;
}
