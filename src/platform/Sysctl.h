#pragma once

#include <QString>
#include <optional>

// The kernel's named settings, as sysctlbyname answers them on a Mac. On Linux they come from the stand-in
// file /private/var/stand-in/sysctl of the root: one setting a line, "name: value", as the sysctl tool prints
// them; a name the file lacks is a setting this Mac does not have.
class Sysctl
{
public:
    static std::optional<QString> string(const QString& name);
    // A decimal integer setting; nothing when the setting is missing or not a whole number.
    static std::optional<qint64> integer(const QString& name);

    // Where the stand-in settings are kept.
    static QString standInPath();
};
