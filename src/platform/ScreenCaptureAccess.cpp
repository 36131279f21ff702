#include "ScreenCaptureAccess.h"

#include "AtomicFile.h"
#include "MacRoot.h"
#include "Numbers.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>
#include <limits>
#include <optional>

namespace {

constexpr qint64 fileLimit = 64 * 1024;

const QString grantedKey = QStringLiteral("granted");
const QString requestCountKey = QStringLiteral("requestCount");

// The dictionary; an empty map for a missing file, nothing for one that cannot be read.
std::optional<QVariantMap> readAccess()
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

bool granted(const std::optional<QVariantMap>& access)
{
    if (!access)
        return false;
    const QVariant value = access->value(grantedKey);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

QString ScreenCaptureAccess::path()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/screen-capture.plist"));
}

bool ScreenCaptureAccess::preflight()
{
    return granted(readAccess());
}

bool ScreenCaptureAccess::request()
{
    std::optional<QVariantMap> access = readAccess();
    if (granted(access))
        return true;
    if (!access)
        return false;
    const std::optional<double> shown = PropertyList::number(access->value(requestCountKey));
    const qlonglong count = shown ? Numbers::clampedInteger(*shown, 0, std::numeric_limits<qint32>::max() - 1) : 0;
    access->insert(requestCountKey, count + 1);
    const std::optional<QByteArray> xml = PropertyList::toXml(*access);
    if (xml && QDir().mkpath(QFileInfo(path()).absolutePath()))
        AtomicFile::write(path(), *xml);
    return false;
}
