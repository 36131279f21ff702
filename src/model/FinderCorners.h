#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Finder's corner preferences and the window corner radius that apps use. Only numbers count as values; a key
// holding anything else is treated as not set.
class FinderCorners
{
public:
    FinderCorners() = delete;

    static constexpr double defaultWindowRadius = 16;

    // "com.apple.finder"
    static const QString& domain();
    // Window corner radius in points, read from Finder's domain and from the any-application domain.
    static const QString& window();
    // Finder's sidebar corner radius in points, Finder's domain.
    static const QString& sidebar();

    // The window corner radius that apps use now, in whole points (halves away from zero). Finder's own value
    // wins whenever it is a number; 16 when no value is set or the value is not above 0.
    static double effectiveWindowRadius();

    // Sets Finder's sidebar key and, only when updateWindow is true, Finder's own window key (an invalid value
    // removes the key), synchronises Finder's domain and, when that worked, keeps the managed-preference record
    // of each key written. Returns the synchronisation's outcome; nothing is undone here.
    static bool writeSidebar(const QVariant& sidebar, const QVariant& windowRadius, bool updateWindow);
    // The value of a key in Finder's domain when it is a number; invalid otherwise.
    static QVariant finderNumber(const QString& key);
    // Finder's sidebar corner radius in points, when the key holds a number.
    static std::optional<double> sidebarRadius();
};
