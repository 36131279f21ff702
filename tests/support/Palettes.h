#pragma once

#include <QPalette>

// The dark palette that screenshot tests show a widget in beside the style's standard (light) one.
namespace Palettes {

QPalette dark();

} // namespace Palettes
