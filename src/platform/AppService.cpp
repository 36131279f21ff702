#include "AppService.h"

#include "AppBundle.h"
#include "AtomicFile.h"
#include "MacRoot.h"
#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

const QString enabledName = QStringLiteral("enabled");
const QString approvalName = QStringLiteral("requiresApproval");
constexpr qint64 plistLimit = 1 << 20;

QString folder()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/service-management"));
}

// The answer as one trimmed word, so "refuse" with a line break after it still matches. A file
// that can't be read or exceeds 256 bytes counts as "allow", and registerService() treats an
// unknown word the same way.
QString policy()
{
    Result<QByteArray> bytes = AtomicFile::read(AppService::policyPath(), 256);
    if (!bytes)
        return QStringLiteral("allow");
    return QString::fromUtf8(*bytes).trimmed();
}

QVariantMap readPlist(const QString& path)
{
    Result<QByteArray> bytes = AtomicFile::read(path, plistLimit);
    if (!bytes)
        return {};
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    return root ? root->toMap() : QVariantMap();
}

// Wraps an errno's text in the system's general wording, without naming a file, since the refusal
// is about the service and not about a path.
FileError refusal(int error)
{
    return FileError::system(
        QStringLiteral("The operation couldn’t be completed. (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

AppService AppService::agent(const QString& plistName)
{
    return AppService(Kind::agent, plistName);
}

AppService AppService::loginItem(const QString& identifier)
{
    return AppService(Kind::loginItem, identifier);
}

QString AppService::policyPath()
{
    return folder() + QStringLiteral("/policy");
}

QString AppService::recordPath() const
{
    if (m_kind == Kind::agent)
        return folder() + QStringLiteral("/agents/") + m_name;
    return folder() + QStringLiteral("/login-items/") + m_name + QStringLiteral(".plist");
}

QString AppService::bundleItem() const
{
    // The name becomes part of a path, so one with a slash could lead out of the folder; it is
    // treated as not in the bundle.
    if (m_name.isEmpty() || m_name.contains(QLatin1Char('/')))
        return {};
    const QString contents = AppBundle::bundlePath() + QStringLiteral("/Contents/Library/");
    if (m_kind == Kind::agent) {
        const QString path = contents + QStringLiteral("LaunchAgents/") + m_name;
        return QFileInfo(path).isFile() ? path : QString();
    }
    const QDir items(contents + QStringLiteral("LoginItems"));
    // A login item is known by its identifier, not its folder name, so each app's Info.plist is
    // read until one matches exactly.
    for (const QString& entry : items.entryList({QStringLiteral("*.app")}, QDir::Dirs)) {
        const QString path = items.filePath(entry);
        if (readPlist(path + QStringLiteral("/Contents/Info.plist")).value(QStringLiteral("CFBundleIdentifier")) ==
            m_name)
            return path;
    }
    return {};
}

AppService::Status AppService::status() const
{
    // The bundle is asked before the record: a helper that has left the bundle is notFound even if
    // its record is still there.
    const QString item = bundleItem();
    if (item.isEmpty())
        return Status::notFound;
    const QVariant status = readPlist(recordPath()).value(QStringLiteral("status"));
    if (status == enabledName)
        return Status::enabled;
    if (status == approvalName)
        return Status::requiresApproval;
    // Reached without a record, with an unreadable one, or with a status that is neither of the
    // two words.
    return Status::notRegistered;
}

Result<void> AppService::registerService() const
{
    const QString item = bundleItem();
    if (item.isEmpty())
        return refusal(ENOENT);
    const QString answer = policy();
    if (answer == QStringLiteral("refuse"))
        return refusal(EPERM);
    // Reports success but writes no record, so status() keeps its earlier answer.
    if (answer == QStringLiteral("ignore"))
        return {};
    // An agent's record starts as a copy of its own property list, while a login item's holds just
    // the two keys added below. Registering again builds the record anew.
    QVariantMap record = m_kind == Kind::agent ? readPlist(item) : QVariantMap();
    record.insert(QStringLiteral("bundlePath"), AppBundle::bundlePath());
    record.insert(QStringLiteral("status"), answer == QStringLiteral("approve") ? approvalName : enabledName);
    const std::optional<QByteArray> xml = PropertyList::toXml(record);
    if (!xml)
        return FileError::writeUnknown();
    const QString path = recordPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return FileError::fromErrno(errno, path);
    if (Result<void> written = AtomicFile::write(path, *xml, 0600); !written)
        return written;
    // The record is already written here, so the caller gets an error while status() gives
    // requiresApproval. Callers must ask status() to tell this from a plain refusal.
    if (answer == QStringLiteral("approve"))
        return refusal(EPERM); // registered, but waiting for the user
    return {};
}

Result<void> AppService::unregisterService() const
{
    // Only "refuse" matters here. The bundle isn't consulted, so a record can be removed after its
    // helper has gone.
    if (policy() == QStringLiteral("refuse"))
        return refusal(EPERM);
    const QString path = recordPath();
    if (!QFileInfo::exists(path))
        return refusal(ENOENT);
    if (!QFile::remove(path))
        return FileError::fromErrno(errno, path);
    return {};
}

void AppService::openSystemSettingsLoginItems()
{
    const QString log = MacRoot::path(QStringLiteral("/private/var/stand-in/system-settings.log"));
    // The log's folder may not exist yet, and opening the file wouldn't create it. Failure here or
    // below is silent.
    QDir().mkpath(QFileInfo(log).absolutePath());
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write("x-apple.systempreferences:com.apple.LoginItems-Settings.extension\n");
}
