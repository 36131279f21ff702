#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The record of the custom icons the application set: "managedAppIcons" in the application's defaults, a
// dictionary from the item's path to {"digest": SHA-256 of the icon written, "previous": TIFF of the custom icon
// the item had before}. Read and written whole.
class ManagedAppIcons
{
public:
    struct Item
    {
        std::optional<QByteArray> digest;
        std::optional<QByteArray> previous;
    };

    static QString key() { return QStringLiteral("managedAppIcons"); }

    // An entry that is not a dictionary of data values is skipped; the others are kept, so one damaged entry
    // never costs the rest of the record at the next write.
    static ManagedAppIcons read();
    Result<void> write() const;

    const QMap<QString, Item>& items() const { return m_items; }
    std::optional<Item> item(const QString& path) const;
    void setItem(const QString& path, const Item& item) { m_items.insert(path, item); }
    void remove(const QString& path) { m_items.remove(path); }
    int count() const { return static_cast<int>(m_items.size()); }

private:
    QMap<QString, Item> m_items;
};
