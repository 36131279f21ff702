/*
 * Turns hexadecimal text into an opaque colour and a colour back into six digits, with unreadable
 * text falling to zero, which is black.
 */
#include "HexColor.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint32_t parse(const QString& text)
{
    qsizetype start = 0;
    if (text.startsWith(QLatin1Char('+')))
        start = 1;
    else if (text.startsWith(QLatin1Char('-')))
        return 0; // a negative number is out of range; "-0" is zero anyway
    if (start == text.size())
        return 0;
    std::uint64_t value = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return 0;
        // The sum is 64 bits wide so that one digit too many is still held exactly and caught
        // below, before it could wrap. Leading zeros may run to any length.
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<std::uint32_t>(value);
}

int byte(float component)
{
    if (!(component >= 0)) // also NaN
        return 0;
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128, written "80".
    return static_cast<int>(std::min(component, 1.0f) * 255.0f + 0.5f);
}

} // namespace

QColor HexColor::color(const QString& hex)
{
    const std::uint32_t value = parse(hex);
    // "FF8000" splits into 255, 128 and 0, while the short "F80" is the number 0x000F80 and gives
    // 0, 15 and 128.
    return QColor::fromRgbF(float((value >> 16) & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                            float(value & 0xFF) / 255.0f, 1.0f);
}

std::optional<QString> HexColor::hex(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor srgb = color.spec() == QColor::ExtendedRgb ? color : color.toExtendedRgb();
    float red = 0, green = 0, blue = 0;
    srgb.getRgbF(&red, &green, &blue);
    return QString::asprintf("%02X%02X%02X", byte(red), byte(green), byte(blue));
}
