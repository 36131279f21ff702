/*
 * Keeps the value that a reset can put back for a preference. record is given the values before
 * and after a write and stores or drops the entry; restoration later compares the entry with the
 * current value and hands back the original, leaving the write to its caller.
 */
#include "AccessRestoration.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QVariantMap>

namespace {

const QString originalKey = QStringLiteral("original");
const QString appliedKey = QStringLiteral("applied");

// An entry of another type counts as no record.
std::optional<QVariantMap> existingRecord(const QString& recordKey)
{
    const QVariant stored = UserDefaults::standard().object(recordKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return stored.toMap();
}

} // namespace

QString AccessRestoration::recordKey(const QString& domain, const QString& key)
{
    return QStringLiteral("managedPreference.") + domain + QLatin1Char('.') + key;
}

bool AccessRestoration::equal(const QVariant& a, const QVariant& b)
{
    // Two absent values are equal; an absent and a present one are not.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return PropertyList::equal(a, b, PropertyList::Booleans::AreNumbers);
}

void AccessRestoration::record(const QString& domain, const QString& key, const QVariant& before, const QVariant& after)
{
    const QString name = recordKey(domain, key);
    const std::optional<QVariantMap> existing = existingRecord(name);
    if (equal(before, after))
        return;
    QVariant original = before;
    // The chain goes on only if the value is still the one applied last. After writes 1 to 2 and 2
    // to 3 the original stays 1; had someone set 5 in between, it would become 5.
    if (existing && equal(existing->value(appliedKey), before))
        original = existing->value(originalKey);

    UserDefaults defaults = UserDefaults::standard();
    if (equal(original, after)) {
        defaults.remove(name);
        return;
    }
    QVariantMap record;
    // An absent value is stored by leaving its key out, and value() then gives an invalid QVariant
    // again.
    if (original.isValid())
        record.insert(originalKey, original);
    if (after.isValid())
        record.insert(appliedKey, after);
    defaults.set(name, record);
}

AccessRestoration::Restoration AccessRestoration::restoration(const QString& domain, const QString& key,
                                                              const QVariant& current)
{
    const std::optional<QVariantMap> existing = existingRecord(recordKey(domain, key));
    if (!existing || !equal(existing->value(appliedKey), current))
        return {};
    return {true, existing->value(originalKey)};
}
