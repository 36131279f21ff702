#pragma once

#include "DockLayout.h"
#include "DockThemeDetails.h"
#include "Glass.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// One whole Dock look: the unit that is drafted, compared, applied, kept in profiles and in the login record.
struct DockStyle
{
    std::optional<int> radius;
    Glass glass = Glass::system;
    std::optional<DockLayout> layout;
    std::optional<DockThemeDetails> details;
    std::optional<bool> runningIndicators;

    bool valid() const;
    bool requiresPatch() const;

    DockStyle standardSettingsOnly() const;
    DockStyle replacingTint(const DockStyle& source) const;
    DockStyle withoutNativeTheme() const;
    DockStyle savedAppearance() const;
    std::optional<DockStyle> runtimeAppearance() const;
    DockStyle appliedPreview(bool tintActive, bool customAppearanceAvailable) const;
    DockStyle previewingBackground(const DockStyle& source) const;
    std::optional<DockStyle> appearanceWithoutTint() const;

    QJsonObject toJson() const;
    static std::optional<DockStyle> fromJson(const QJsonValue& value);
    // Compact JSON of the look; nothing when it holds a number that JSON cannot carry.
    std::optional<QByteArray> encoded() const;
    static std::optional<DockStyle> decode(const QByteArray& bytes);

    bool operator==(const DockStyle&) const = default;
};
