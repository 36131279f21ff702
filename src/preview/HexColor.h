#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colours of a look: six hexadecimal digits of red, green and blue without "#".
namespace HexColor {

// Reads the text as an unsigned 32-bit number in base 16 (optional leading "+"); anything unreadable is black.
// Bits 24-31 are ignored; no shorthand is expanded. Always opaque sRGB.
QColor color(const QString& hex);
// Red, green and blue of the colour in sRGB, each capped to 0…1 and written as channel × 255 + 0.5 truncated,
// with "%02X"; alpha is dropped. Nothing for a colour that has no sRGB form.
std::optional<QString> hex(const QColor& color);

} // namespace HexColor
