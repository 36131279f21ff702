/*
 * Turns a failed call's errno into a code with the system's text and the path, and picks the one
 * sentence to show for an error. A caller's own description wins over the code's standard
 * sentence, and the detail is shown only for System.
 */
#include "FileError.h"

#include <cerrno>
#include <cstring>

FileError FileError::fromErrno(int error, const QString& path)
{
    const QString text = QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(": ") + path;
    switch (error) {
    case ENOENT:
        return {Code::ReadNoSuchFile, text};
    case EACCES:
    case EPERM:
        return {Code::NoPermission, text};
    case ENOSPC:
    case EDQUOT:
        return {Code::WriteOutOfSpace, text};
    default:
        return {Code::System, text};
    }
}

QString FileError::localizedDescription() const
{
    if (!description.isEmpty())
        return description;
    switch (code) {
    case Code::ReadTooLarge:
        return QStringLiteral("The file couldn’t be opened because it is too large.");
    case Code::ReadCorruptFile:
        return QStringLiteral("The file couldn’t be opened because it isn’t in the correct format.");
    case Code::WriteUnknown:
        return QStringLiteral("The file couldn’t be saved.");
    case Code::WriteOutOfSpace:
        return QStringLiteral("The file couldn’t be saved because there isn’t enough space.");
    case Code::ReadNoSuchFile:
        return QStringLiteral("The file couldn’t be opened because there is no such file.");
    case Code::NoPermission:
        return QStringLiteral("The file couldn’t be saved because you don’t have permission.");
    case Code::System:
        break;
    }
    // Reached only by System: a detail, such as the text and path of an errno with no code of its
    // own, is shown as it is, and an empty one gives way to a general sentence.
    return detail.isEmpty() ? QStringLiteral("The operation couldn’t be completed.") : detail;
}
