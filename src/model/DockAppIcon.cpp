#include "DockAppIcon.h"

#include "Json.h"

QString DockAppIcon::existingAppIconName()
{
    return QStringLiteral("Existing app icon");
}

bool DockAppIcon::supportsBundleIdentifier(const QString& identifier)
{
    const QByteArray bytes = identifier.toUtf8();
    if (bytes.isEmpty() || bytes.size() > maximumBundleIdentifierBytes)
        return false;
    for (char byte : bytes) {
        const bool allowed = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                             (byte >= '0' && byte <= '9') || byte == '-' || byte == '.';
        if (!allowed)
            return false;
    }
    return true;
}

bool DockAppIcon::hasCustomArtwork() const
{
    if (usesOriginalArtwork)
        return !*usesOriginalArtwork;
    return artwork.name != existingAppIconName();
}

QJsonObject DockAppIcon::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1String("bundleIdentifier"), bundleIdentifier);
    object.insert(QLatin1String("appName"), appName);
    object.insert(QLatin1String("artwork"), artwork.toJson());
    Json::insertOptional(object, "cornerRadiusPercent", cornerRadiusPercent);
    Json::insertOptional(object, "usesOriginalArtwork", usesOriginalArtwork);
    return object;
}

std::optional<DockAppIcon> DockAppIcon::fromJson(const QJsonValue& value)
{
    JsonReader reader(value);
    DockAppIcon icon;
    icon.bundleIdentifier = reader.string("bundleIdentifier");
    icon.appName = reader.string("appName");
    icon.artwork = reader.nested<DockArtwork>("artwork");
    icon.cornerRadiusPercent = reader.optionalInteger("cornerRadiusPercent");
    icon.usesOriginalArtwork = reader.optionalBoolean("usesOriginalArtwork");
    if (!reader.ok())
        return std::nullopt;
    return icon;
}
