#include "ScreenCaptureAccess.h"

#include "AtomicFile.h"
#include "MacRoot.h"
#include "Numbers.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

namespace {

constexpr qint64 fileLimit = 64 * 1024;

const QString grantedKey = QStringLiteral("granted");
const QString requestCountKey = QStringLiteral("requestCount");

// The permission dictionary; an empty map for a missing file, nothing for one that cannot be read.
std::optional<QVariantMap> readPermission()
{
    Result<QByteArray> bytes = AtomicFile::read(ScreenCaptureAccess::path(), fileLimit);
    if (!bytes)
        return bytes.error().code == FileError::Code::ReadNoSuchFile ? std::optional<QVariantMap>(QVariantMap())
                                                                     : std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

bool granted(const std::optional<QVariantMap>& permission)
{
    if (!permission)
        return false;
    const QVariant value = permission->value(grantedKey);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

QString ScreenCaptureAccess::path()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/screen-capture.plist"));
}

bool ScreenCaptureAccess::preflight()
{
    return granted(readPermission());
}

bool ScreenCaptureAccess::request()
{
    std::optional<QVariantMap> permission = readPermission();
    if (granted(permission))
        return true;
    // A file that cannot be read is left as it is.
    if (!permission)
        return false;
    const std::optional<double> asked = PropertyList::number(permission->value(requestCountKey));
    const qlonglong count = asked ? Numbers::clampedInteger(*asked, 0, std::numeric_limits<qint32>::max() - 1) : 0;
    permission->insert(requestCountKey, count + 1);
    const std::optional<QByteArray> xml = PropertyList::toXml(*permission);
    if (xml && QDir().mkpath(QFileInfo(path()).path()))
        AtomicFile::write(path(), *xml);
    return false;
}
