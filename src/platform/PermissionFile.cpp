#include "PermissionFile.h"

#include "AtomicFile.h"
#include "Numbers.h"
#include "PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>
#include <limits>
#include <optional>

namespace {

constexpr qint64 fileLimit = 64 * 1024;

// The dictionary; an empty map for a missing file, nothing for one that cannot be read.
std::optional<QVariantMap> readDictionary(const QString& path)
{
    Result<QByteArray> bytes = AtomicFile::read(path, fileLimit);
    if (!bytes)
        return bytes.error().code == FileError::Code::ReadNoSuchFile ? std::optional<QVariantMap>(QVariantMap())
                                                                     : std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

bool grantedIn(const std::optional<QVariantMap>& dictionary, const QString& key)
{
    if (!dictionary)
        return false;
    const QVariant value = dictionary->value(key);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

PermissionFile::PermissionFile(QString path, QString grantedKey, QString askedCountKey)
    : m_path(std::move(path)), m_grantedKey(std::move(grantedKey)), m_askedCountKey(std::move(askedCountKey))
{
}

bool PermissionFile::granted() const
{
    return grantedIn(readDictionary(m_path), m_grantedKey);
}

bool PermissionFile::ask() const
{
    std::optional<QVariantMap> dictionary = readDictionary(m_path);
    if (grantedIn(dictionary, m_grantedKey))
        return true;
    if (!dictionary)
        return false;
    const std::optional<double> asked = PropertyList::number(dictionary->value(m_askedCountKey));
    const qlonglong count = asked ? Numbers::clampedInteger(*asked, 0, std::numeric_limits<qint32>::max() - 1) : 0;
    dictionary->insert(m_askedCountKey, count + 1);
    const std::optional<QByteArray> xml = PropertyList::toXml(*dictionary);
    if (xml && QDir().mkpath(QFileInfo(m_path).path()))
        AtomicFile::write(m_path, *xml);
    return false;
}
