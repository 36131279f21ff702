#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The Dock's screen edge; the raw value is the "orientation" preference.
enum class DockEdge
{
    left,
    bottom,
    right,
};

namespace DockEdges {
QString rawValue(DockEdge edge);
QString label(DockEdge edge);
std::optional<DockEdge> fromRawValue(const QString& raw);
const QList<DockEdge>& allCases();
} // namespace DockEdges

// The ten behaviour settings of the Dock, one com.apple.dock key each.
struct DockBehavior
{
    enum class MinimizeEffect
    {
        genie,
        scale,
    };
    static QString rawValue(MinimizeEffect effect);
    static std::optional<MinimizeEffect> effectFromRawValue(const QString& raw);

    double magnificationSize = 96;
    double revealDelay = 0.5;
    double revealDuration = 0.5;
    bool indicators = true;
    bool recents = true;
    bool animateLaunch = true;
    bool minimizeIntoApp = false;
    MinimizeEffect minimizeEffect = MinimizeEffect::genie;
    bool runningOnly = false;
    bool highlightStacks = false;

    static DockBehavior defaults() { return {}; }
    static const QStringList& keys();

    bool valid() const;
    QVariantMap preferences() const;
    static DockBehavior current();

    QJsonObject toJson() const;
    static std::optional<DockBehavior> fromJson(const QJsonValue& value);

    bool operator==(const DockBehavior&) const = default;
};

// Tile size, screen edge, auto-hide, magnification and the optional behaviour settings.
struct DockLayout
{
    int size = 64;
    DockEdge edge = DockEdge::bottom;
    bool autoHide = false;
    bool magnify = false;
    std::optional<DockBehavior> behavior{};

    static DockLayout defaults() { return {}; }
    static const QString& domain();
    static const QStringList& keys();
    // DockLayout::keys() followed by DockBehavior::keys(): the 14 keys the Dock resets put back.
    static const QStringList& resetKeys();

    QVariantMap preferences() const;
    // Leaves behavior absent.
    static DockLayout current();
    // The raw value of one com.apple.dock key; invalid when not set.
    static QVariant read(const QString& key);

    // The current values of the listed keys that are present in com.apple.dock.
    static QVariantMap snapshot(const QStringList& keys);
    // Sets every entry of values, removes the listed keys that values lacks, synchronises the domain and, when
    // that worked, keeps the managed-preference record of each listed key; when it failed, drops every unsaved
    // change of the domain. Returns the synchronisation's outcome.
    static bool write(const QVariantMap& values, const QStringList& keys);

    QJsonObject toJson() const;
    static std::optional<DockLayout> fromJson(const QJsonValue& value);

    bool operator==(const DockLayout&) const = default;
};
