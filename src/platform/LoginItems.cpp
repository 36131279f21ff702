/*
 * Works out the state of a login item from the Info.plist files of the bundle's helper apps and
 * from the registry file. status() asks the bundle first, so an identifier still listed in the
 * registry counts as not found once its helper app is gone. The files are read afresh on each
 * call, through a helper that gives the same empty result for every kind of failure.
 */
#include "LoginItems.h"

#include "AppBundle.h"
#include "AtomicFile.h"
#include "MacRoot.h"
#include "PropertyList.h"

#include <QDir>

namespace {

constexpr qint64 registryLimit = 1024 * 1024;
constexpr qint64 infoLimit = 1024 * 1024;

std::optional<QVariantMap> dictionaryFile(const QString& path, qint64 limit)
{
    Result<QByteArray> bytes = AtomicFile::read(path, limit);
    if (!bytes)
        return std::nullopt;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

bool bundleHoldsItem(const QString& bundleIdentifier)
{
    const QDir items(AppBundle::bundlePath() + QStringLiteral("/Contents/Library/LoginItems"));
    const QStringList apps = items.entryList({QStringLiteral("*.app")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& app : apps) {
        const std::optional<QVariantMap> info =
            dictionaryFile(items.filePath(app) + QStringLiteral("/Contents/Info.plist"), infoLimit);
        // A helper app without a readable Info.plist gives an invalid value and is passed over;
        // the search goes on.
        const QVariant identifier = info ? info->value(QStringLiteral("CFBundleIdentifier")) : QVariant();
        // The type is tested because toString() also turns numbers into text: the integer 7 would
        // match "7".
        if (identifier.typeId() == QMetaType::QString && identifier.toString() == bundleIdentifier)
            return true;
    }
    return false;
}

} // namespace

QString LoginItems::registryPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/login-items.plist"));
}

LoginItems::Status LoginItems::status(const QString& bundleIdentifier)
{
    if (!bundleHoldsItem(bundleIdentifier))
        return Status::notFound;
    const std::optional<QVariantMap> registry = dictionaryFile(registryPath(), registryLimit);
    const QVariant value = registry ? registry->value(bundleIdentifier) : QVariant();
    // A missing registry and an absent key both leave an invalid QVariant, so this one test covers
    // them.
    if (value.typeId() != QMetaType::QString)
        return Status::notRegistered;
    if (value.toString() == QStringLiteral("enabled"))
        return Status::enabled;
    if (value.toString() == QStringLiteral("requiresApproval"))
        return Status::requiresApproval;
    return Status::notRegistered;
}
