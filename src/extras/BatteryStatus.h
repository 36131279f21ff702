#pragma once

#include <QList>
#include <QVariantMap>
#include <optional>

// A reading of the Mac's internal battery.
struct BatteryStatus
{
    int percent = 0; // 0…100
    bool charging = false;

    // The first internal battery of the power-source list, read anew at each call; nothing when there is none
    // or it cannot be read.
    static std::optional<BatteryStatus> current();
    // The same over power-source descriptions in list order.
    static std::optional<BatteryStatus> firstInternalBattery(const QList<QVariantMap>& sources);

    bool operator==(const BatteryStatus&) const = default;
};
