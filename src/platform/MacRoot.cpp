#include "MacRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

QString MacRoot::root()
{
    const QString configured = qEnvironmentVariable("DOCK_VANTREL_ROOT");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/dock-vantrel/mac"));
}

bool MacRoot::usesDefaultRoot()
{
    return qEnvironmentVariable("DOCK_VANTREL_ROOT").isEmpty();
}

QString MacRoot::path(const QString& macPath)
{
    if (macPath == QStringLiteral("~"))
        return home();
    // "~/" stands for the home folder's Mac path, so its ".." steps stop at the root as any other path's do.
    const QString absolute = macPath.startsWith(QStringLiteral("~/"))
                                 ? QStringLiteral("/Users/") + loginName() + macPath.mid(1)
                                 : QStringLiteral("/") + macPath;
    QString clean = QDir::cleanPath(absolute);
    // cleanPath keeps a leading "/.." only as "/..", which must not climb out of the root.
    while (clean.startsWith(QStringLiteral("/..")))
        clean = clean.mid(3).isEmpty() ? QStringLiteral("/") : clean.mid(3);
    return clean == QStringLiteral("/") ? root() : root() + clean;
}

QString MacRoot::loginName()
{
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("user") : user;
}

QString MacRoot::home()
{
    return root() + QStringLiteral("/Users/") + loginName();
}

QString MacRoot::temporaryDirectory()
{
    return path(QStringLiteral("/private/tmp"));
}

QString MacRoot::applicationSupportDirectory()
{
    return home() + QStringLiteral("/Library/Application Support");
}

QString MacRoot::preferencesDirectory()
{
    return home() + QStringLiteral("/Library/Preferences");
}

QString MacRoot::templateDirectory()
{
    const QString configured = qEnvironmentVariable("DOCK_VANTREL_TEMPLATE");
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/mac-template");
}

static Result<void> copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return FileError::fromErrno(errno, to);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName() == QStringLiteral(".keep"))
            continue;
        const QString target = to + source.mid(from.size());
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(target))
                return FileError::fromErrno(errno, target);
        } else if (!QFile::copy(source, target)) {
            return FileError::system(QStringLiteral("Could not copy %1 to %2.").arg(source, target));
        } else {
            QFile::setPermissions(target, info.permissions());
        }
    }
    return {};
}

Result<void> MacRoot::prepare()
{
    const QString rootPath = root();
    if (!QFileInfo::exists(rootPath)) {
        const QString source = templateDirectory();
        if (!QFileInfo(source).isDir())
            return FileError::system(QStringLiteral("The template of a plain Mac is missing at %1.").arg(source));
        if (Result<void> copied = copyTree(source, rootPath); !copied)
            return copied;
    }
    // A new home folder starts as a copy of the Mac's user template, as macOS makes new accounts.
    const QString userTemplate = path(QStringLiteral("/System/Library/User Template/Non_localized"));
    if (!QFileInfo::exists(home()) && QFileInfo(userTemplate).isDir()) {
        if (Result<void> copied = copyTree(userTemplate, home()); !copied)
            return copied;
    }
    for (const QString& folder : {preferencesDirectory(), temporaryDirectory(), applicationSupportDirectory()}) {
        if (!QDir().mkpath(folder))
            return FileError::fromErrno(errno, folder);
    }
    return {};
}
