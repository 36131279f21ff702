/*
 * Passes the colour straight to HexColor, which does the conversion.
 */
#include "ColorHex.h"

#include "preview/HexColor.h"

std::optional<QString> ColorHex::hex(const QColor& color)
{
    return HexColor::hex(color);
}
