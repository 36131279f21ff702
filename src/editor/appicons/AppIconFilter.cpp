/*
 * Converts the gallery filters to and from the text that is both shown and stored. The switch in
 * rawValue is the one table of names, and fromRawValue searches it by way of allCases, so a new
 * filter has to be added to both or its stored choice is not found again.
 */
#include "AppIconFilter.h"

QString AppIconFilters::rawValue(AppIconFilter filter)
{
    switch (filter) {
    case AppIconFilter::all:
        return QStringLiteral("All Apps");
    case AppIconFilter::installed:
        return QStringLiteral("Installed");
    case AppIconFilter::editable:
        return QStringLiteral("Editable");
    case AppIconFilter::system:
        return QStringLiteral("macOS");
    case AppIconFilter::folders:
        return QStringLiteral("Folders");
    case AppIconFilter::trash:
        return QStringLiteral("Trash");
    case AppIconFilter::customized:
        return QStringLiteral("Customized");
    }
    return QString();
}

std::optional<AppIconFilter> AppIconFilters::fromRawValue(const QString& raw)
{
    for (const AppIconFilter filter : allCases()) {
        // An exact comparison: "macOS" gives system, while "macos" gives none.
        if (rawValue(filter) == raw)
            return filter;
    }
    return std::nullopt;
}

const QList<AppIconFilter>& AppIconFilters::allCases()
{
    // The list's order is the order the filters are offered in.
    static const QList<AppIconFilter> cases{AppIconFilter::all,       AppIconFilter::installed, AppIconFilter::editable,
                                            AppIconFilter::system,    AppIconFilter::folders,   AppIconFilter::trash,
                                            AppIconFilter::customized};
    return cases;
}
