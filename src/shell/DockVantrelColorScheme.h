#pragma once

#include "model/DockVantrelAppearance.h"

#include <QPalette>

// The light or dark scheme of the application's own windows.
namespace DockVantrelColorScheme {

// Light and Dark as chosen; System follows the system's appearance.
bool isDark(DockVantrelAppearance appearance, bool systemIsDark);
QPalette palette(bool dark);
// Whether a palette is a dark scheme's, by its window colour.
bool isDark(const QPalette& palette);
// The red of destructive actions in the scheme of the palette.
QColor destructive(const QPalette& palette);

} // namespace DockVantrelColorScheme
