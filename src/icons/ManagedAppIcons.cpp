/*
 * Turns the stored dictionary into typed entries and back, and works out which previous-icon files
 * have lost their reference. Reading drops bad entries one by one, but m_whole remembers that
 * something was lost and then holds back the clean-up of unnamed files. Changes to the object
 * reach the defaults through write() alone, so a caller can keep a copy from before and compare it
 * with the one written.
 */
#include "ManagedAppIcons.h"

#include "PreviousIconFiles.h"
#include "platform/UserDefaults.h"

#include <QSet>
#include <QVariantMap>

namespace {

const QString digestKey = QStringLiteral("digest");
const QString previousKey = QStringLiteral("previous");
const QString previousDigestKey = QStringLiteral("previousDigest");

std::optional<ManagedAppIcons::Item> itemFrom(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap fields = value.toMap();
    // Checks all values, those under unknown keys too: a single one of another type rejects the
    // entry.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QByteArray)
            return std::nullopt;
    }
    ManagedAppIcons::Item item;
    if (fields.contains(digestKey))
        item.digest = fields.value(digestKey).toByteArray();
    if (fields.contains(previousKey))
        item.previous = fields.value(previousKey).toByteArray();
    if (fields.contains(previousDigestKey)) {
        item.previousDigest = fields.value(previousDigestKey).toByteArray();
        // Serves as a length test: the name is empty unless the digest has 32 bytes, whatever the
        // item path.
        if (PreviousIconFiles::fileName(QString(), *item.previousDigest).isEmpty())
            return std::nullopt;
    }
    return item;
}

} // namespace

ManagedAppIcons ManagedAppIcons::read()
{
    ManagedAppIcons record;
    UserDefaults defaults = UserDefaults::standard();
    record.m_whole = defaults.domain().readable();
    const QVariant stored = defaults.object(key());
    if (stored.typeId() != QMetaType::QVariantMap) {
        // An invalid variant means that nothing is stored, which is a whole and empty record.
        record.m_whole = record.m_whole && !stored.isValid();
        return record;
    }
    const QVariantMap entries = stored.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (const std::optional<Item> item = itemFrom(it.value()))
            record.m_items.insert(it.key(), *item);
        else
            record.m_whole = false;
    }
    return record;
}

Result<void> ManagedAppIcons::write() const
{
    QVariantMap entries;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QVariantMap fields;
        // Absent values are left out, not stored as empty data, so that reading gives back the
        // same optionals.
        if (it->digest)
            fields.insert(digestKey, *it->digest);
        if (it->previous)
            fields.insert(previousKey, *it->previous);
        if (it->previousDigest)
            fields.insert(previousDigestKey, *it->previousDigest);
        entries.insert(it.key(), fields);
    }
    UserDefaults defaults = UserDefaults::standard();
    Result<void> written = defaults.set(key(), entries);
    if (!written)
        defaults.domain().discardChanges();
    return written;
}

Result<std::optional<QByteArray>> ManagedAppIcons::previousIcon(const QString& path, const Item& item)
{
    // An error is passed on, not turned into none: none means that the item had no custom icon,
    // and restoring it would remove the present one.
    if (item.previousDigest) {
        Result<QByteArray> bytes = PreviousIconFiles::standard().read(path, *item.previousDigest);
        if (bytes)
            return std::optional<QByteArray>(std::move(bytes).value());
        if (!item.previous)
            return bytes.error();
    }
    return item.previous;
}

// Called on the record from before a change. If an item's digest went from A to B, file A goes; if
// it is the same in both, the file stays. A removal that fails is not reported, and
// removeUnnamedFiles() can pick the file up later.
void ManagedAppIcons::removeFilesDroppedBy(const ManagedAppIcons& kept) const
{
    const PreviousIconFiles files = PreviousIconFiles::standard();
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (!it->previousDigest)
            continue;
        const std::optional<Item> still = kept.item(it.key());
        if (!still || still->previousDigest != it->previousDigest)
            files.remove(it.key(), *it->previousDigest);
    }
}

void ManagedAppIcons::removeUnnamedFiles() const
{
    if (!m_whole)
        return;
    QSet<QString> named;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        // Built by the same function that names the files on writing, so the two can be compared
        // as plain strings.
        if (it->previousDigest)
            named.insert(PreviousIconFiles::fileName(it.key(), *it->previousDigest));
    }
    PreviousIconFiles::standard().removeUnnamed(named);
}

std::optional<ManagedAppIcons::Item> ManagedAppIcons::item(const QString& path) const
{
    const auto it = m_items.constFind(path);
    if (it == m_items.cend())
        return std::nullopt;
    return *it;
}
