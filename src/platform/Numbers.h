#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// The one way doubles from files become integers: clamp first, then truncate, so no value is out of range
// of the cast. NaN becomes the lower bound.
namespace Numbers {

inline std::int64_t clampedInteger(double value, std::int64_t lower, std::int64_t upper)
{
    if (std::isnan(value) || value <= static_cast<double>(lower))
        return lower;
    if (value >= static_cast<double>(upper))
        return upper;
    return static_cast<std::int64_t>(value);
}

inline int clampedInt(double value, int lower, int upper)
{
    return static_cast<int>(clampedInteger(value, lower, upper));
}

// An integer only when the value is finite, whole and inside [lower, upper].
inline std::optional<std::int64_t> exactInteger(double value, std::int64_t lower, std::int64_t upper)
{
    if (!std::isfinite(value) || value < static_cast<double>(lower) || value > static_cast<double>(upper))
        return std::nullopt;
    if (std::trunc(value) != value)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

inline bool inRange(double value, double lower, double upper)
{
    return value >= lower && value <= upper; // false for NaN
}

} // namespace Numbers
