/*
 * Reads Finder's corner radii and writes them through the preference domain. Values pass through a
 * number check on reading, so other types look like missing keys. writeSidebar follows a fixed
 * order: read the old values, set the new ones, synchronise, then record both for
 * AccessRestoration.
 */
#include "FinderCorners.h"

#include "AccessRestoration.h"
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
    // The fallback is for a missing number only: a Finder value of 0 does not lead to the
    // any-application value but to 16.
    if (!value)
        value = number(PreferenceDomain::anyApplicationName(), window());
    // Not above 0 also catches NaN.
    if (!value || !(*value > 0))
        return defaultWindowRadius;
    return std::round(*value);
}

QVariant FinderCorners::finderNumber(const QString& key)
{
    const QVariant value = PreferenceDomain(domain()).value(key);
    // Returns the stored variant itself, not a double, so its original number type is kept.
    return PropertyList::isNumber(value) ? value : QVariant();
}

std::optional<double> FinderCorners::sidebarRadius()
{
    return number(domain(), sidebar());
}

bool FinderCorners::writeSidebar(const QVariant& sidebarValue, const QVariant& windowRadius, bool updateWindow)
{
    // Both old values must be read before setValue, or the record would hold the new value as the
    // earlier one.
    const QVariant sidebarBefore = finderNumber(sidebar());
    const QVariant windowBefore = finderNumber(window());
    PreferenceDomain finder(domain());
    finder.setValue(sidebar(), sidebarValue);
    if (updateWindow)
        finder.setValue(window(), windowRadius);
    // Leaving here keeps a failed write out of the records.
    if (!finder.synchronize())
        return false;
    AccessRestoration::record(domain(), sidebar(), sidebarBefore, sidebarValue);
    if (updateWindow)
        AccessRestoration::record(domain(), window(), windowBefore, windowRadius);
    return true;
}
