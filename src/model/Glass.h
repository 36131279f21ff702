#pragma once

#include <QList>
#include <QString>
#include <optional>

// The glass material of the Dock's background.
enum class Glass
{
    system,
    clear,
    opaque,
};

namespace Glasses {
QString rawValue(Glass glass);
QString title(Glass glass);
std::optional<Glass> fromRawValue(const QString& raw);
const QList<Glass>& allCases();
} // namespace Glasses
