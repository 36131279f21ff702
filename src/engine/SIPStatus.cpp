#include "SIPStatus.h"

SIPStatus::SIPStatus(const QString& csrutilOutput)
{
    const QString text = csrutilOutput.toLower();
    if (text.contains(QStringLiteral("custom configuration")))
        m_value = custom;
    else if (text.contains(QStringLiteral("status: disabled")))
        m_value = disabled;
    else if (text.contains(QStringLiteral("status: enabled")))
        m_value = enabled;
    else if (text.contains(QStringLiteral("configuration")))
        m_value = custom;
    else
        m_value = unknown;
}

QString SIPStatus::label() const
{
    switch (m_value) {
    case enabled:
        return QStringLiteral("SIP is enabled");
    case disabled:
        return QStringLiteral("SIP is disabled");
    case custom:
        return QStringLiteral("SIP uses a custom configuration");
    case unknown:
        break;
    }
    return QStringLiteral("SIP status is unavailable");
}
