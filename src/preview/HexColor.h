#pragma once

#include <QColor>
#include <QString>

// The colours of a look: six hexadecimal digits of red, green and blue without "#".
namespace HexColor {

// Reads the text as an unsigned 32-bit number in base 16 (optional leading "+"); anything unreadable is black.
// Bits 24-31 are ignored; no shorthand is expanded. Always opaque sRGB.
QColor color(const QString& hex);

} // namespace HexColor
