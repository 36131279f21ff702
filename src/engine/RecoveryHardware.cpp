#include "RecoveryHardware.h"

#include "platform/Sysctl.h"

std::optional<RecoveryHardware> RecoveryHardware::fromRawValue(const QString& raw)
{
    if (raw == QStringLiteral("Apple silicon"))
        return RecoveryHardware(appleSilicon);
    if (raw == QStringLiteral("Intel"))
        return RecoveryHardware(intel);
    return std::nullopt;
}

RecoveryHardware RecoveryHardware::current()
{
    // An x86-64 build runs translated on Apple silicon; a native arm64 build is not translated, so the
    // machine's own architecture has to be asked as well.
    if (Sysctl::integer(QStringLiteral("sysctl.proc_translated")) == 1)
        return appleSilicon;
    if (Sysctl::integer(QStringLiteral("hw.optional.arm64")) == 1)
        return appleSilicon;
    return intel;
}

QString RecoveryHardware::rawValue() const
{
    return m_value == appleSilicon ? QStringLiteral("Apple silicon") : QStringLiteral("Intel");
}

QStringList RecoveryHardware::steps() const
{
    if (m_value == appleSilicon) {
        return {QStringLiteral("Shut down the Mac."),
                QStringLiteral("Hold the power or Touch ID button until startup options appear."),
                QStringLiteral("Select Options, then Continue. Enter your administrator password if prompted.")};
    }
    return {QStringLiteral("Shut down the Mac."),
            QStringLiteral("Turn it on and immediately hold Command (⌘) and R until the Apple logo or a spinning "
                           "globe appears."),
            QStringLiteral("Select an administrator and enter their password if prompted.")};
}
