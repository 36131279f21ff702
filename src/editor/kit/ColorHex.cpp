#include "ColorHex.h"

#include <algorithm>

namespace {

int byte(float component)
{
    if (!(component >= 0)) // also NaN
        return 0;
    return static_cast<int>(std::min(component, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::optional<QString> ColorHex::hex(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor srgb = color.spec() == QColor::ExtendedRgb ? color : color.toExtendedRgb();
    float red = 0, green = 0, blue = 0;
    srgb.getRgbF(&red, &green, &blue);
    return QString::asprintf("%02X%02X%02X", byte(red), byte(green), byte(blue));
}
