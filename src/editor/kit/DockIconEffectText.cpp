/*
 * Formats the theme's numbers as amount texts and converts colours to and from the theme's tint.
 */
#include "DockIconEffectText.h"

#include <algorithm>
#include <cmath>

namespace {

double unit(float component)
{
    if (!(component >= 0)) // also NaN
        return 0;
    return std::min(double(component), 1.0);
}

} // namespace

QString DockIconEffectText::hue(double degrees)
{
    return QString::number(std::lround(degrees)) + QStringLiteral("°");
}

QString DockIconEffectText::percent(double fraction)
{
    return QString::number(std::lround(fraction * 100)) + QStringLiteral("%");
}

std::optional<IconTheme::Tint> DockIconEffectText::tint(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    // A colour already in extended RGB may hold components outside 0…1; unit() brings them into
    // range below.
    const QColor srgb = color.spec() == QColor::ExtendedRgb ? color : color.toExtendedRgb();
    float red = 0, green = 0, blue = 0;
    srgb.getRgbF(&red, &green, &blue);
    return IconTheme::Tint{unit(red), unit(green), unit(blue)};
}

QColor DockIconEffectText::color(const IconTheme::Tint& tint)
{
    // The tint carries no alpha, so the colour is made fully opaque.
    return QColor::fromRgbF(float(tint.red), float(tint.green), float(tint.blue), 1.0f);
}
