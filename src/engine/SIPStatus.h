#pragma once

#include <QString>
#include <QtGlobal>

// The state of System Integrity Protection, as csrutil reports it.
class SIPStatus
{
public:
    enum Value
    {
        enabled,
        disabled,
        custom,
        unknown,
    };

    SIPStatus(Value value = unknown) : m_value(value) {}
    // Reads the text printed by "csrutil status"; any letter case.
    explicit SIPStatus(const QString& csrutilOutput);

    Value value() const { return m_value; }
    QString label() const;

    bool operator==(const SIPStatus&) const = default;

private:
    Value m_value;
};

inline size_t qHash(const SIPStatus& status, size_t seed = 0)
{
    return seed ^ (static_cast<size_t>(status.value()) + 0x9e3779b9U + (seed << 6) + (seed >> 2));
}
