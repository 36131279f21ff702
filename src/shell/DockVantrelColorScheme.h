#pragma once

#include "model/DockVantrelAppearance.h"

#include <QPalette>

// The light or dark scheme of the application's own windows.
namespace DockVantrelColorScheme {

// Light and Dark as chosen; System follows the system's appearance.
bool isDark(DockVantrelAppearance appearance, bool systemIsDark);
QPalette palette(bool dark);

} // namespace DockVantrelColorScheme
