#include "BundleInfo.h"

#include "AtomicFile.h"
#include "MacPath.h"
#include "MacRoot.h"
#include "PropertyList.h"

#include <QFileInfo>

namespace {

QVariantMap readInfo(const QString& realBundlePath)
{
    const Result<QByteArray> bytes =
        AtomicFile::read(realBundlePath + QStringLiteral("/Contents/Info.plist"), BundleInfo::maximumInfoSize);
    if (!bytes.ok())
        return {};
    const std::optional<QVariant> value = PropertyList::fromXml(*bytes);
    // Only a dictionary root is accepted.
    return value && value->typeId() == QMetaType::QVariantMap ? value->toMap() : QVariantMap();
}

} // namespace

std::optional<BundleInfo> BundleInfo::open(const QString& macPath)
{
    if (!MacPath::isDirectory(macPath))
        return std::nullopt;
    // The object keeps the Mac path it was given; the mapped path serves only for reading.
    return BundleInfo(macPath, readInfo(MacRoot::path(macPath)));
}

std::optional<BundleInfo> BundleInfo::openAtRealPath(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    return BundleInfo(path, readInfo(path));
}

std::optional<QString> BundleInfo::string(const QString& key) const
{
    const QVariant value = m_info.value(key);
    // The type is checked because QVariant would turn a number into text: an integer 5 gives
    // nothing, not "5".
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}
