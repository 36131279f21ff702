#pragma once

#include "DockArtwork.h"
#include "platform/Result.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <optional>

// One app's own Dock icon: replacement artwork, a corner shape of its own, or both. Keyed by bundle identifier.
struct DockAppIcon
{
    QString bundleIdentifier{};
    QString appName{};
    DockArtwork artwork{};
    std::optional<int> cornerRadiusPercent{};
    // Absent: the artwork's name tells whether it is the app's own icon.
    std::optional<bool> usesOriginalArtwork{};

    // The most overrides one look may hold.
    static constexpr int limit = 16;
    static constexpr qsizetype maximumBundleIdentifierBytes = 128;
    static constexpr int maximumNameCharacters = 128;
    static constexpr int minimumRadiusPercent = -100;
    static constexpr int maximumRadiusPercent = 100;

    // The name of artwork captured from the installed app.
    static QString existingAppIconName();

    const QString& id() const { return bundleIdentifier; }

    // 1...128 UTF-8 bytes, each an ASCII letter, digit, "-" or ".".
    static bool supportsBundleIdentifier(const QString& identifier);
    // appName counts user-perceived characters, not bytes.
    bool valid() const;
    bool hasCustomArtwork() const;

    // The artwork shaped with the app's radius (0 when absent, which leaves it unchanged).
    Result<DockArtwork> artworkForDock() const;
    // The shaped image; the plain decoded artwork when shaping fails or gives nothing; nothing when the bytes
    // are no image at all.
    std::optional<QImage> previewImage() const;

    QJsonObject toJson() const;
    static std::optional<DockAppIcon> fromJson(const QJsonValue& value);

    bool operator==(const DockAppIcon&) const = default;
};
