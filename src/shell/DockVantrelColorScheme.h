#pragma once

#include "model/DockVantrelAppearance.h"

#include <QPalette>

// The light or dark scheme of the application's own windows.
namespace DockVantrelColorScheme {

// Light and Dark as chosen; System follows the system's appearance.
bool isDark(DockVantrelAppearance appearance, bool systemIsDark);
// Every text reads 4.5 : 1 on the window, the cards and fields of its scheme; the accent and the style's control
// outlines stand 3 : 1 from them.
QPalette palette(bool dark);
// Makes the application's style and the scheme's palette those of every widget.
void apply(bool dark);

} // namespace DockVantrelColorScheme
