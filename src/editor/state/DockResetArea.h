#pragma once

#include "model/DockStyle.h"

#include <QString>
#include <QStringList>

// The four areas "Reset to Apple Defaults" returns to Apple's values.
enum class DockResetArea
{
    appearance,
    settings,
    iconStyle,
    iconArtwork,
};

namespace DockResetAreas {

inline const QString progress = QStringLiteral("Restoring Apple defaults…");
inline const QString restored = QStringLiteral("Apple defaults restored.");

// The look with the area at Apple's defaults; the applied look and the draft change alike.
DockStyle reset(DockStyle style, DockResetArea area);
// The com.apple.dock keys the engine puts back for the area.
QStringList keys(DockResetArea area);
// The settings reset also removes the Dock's spacers.
bool removesSpacers(DockResetArea area);

} // namespace DockResetAreas
