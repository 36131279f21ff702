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
    // Corner radius in points; absent = the look sets none.
    std::optional<int> radius{};
    Glass glass = Glass::system;
    // Absent = the standard settings are not part of the look.
    std::optional<DockLayout> layout{};
    // Absent = every native-theme setting at its default.
    std::optional<DockThemeDetails> details{};
    // The Dock's "show-process-indicators"; when present it wins over the layout's own value.
    std::optional<bool> runningIndicators{};

    static constexpr int maximumRadius = 48;
    static constexpr int minimumTileSize = 16;
    static constexpr int maximumTileSize = 128;

    // The plain Apple look: glass system, nothing else.
    static DockStyle apple();
    // Radius 26, glass system.
    static DockStyle tahoe();
    // Radius 0, clear glass.
    static DockStyle sharp();

    bool valid() const;
    bool requiresPatch() const;

    DockStyle standardSettingsOnly() const;
    // This look with exactly useTint, tint and tintOpacity of source; details that end at the defaults are dropped.
    DockStyle replacingTint(const DockStyle& source) const;
    DockStyle withoutNativeTheme() const;
    DockStyle savedAppearance() const;
    std::optional<DockStyle> runtimeAppearance() const;
    DockStyle appliedPreview(bool tintActive, bool customAppearanceAvailable) const;
    // Radius, glass and the background settings of source; always has details.
    DockStyle previewingBackground(const DockStyle& source) const;
    // The native part without the tint; nothing when the tint is all the look needs the helper for.
    std::optional<DockStyle> appearanceWithoutTint() const;

    QJsonObject toJson() const;
    static std::optional<DockStyle> fromJson(const QJsonValue& value);
    // Compact JSON of the look; nothing when it holds a number that JSON cannot carry.
    std::optional<QByteArray> encoded() const;
    static std::optional<DockStyle> decode(const QByteArray& bytes);

    bool operator==(const DockStyle&) const = default;
};
