#include "BatteryStatus.h"

#include "platform/Numbers.h"
#include "platform/PowerSources.h"

#include <cmath>

namespace {

std::optional<qlonglong> integer(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<BatteryStatus> BatteryStatus::current()
{
    const std::optional<QList<QVariantMap>> sources = PowerSources::list();
    if (!sources)
        return std::nullopt;
    return firstInternalBattery(*sources);
}

std::optional<BatteryStatus> BatteryStatus::firstInternalBattery(const QList<QVariantMap>& sources)
{
    for (const QVariantMap& source : sources) {
        const QVariant type = source.value(QStringLiteral("Type"));
        if (type.typeId() != QMetaType::QString || type.toString() != QStringLiteral("InternalBattery"))
            continue;
        const std::optional<qlonglong> current = integer(source.value(QStringLiteral("Current Capacity")));
        if (!current)
            continue;
        const std::optional<qlonglong> maximum = integer(source.value(QStringLiteral("Max Capacity")));
        if (!maximum || *maximum <= 0)
            continue;
        const double ratio = static_cast<double>(*current) / static_cast<double>(*maximum) * 100.0;
        const QVariant charging = source.value(QStringLiteral("Is Charging"));
        return BatteryStatus{Numbers::clampedInt(std::round(ratio), 0, 100),
                             charging.typeId() == QMetaType::Bool && charging.toBool()};
    }
    return std::nullopt;
}
