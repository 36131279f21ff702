#pragma once

#include <QFont>

class QPaintDevice;

// Fonts of the samples. Sizes are in the painter's units (points), whatever the device's resolution.
namespace PreviewText {

// Second-level title, caption and second caption sizes of the system's text styles.
constexpr double titleSize = 17;
constexpr double captionSize = 10;
constexpr double caption2Size = 10;

QFont font(double size, QFont::Weight weight, const QPaintDevice* device);

} // namespace PreviewText
