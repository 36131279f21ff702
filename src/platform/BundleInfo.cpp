#include "BundleInfo.h"

#include "AtomicFile.h"
#include "MacPath.h"
#include "MacRoot.h"
#include "PropertyList.h"

std::optional<BundleInfo> BundleInfo::open(const QString& macPath)
{
    if (!MacPath::isDirectory(macPath))
        return std::nullopt;
    QVariantMap info;
    const Result<QByteArray> bytes =
        AtomicFile::read(MacRoot::path(macPath + QStringLiteral("/Contents/Info.plist")), maximumInfoSize);
    if (bytes.ok()) {
        if (const std::optional<QVariant> value = PropertyList::fromXml(*bytes);
            value && value->typeId() == QMetaType::QVariantMap)
            info = value->toMap();
    }
    return BundleInfo(macPath, info);
}

std::optional<QString> BundleInfo::string(const QString& key) const
{
    const QVariant value = m_info.value(key);
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}
