#pragma once

#include <QList>
#include <QString>
#include <optional>

// The App Icons gallery's filters, in the picker's order; the raw value is the label and the stored setting.
enum class AppIconFilter
{
    all,
    installed,
    editable,
    system,
    folders,
    trash,
    customized,
};

namespace AppIconFilters {
QString rawValue(AppIconFilter filter);
// None for any text that names no filter.
std::optional<AppIconFilter> fromRawValue(const QString& raw);
const QList<AppIconFilter>& allCases();
} // namespace AppIconFilters
