/*
 * Converts between a preset's look, the numbers the controls edit and the style the sample Dock
 * draws. fromPreset() fills the state, edits change it in place, and style() hands it back as a
 * DockStyle. Fractions are cut off, not rounded, wherever a value becomes a text or an integer.
 */
#include "DockAppearanceSampleState.h"

#include "HexColor.h"

#include <algorithm>

namespace {

// The cast drops the fraction just as style() does for the radius, so 12.9 reads as 12 and the
// text agrees with the corner drawn.
QString whole(double value, const QString& unit)
{
    return QString::number(static_cast<long long>(value)) + unit;
}

} // namespace

DockAppearanceSampleState DockAppearanceSampleState::fromPreset(DockPreset preset)
{
    const DockStyle look = DockPresets::appearance(preset, Glass::system);
    DockAppearanceSampleState state;
    state.radius = look.radius ? double(*look.radius) : 19;
    state.details = look.details.value_or(DockThemeDetails());
    state.glass = look.glass;
    return state;
}

QString DockAppearanceSampleState::title(bool icons, const std::optional<DockIconItem>& focusedItem)
{
    if (!icons)
        return QStringLiteral("Dock appearance preview");
    if (!focusedItem)
        return QStringLiteral("Dock icons preview");
    return focusedItem->name + QStringLiteral(" icon preview");
}

DockStyle DockAppearanceSampleState::style() const
{
    DockStyle style;
    style.radius = static_cast<int>(radius);
    style.glass = glass;
    style.details = details;
    return style;
}

QString DockAppearanceSampleState::radiusText() const
{
    return whole(radius, QStringLiteral(" pt"));
}

QString DockAppearanceSampleState::opacityText() const
{
    return whole(details.opacity, QStringLiteral("%"));
}

QString DockAppearanceSampleState::tintOpacityText() const
{
    return whole(details.tintOpacity, QStringLiteral("%"));
}

bool DockAppearanceSampleState::pickTint(const QColor& color)
{
    const std::optional<QString> hex = HexColor::hex(color);
    if (!hex)
        return false;
    details.tint = *hex;
    details.useTint = true;
    return true;
}

double DockAppearanceSampleState::iconShape() const
{
    // A stored -10 puts the slider at 0, while iconShapeText() still prints -10%.
    return double(std::max(details.allIconRadiusPercent.value_or(0), 0));
}

void DockAppearanceSampleState::setIconShape(double value)
{
    // Even 0 is stored as a set value, and a set value makes DockPreview::renderJobs() pass over
    // the per-app radii.
    details.allIconRadiusPercent = static_cast<int>(value);
}

QString DockAppearanceSampleState::iconShapeText() const
{
    return QString::number(details.allIconRadiusPercent.value_or(0)) + QStringLiteral("%");
}

IconTheme DockAppearanceSampleState::iconTheme() const
{
    if (details.iconTheme)
        return *details.iconTheme;
    IconTheme fresh;
    fresh.name = QStringLiteral("Preview");
    return fresh;
}
