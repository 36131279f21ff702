#include "DockAppIcon.h"

#include "ImageCodec.h"
#include "Json.h"

#include <QTextBoundaryFinder>

namespace {

// Counts grapheme clusters, stopping once the count passes limit.
int userPerceivedLength(const QString& text, int limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (count <= limit && finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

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

bool DockAppIcon::valid() const
{
    if (!supportsBundleIdentifier(bundleIdentifier))
        return false;
    const int nameLength = userPerceivedLength(appName, maximumNameCharacters);
    if (nameLength < 1 || nameLength > maximumNameCharacters)
        return false;
    if (cornerRadiusPercent &&
        (*cornerRadiusPercent < minimumRadiusPercent || *cornerRadiusPercent > maximumRadiusPercent))
        return false;
    return artwork.valid();
}

bool DockAppIcon::hasCustomArtwork() const
{
    if (usesOriginalArtwork)
        return !*usesOriginalArtwork;
    return artwork.name != existingAppIconName();
}

Result<DockArtwork> DockAppIcon::artworkForDock() const
{
    return artwork.shaped(cornerRadiusPercent.value_or(0));
}

std::optional<QImage> DockAppIcon::previewImage() const
{
    Result<std::optional<QImage>> rendered = artwork.renderedImage(cornerRadiusPercent.value_or(0));
    if (rendered.ok() && rendered.value() && !rendered.value()->isNull())
        return *rendered.value();
    return ImageCodec::decode(artwork.data, ImageCodec::Orientation::applied);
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
