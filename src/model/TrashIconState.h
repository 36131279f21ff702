#pragma once

#include "DockArtwork.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

struct DockThemeDetails;

// The Trash tile's two pictures.
enum class TrashIconState
{
    empty,
    full,
};

namespace TrashIconStates {
QString rawValue(TrashIconState state);
std::optional<TrashIconState> fromRawValue(const QString& raw);
const QList<TrashIconState>& allCases();

// The look's replacement artwork of the state: trashEmpty or trashFull.
std::optional<DockArtwork> DockThemeDetails::*artwork(TrashIconState state);

// The Dock's own picture from its resources, or a plain drawn trash can when the Dock has none.
QImage image(TrashIconState state, bool dark);
// The global domain says "AppleInterfaceStyle" = "Dark".
bool systemIsDark();
} // namespace TrashIconStates
