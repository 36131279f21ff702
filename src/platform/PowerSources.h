#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The machine's power sources, as the system's power-source list gives them. On Linux they are the entries of
// the kernel's power_supply class, /sys/class/power_supply (DOCK_VANTREL_POWER_SUPPLY names another folder),
// in the order of their names. Each entry's description holds:
// - "Type": "InternalBattery" for a battery of the system (type "Battery", scope not "Device"); otherwise the
//   kernel's own type word ("Mains", "USB", "UPS", "Battery" for a device's battery);
// - "Current Capacity" and "Max Capacity": capacity and 100 when the entry has a capacity file, else
//   energy_now and energy_full, else charge_now and charge_full; an integer when the file holds one, else its
//   text; left out when neither file exists;
// - "Is Charging": whether status reads "Charging"; left out without a status file.
// An entry whose present file reads 0 is left out.
class PowerSources
{
public:
    static QString directory();
    // Nothing when the folder cannot be listed.
    static std::optional<QList<QVariantMap>> list();
};
