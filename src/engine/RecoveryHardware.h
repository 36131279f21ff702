#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The processor kind of this Mac, with the steps that start it in macOS Recovery.
class RecoveryHardware
{
public:
    enum Value
    {
        appleSilicon,
        intel,
    };

    RecoveryHardware(Value value = intel) : m_value(value) {}
    // Exactly "Apple silicon" or "Intel".
    static std::optional<RecoveryHardware> fromRawValue(const QString& raw);

    // Apple silicon when this process runs translated or the machine's own architecture is arm64; Intel when
    // neither holds or the kernel cannot tell.
    static RecoveryHardware current();

    Value value() const { return m_value; }
    // Also the text shown for the processor kind.
    QString rawValue() const;
    // The three macOS Recovery start-up steps.
    QStringList steps() const;

    bool operator==(const RecoveryHardware&) const = default;

private:
    Value m_value;
};
