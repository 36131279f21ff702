/*
 * Reads typed values from a preference domain without converting between types, and follows each
 * change with a synchronize whose result the caller gets.
 */
#include "UserDefaults.h"

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    const QVariant value = m_domain.value(key);
    // The stored type must match exactly: toBool() would turn the number 1 into true, but here it
    // gives nothing.
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant value = m_domain.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant value = m_domain.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QStringList> UserDefaults::stringArray(const QString& key) const
{
    const QVariant value = m_domain.value(key);
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return std::nullopt;
    QStringList strings;
    // An array of "a", 1 and "b" gives "a" and "b"; an empty array gives an empty list, not
    // nothing.
    for (const QVariant& item : value.toList()) {
        if (item.typeId() == QMetaType::QString)
            strings.append(item.toString());
    }
    return strings;
}

Result<void> UserDefaults::set(const QString& key, const QVariant& value)
{
    m_domain.setValue(key, value);
    return m_domain.synchronize();
}

Result<void> UserDefaults::remove(const QString& key)
{
    m_domain.remove(key);
    return m_domain.synchronize();
}
