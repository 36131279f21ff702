#pragma once

#include <QString>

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
};
