/*
 * Supplies the texts and the look for each built-in Dock preset. A preset is first turned into a
 * complete DockStyle; where native theming is unavailable, that style is then reduced to the parts
 * that can still be applied, or refused. The raw value identifies a preset and is kept apart from
 * the title shown to the user.
 */
#include "DockPreset.h"

#include "FinderCorners.h"
#include "platform/Numbers.h"
#include "platform/RawValues.h"

#include <algorithm>

// fromRawValue() matches against these texts, so rewording one stops the old text from being
// recognised. Changes of wording belong in title(): tahoe is "Tahoe · 26 pt" here and "Tahoe"
// there.
QString DockPresets::rawValue(DockPreset preset)
{
    switch (preset) {
    case DockPreset::apple:
        return QStringLiteral("Apple Default");
    case DockPreset::matchFinder:
        return QStringLiteral("Match Finder");
    case DockPreset::tahoe:
        return QStringLiteral("Tahoe · 26 pt");
    case DockPreset::sharp:
        return QStringLiteral("Sharp glass · 0 pt");
    case DockPreset::invisible:
        return QStringLiteral("Invisible Shelf");
    case DockPreset::classic:
        return QStringLiteral("Classic 3D-style Shelf");
    case DockPreset::midnight:
        return QStringLiteral("Midnight");
    }
    return QStringLiteral("Apple Default");
}

std::optional<DockPreset> DockPresets::fromRawValue(const QString& raw)
{
    return caseWithRawValue(allCases(), &DockPresets::rawValue, raw);
}

// A new preset has to be added here as well, since fromRawValue() searches only this list.
const QList<DockPreset>& DockPresets::allCases()
{
    static const QList<DockPreset> cases{DockPreset::apple,   DockPreset::matchFinder, DockPreset::tahoe,
                                         DockPreset::sharp,   DockPreset::invisible,   DockPreset::classic,
                                         DockPreset::midnight};
    return cases;
}

QString DockPresets::title(DockPreset preset, bool nativeAvailable)
{
    switch (preset) {
    case DockPreset::apple:
        return QStringLiteral("Apple Default");
    case DockPreset::matchFinder:
        return QStringLiteral("Match Finder");
    case DockPreset::tahoe:
        return QStringLiteral("Tahoe");
    case DockPreset::sharp:
        return QStringLiteral("Sharp Glass");
    case DockPreset::invisible:
        return QStringLiteral("Invisible Shelf");
    case DockPreset::classic:
        return QStringLiteral("Classic 3D");
    case DockPreset::midnight:
        // Without native theming only the tint of this look is applied, and the title says so.
        return nativeAvailable ? QStringLiteral("Midnight") : QStringLiteral("Midnight Tint");
    }
    return QStringLiteral("Apple Default");
}

DockStyle DockPresets::appearance(DockPreset preset, Glass currentGlass)
{
    switch (preset) {
    case DockPreset::apple:
        return DockStyle::apple();
    case DockPreset::matchFinder: {
        DockStyle style;
        // Finder's radius is capped first and then made a whole number from 0 to the maximum, as
        // the style stores an integer.
        const double radius = std::min(FinderCorners::effectiveWindowRadius(), double(DockStyle::maximumRadius));
        style.radius = Numbers::clampedInt(radius, 0, DockStyle::maximumRadius);
        style.glass = currentGlass;
        return style;
    }
    case DockPreset::tahoe:
        return DockStyle::tahoe();
    case DockPreset::sharp:
        return DockStyle::sharp();
    case DockPreset::invisible: {
        DockThemeDetails details;
        details.opacity = 0;
        details.separator = 0;
        DockStyle style;
        style.details = details;
        return style;
    }
    case DockPreset::classic: {
        DockStyle style;
        style.radius = 0;
        style.details = DockThemeDetails::classicShelf();
        return style;
    }
    case DockPreset::midnight: {
        DockThemeDetails details;
        details.opacity = 45;
        // This flag is what lets the preset pass the tint test in applicableAppearance() when
        // native theming is unavailable.
        details.useTint = true;
        details.tint = QStringLiteral("172340");
        details.tintOpacity = 78;
        details.borderWidth = 1;
        DockStyle style;
        style.radius = 16;
        style.details = details;
        return style;
    }
    }
    return DockStyle::apple();
}

std::optional<DockStyle> DockPresets::applicableAppearance(DockPreset preset, Glass currentGlass, bool nativeAvailable)
{
    const DockStyle look = appearance(preset, currentGlass);
    if (nativeAvailable)
        return look;
    // Apple is let through without a tint because it stands for the default look.
    if (preset != DockPreset::apple && (!look.details || !look.details->useTint))
        return std::nullopt;
    // Starts from a default style so that settings which need native theming, such as midnight's
    // radius of 16, are not copied. Layout and running indicators are taken over directly, and
    // replacingTint() receives the full look for the tint.
    DockStyle plain;
    plain.layout = look.layout;
    plain.runningIndicators = look.runningIndicators;
    return plain.replacingTint(look);
}
