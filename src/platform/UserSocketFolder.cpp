/*
 * Chooses and checks folders for a user's sockets. Both ways in share one ownership and mode
 * check, and a folder that exists but fails it is reported.
 */
#include "UserSocketFolder.h"

#include "MacRoot.h"
#include "Sha256.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isOwnClosedFolder(const QByteArray& path)
{
    // lstat does not follow a link, so a link to a good folder fails. Mode 0700 passes; 0750
    // leaves 050 and fails.
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
           (status.st_mode & 077) == 0;
}

void reportRefused(const QString& path)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker locker(&mutex);
    if (reported.contains(path))
        return;
    reported.insert(path);
    std::fprintf(stderr,
                 "Dock Vantrel doesn’t use the folder %s for its sockets: it isn’t a folder of this user alone.\n",
                 QFile::encodeName(path).constData());
}

} // namespace

QString UserSocketFolder::runtimeFolder()
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!folder.startsWith(QLatin1Char('/')))
        return QString();
    const QByteArray native = QFile::encodeName(folder);
    if (isOwnClosedFolder(native))
        return folder;
    // A folder that does not exist is passed over without a report.
    if (::access(native.constData(), F_OK) == 0)
        reportRefused(folder);
    return QString();
}

QString UserSocketFolder::rootKey(int digits)
{
    const QString root = MacRoot::root();
    // The canonical path is empty when the root does not exist; the path as given is hashed then.
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return Sha256::hex(QFile::encodeName(canonical.isEmpty() ? root : canonical)).left(digits);
}

bool UserSocketFolder::prepare(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing path is no failure yet: the check below decides.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    if (isOwnClosedFolder(native))
        return true;
    reportRefused(path);
    return false;
}
