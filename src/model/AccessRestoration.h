#pragma once

#include <QString>
#include <QVariant>

// Records, per foreign preference, what it held before the application's first write of a chain ("original")
// and what the application wrote last ("applied"), under "managedPreference.<domain>.<key>" of the
// application's own defaults. A record exists only while the last write differs from the original.
class AccessRestoration
{
public:
    static QString recordKey(const QString& domain, const QString& key);

    // Invalid QVariants are absent values.
    static bool equal(const QVariant& a, const QVariant& b);
    static void record(const QString& domain, const QString& key, const QVariant& before, const QVariant& after);

    // The value a reset puts back: the record's original (invalid = remove the key) when the domain still holds
    // what the application applied last; nothing when there is no record or someone else changed the value.
    struct Restoration
    {
        bool restore = false;
        QVariant original;
    };
    static Restoration restoration(const QString& domain, const QString& key, const QVariant& current);
};
