#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The record of the custom icons the application set: "managedAppIcons" in the application's defaults, a
// dictionary from the item's path to {"digest": SHA-256 of the icon written, "previousDigest": SHA-256 of the TIFF
// of the custom icon the item had before, kept as a file of PreviousIconFiles}. Entries of the older form keep
// that TIFF inline as "previous"; they are read as they are and moved into a file by the item's next icon set.
// Read and written whole.
class ManagedAppIcons
{
public:
    struct Item
    {
        std::optional<QByteArray> digest;
        // The older form: the TIFF itself.
        std::optional<QByteArray> previous;
        std::optional<QByteArray> previousDigest;
    };

    static QString key() { return QStringLiteral("managedAppIcons"); }

    // An entry that is not a dictionary of data values, or whose "previousDigest" is not 32 bytes, is skipped;
    // the others are kept, so one damaged entry never costs the rest of the record at the next write.
    static ManagedAppIcons read();
    // A write that fails leaves this process's defaults as the file holds them.
    Result<void> write() const;

    // The TIFF of the icon the item had before: from its file, else the inline older form; nothing when the item
    // had none. Fails when the file the entry names cannot be read back as it was written.
    static Result<std::optional<QByteArray>> previousIcon(const QString& path, const Item& item);

    const QMap<QString, Item>& items() const { return m_items; }
    std::optional<Item> item(const QString& path) const;
    void setItem(const QString& path, const Item& item) { m_items.insert(path, item); }
    void remove(const QString& path) { m_items.remove(path); }
    int count() const { return static_cast<int>(m_items.size()); }

    // Removes the previous-icon files that this record refers to and kept no longer refers to.
    void removeFilesDroppedBy(const ManagedAppIcons& kept) const;
    // Removes the previous-icon files that no entry names, left by changes that were stopped between the file and
    // the record. Nothing when the record was not read whole (a file that could not be read, a record or entry of
    // the wrong form, which may have named some of them). Only under the files' lock.
    void removeUnnamedFiles() const;

private:
    QMap<QString, Item> m_items;
    bool m_whole = true;
};
