#pragma once

#include "model/IconTheme.h"

#include <QColor>
#include <QString>
#include <optional>

// The numbers and colour of the icon effect controls: what their amounts read and what their colour picker
// writes. Plain functions.
namespace DockIconEffectText {

// The hue rounded to a whole degree (halves away from zero), then "°".
QString hue(double degrees);
// The fraction × 100 rounded (halves away from zero), then "%": saturation and strength.
QString percent(double fraction);
// The colour's red, green and blue in sRGB, each clamped into 0…1 (a negative or not-a-number component reads
// 0); nothing for a colour with no sRGB form.
std::optional<IconTheme::Tint> tint(const QColor& color);
QColor color(const IconTheme::Tint& tint);

} // namespace DockIconEffectText
