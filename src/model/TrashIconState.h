#pragma once

#include "DockArtwork.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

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

// The Dock's own picture from its resources, or a plain drawn trash can when the Dock has none.
QImage image(TrashIconState state, bool dark);
// The global domain says "AppleInterfaceStyle" = "Dark".
bool systemIsDark();
} // namespace TrashIconStates
