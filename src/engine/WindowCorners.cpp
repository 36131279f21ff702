#include "WindowCorners.h"

#include "model/AccessRestoration.h"
#include "model/FinderCorners.h"
#include "platform/PreferenceDomain.h"
#include "platform/PropertyList.h"

#include <QVariant>

namespace {

QVariant numberOrNothing(const QVariant& value)
{
    return PropertyList::isNumber(value) ? value : QVariant();
}

const QString failure = QStringLiteral("Couldn’t save the system-wide window radius.");

} // namespace

const QString& WindowCorners::recordDomain()
{
    static const QString name = QStringLiteral("kCFPreferencesAnyApplication");
    return name;
}

QVariant WindowCorners::stored()
{
    return PreferenceDomain(PreferenceDomain::anyApplicationName()).value(FinderCorners::window());
}

ActionResult WindowCorners::apply(std::optional<int> radius)
{
    QVariant value;
    if (radius)
        value = *radius == 0 ? 0.01 : static_cast<double>(*radius);

    PreferenceDomain global(PreferenceDomain::anyApplicationName());
    const QVariant before = numberOrNothing(global.value(FinderCorners::window()));
    global.setValue(FinderCorners::window(), value);
    if (!global.synchronize()) {
        // The file kept its value; so does this process, rather than showing a radius that was not saved.
        global.discardChanges();
        return {false, failure};
    }

    const QVariant back = global.value(FinderCorners::window());
    const bool confirmed = value.isValid() ? PropertyList::isNumber(back) &&
                                                 PropertyList::equal(back, value, PropertyList::Booleans::AreNumbers)
                                           : !PropertyList::isNumber(back);
    if (!confirmed)
        return {false, failure};

    AccessRestoration::record(recordDomain(), FinderCorners::window(), before, value);
    if (!radius)
        return {true, QStringLiteral("Restored the system radius.")};
    return {true, QStringLiteral("Saved %1 pt.").arg(*radius)};
}
