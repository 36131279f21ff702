#pragma once

#include <QString>

// The application's own appearance: following the system, light or dark.
enum class DockVantrelAppearance
{
    system,
    light,
    dark,
};

namespace DockVantrelAppearances {
inline QString rawValue(DockVantrelAppearance appearance)
{
    switch (appearance) {
    case DockVantrelAppearance::light:
        return QStringLiteral("Light");
    case DockVantrelAppearance::dark:
        return QStringLiteral("Dark");
    case DockVantrelAppearance::system:
        break;
    }
    return QStringLiteral("System");
}
} // namespace DockVantrelAppearances
