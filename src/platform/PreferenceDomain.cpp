#include "PreferenceDomain.h"

#include "AtomicFile.h"
#include "FileLock.h"
#include "MacRoot.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QtDebug>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DomainState
{
    QVariantMap stored;
    QHash<QString, std::optional<QVariant>> pending; // nullopt = removal
    bool unreadable = false;
    bool loaded = false;
    struct stat stamp = {};
    bool exists = false;
};

// A preference file is small; anything larger is treated as unreadable rather than loaded.
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

QMutex& storeMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, DomainState>& store()
{
    static QHash<QString, DomainState> states;
    return states;
}

bool sameStamp(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

void reload(const QString& path, DomainState& state, bool force)
{
    struct stat now = {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &now) == 0;
    if (!force && state.loaded && exists == state.exists && (!exists || sameStamp(now, state.stamp)))
        return;
    state.loaded = true;
    state.exists = exists;
    state.stamp = now;
    state.unreadable = false;
    state.stored.clear();
    if (!exists)
        return;
    Result<QByteArray> bytes = AtomicFile::read(path, maximumFileSize);
    if (!bytes) {
        state.unreadable = true;
        return;
    }
    std::optional<QVariant> root =
        bytes->isEmpty() ? std::optional<QVariant>(QVariantMap()) : PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        state.unreadable = true;
        return;
    }
    state.stored = root->toMap();
}

QVariantMap merged(const DomainState& state)
{
    QVariantMap values = state.stored;
    for (auto it = state.pending.begin(); it != state.pending.end(); ++it) {
        if (it.value())
            values.insert(it.key(), *it.value());
        else
            values.remove(it.key());
    }
    return values;
}

} // namespace

PreferenceDomain::PreferenceDomain(QString name) : m_name(std::move(name)) {}

QString PreferenceDomain::filePath() const
{
    return MacRoot::preferencesDirectory() + QLatin1Char('/') + m_name + QStringLiteral(".plist");
}

QVariant PreferenceDomain::value(const QString& key) const
{
    return values().value(key);
}

QVariantMap PreferenceDomain::values() const
{
    const QString path = filePath();
    QMutexLocker lock(&storeMutex());
    DomainState& state = store()[path];
    reload(path, state, false);
    return merged(state);
}

bool PreferenceDomain::readable() const
{
    const QString path = filePath();
    QMutexLocker lock(&storeMutex());
    DomainState& state = store()[path];
    reload(path, state, false);
    return !state.unreadable;
}

void PreferenceDomain::setValue(const QString& key, const QVariant& value)
{
    const QString path = filePath();
    QMutexLocker lock(&storeMutex());
    DomainState& state = store()[path];
    reload(path, state, false);
    state.pending.insert(key, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
}

void PreferenceDomain::remove(const QString& key)
{
    setValue(key, QVariant());
}

Result<void> PreferenceDomain::synchronize()
{
    const QString path = filePath();
    QMutexLocker lock(&storeMutex());
    DomainState& state = store()[path];
    if (state.pending.isEmpty()) {
        reload(path, state, true);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return FileError::fromErrno(errno, path);
    const QString lockPath = path + QStringLiteral(".lock");
    const FileLock fileLock(lockPath);
    if (fileLock.error() != 0)
        return FileError::fromErrno(fileLock.error(), lockPath);
    reload(path, state, true);
    if (state.unreadable && m_name == applicationName()) {
        // The application's own settings start afresh rather than lose every later change; the old bytes stay.
        const Result<QString> kept = AtomicFile::keepUnreadable(path, m_name, QStringLiteral("plist"));
        if (!kept)
            return kept.error();
        qWarning("%s",
                 qUtf8Printable(QStringLiteral("The settings file “%1” could not be read. It was kept as “%2”, and "
                                               "new settings are written to a new file.")
                                    .arg(QFileInfo(path).fileName(), *kept)));
        reload(path, state, true);
    }
    if (state.unreadable) {
        return FileError::system(
            QStringLiteral("The preferences of “%1” can’t be read, so they were not changed.").arg(m_name));
    }
    const QVariantMap values = merged(state);
    std::optional<QByteArray> xml = PropertyList::toXml(values);
    if (!xml)
        return FileError::writeUnknown();
    if (Result<void> written = AtomicFile::write(path, *xml, 0600); !written)
        return written;
    state.pending.clear();
    reload(path, state, true);
    return {};
}

void PreferenceDomain::discardChanges()
{
    const QString path = filePath();
    QMutexLocker lock(&storeMutex());
    DomainState& state = store()[path];
    state.pending.clear();
    reload(path, state, true);
}
