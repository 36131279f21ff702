#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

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

// The radius an Apply writes: the choice's own, the whole part of radius (clamped into 0...48) for custom, none for
// the system default.
std::optional<int> proposedRadius(WindowCornerChoice choice, double radius);
// The proposal is what the system holds: both none, or the proposal (0 counted as the 0.01 stored) equals applied.
bool matchesApplied(std::optional<int> proposal, std::optional<double> applied);
// The pane's footnote for whether the proposal matches the applied value.
QString footnote(bool matchesApplied);

inline const QString progress = QStringLiteral("Updating app windows…");
inline const QString finderRestartFailed = QStringLiteral("Finder couldn’t be relaunched. ");
inline const QString reopenApps = QStringLiteral(" Reopen apps to apply it.");

// The message of a successful corner write: with Finder's restart outcome after a blank (its failure prefixed),
// else the hint to reopen apps when none will be relaunched.
QString appliedMessage(const QString& cornerMessage, std::optional<std::pair<bool, QString>> finderRestart,
                       bool relaunchesApps);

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
