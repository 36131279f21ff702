#pragma once

#include "PreferenceDomain.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// The application's own settings (the domain local.varnokit) or a named suite. Unlike a foreign domain, every
// change is written through at once.
class UserDefaults
{
public:
    static QString applicationDomain() { return PreferenceDomain::applicationName(); }
    static UserDefaults standard() { return UserDefaults(applicationDomain()); }
    explicit UserDefaults(QString suite) : m_domain(std::move(suite)) {}

    bool contains(const QString& key) const { return m_domain.value(key).isValid(); }
    QVariant object(const QString& key) const { return m_domain.value(key); }
    // The stored Boolean; nothing when the key is absent or holds another type.
    std::optional<bool> boolean(const QString& key) const;
    bool boolean(const QString& key, bool fallback) const { return boolean(key).value_or(fallback); }
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    // Only the string elements of an array; nothing when the key is not an array.
    std::optional<QStringList> stringArray(const QString& key) const;

    Result<void> set(const QString& key, const QVariant& value);
    Result<void> remove(const QString& key);
    Result<void> synchronize() { return m_domain.synchronize(); }

    PreferenceDomain& domain() { return m_domain; }

private:
    PreferenceDomain m_domain;
};
