#include "FinderCorners.h"

#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"

#include <cmath>
#include <optional>

namespace {

std::optional<double> number(const QString& domainName, const QString& key)
{
    return PropertyList::number(PreferenceDomain(domainName).value(key));
}

} // namespace

const QString& FinderCorners::domain()
{
    static const QString name = QStringLiteral("com.apple.finder");
    return name;
}

const QString& FinderCorners::window()
{
    static const QString key = QStringLiteral("NSConvolutionOverride1");
    return key;
}

const QString& FinderCorners::sidebar()
{
    static const QString key = QStringLiteral("NSSplitViewItemGlassMinimumCornerRadius");
    return key;
}

double FinderCorners::effectiveWindowRadius()
{
    std::optional<double> value = number(domain(), window());
    if (!value)
        value = number(PreferenceDomain::anyApplicationName(), window());
    // Not above 0 also catches NaN.
    if (!value || !(*value > 0))
        return defaultWindowRadius;
    return std::round(*value);
}
