#pragma once

#include <QColor>
#include <QString>
#include <optional>

// The colour well's side of a look's hex colours: the six upper-case digits written for a picked colour.
namespace ColorHex {

// Red, green and blue of the colour in sRGB, each capped to 0…1 and written as channel × 255 + 0.5 truncated,
// with "%02X"; alpha is dropped. Nothing for a colour that has no sRGB form.
std::optional<QString> hex(const QColor& color);

} // namespace ColorHex
