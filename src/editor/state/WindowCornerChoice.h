#pragma once

#include <QVariant>
#include <optional>

// The app-window corner choices; the raw value is the radius written, −1 the system's own, −2 one of the user's.
enum class WindowCornerChoice
{
    sharp = 0,
    subtle = 8,
    systemDefault = -1,
    rounded = 26,
    custom = -2,
};

namespace WindowCornerChoices {
std::optional<WindowCornerChoice> fromRawValue(int raw);
} // namespace WindowCornerChoices

// What the editor starts its app-window corner drafts from: the stored "NSConvolutionOverride1" value.
struct WindowCornerSeed
{
    WindowCornerChoice choice = WindowCornerChoice::systemDefault;
    double radius = 26;
    // The value as read, not rounded; nothing when absent or not a number.
    std::optional<double> appliedRadius{};

    // An absent or non-numeric value (NaN too) is the system default with radius 26. Otherwise the value rounded
    // half away from zero picks the choice: negative, or no choice of that raw value, is custom; the radius is
    // the rounded value clamped to 0...48, which also holds values beyond the integer range.
    static WindowCornerSeed from(const QVariant& stored);

    bool operator==(const WindowCornerSeed&) const = default;
};
