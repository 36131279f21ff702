/*
 * Decides by which road an item's icon may be changed, and carries out the change together with
 * its bookkeeping. setIcon() works in a fixed order, first the file with the previous icon, then
 * the icon on the item, then the record, and a step that fails undoes what went before it. The
 * restore calls go through restoreRecorded(), which acts while the item's digest still matches the
 * record. Permission and ownership are read from the disk at the time of the call, not kept in the
 * entry.
 */
#include "AppIconEntry.h"

#include "AdministratorIconWriter.h"
#include "ManagedAppIcons.h"
#include "PreviousIconFiles.h"
#include "platform/BundleInfo.h"
#include "platform/FileFlags.h"
#include "platform/FileIcons.h"
#include "platform/FileLock.h"
#include "platform/ImageFile.h"
#include "platform/MacPath.h"
#include "platform/TiffImage.h"

#include <QCryptographicHash>

const QStringList& AppIconEntry::systemFolderPaths()
{
    static const QStringList paths{
        QStringLiteral("/"),
        QStringLiteral("/Applications"),
        QStringLiteral("/Library"),
        QStringLiteral("/System"),
        QStringLiteral("/System/Applications"),
        QStringLiteral("/System/Library"),
        QStringLiteral("/Users"),
        QStringLiteral("/Volumes"),
        QStringLiteral("/private"),
    };
    return paths;
}

const QStringList& AppIconEntry::homeFolderNames()
{
    static const QStringList names{
        QStringLiteral("Desktop"), QStringLiteral("Documents"), QStringLiteral("Downloads"), QStringLiteral("Movies"),
        QStringLiteral("Music"),   QStringLiteral("Pictures"),  QStringLiteral("Public"),
    };
    return names;
}

bool AppIconEntry::isSystemProtected() const
{
    const QString p = path();
    // The slash in the prefix matters: "/System/Library" matches, "/Systemic" does not.
    if (p == QStringLiteral("/System") || p.startsWith(QStringLiteral("/System/")))
        return true;
    // Compared by the exact path, and for folders alone: "/Applications" is protected here, while
    // "/Applications/Utilities" is left to the flag below.
    if (m_isFolder && systemFolderPaths().contains(p))
        return true;
    const std::optional<quint32> flags = FileFlags::flags(p);
    return flags && (*flags & FileFlags::restricted);
}

std::optional<QString> AppIconEntry::bundleIdentifier() const
{
    if (m_isFolder)
        return std::nullopt;
    const std::optional<BundleInfo> bundle = BundleInfo::open(path());
    return bundle ? bundle->bundleIdentifier() : std::nullopt;
}

bool AppIconEntry::canCustomize() const
{
    const QString p = path();
    // The path must be its own resolved form, so an item reached through a link is refused.
    if (isSystemProtected() || MacPath::resolvingSymlinks(p) != p || !MacPath::isWritable(p))
        return false;
    // The item must still be what the entry says it is: a folder that is no package, or a bundle
    // with an identifier.
    return m_isFolder ? folder(m_url).has_value() : bundleIdentifier().has_value();
}

// The counterpart of canCustomize() for apps: that one demands a writable path and this one an
// unwritable path, so for the same state of the disk they are not both true.
bool AppIconEntry::needsAdministrator() const
{
    const QString p = path();
    if (m_isFolder || isSystemProtected() || !p.startsWith(QStringLiteral("/Applications/")))
        return false;
    // Looks at the parents alone: "/Applications/Tools/X.app" gives "", "Applications" and "Tools"
    // and passes, while "/Applications/A.app/Contents/B.app" is stopped by "A.app".
    const QStringList parents = p.left(p.lastIndexOf(QLatin1Char('/'))).split(QLatin1Char('/'));
    for (const QString& component : parents) {
        if (component.toLower().endsWith(QStringLiteral(".app")))
            return false;
    }
    if (!MacPath::hasApplicationExtension(p) || MacPath::resolvingSymlinks(p) != p)
        return false;
    return bundleIdentifier().has_value() && !MacPath::isWritable(p);
}

bool AppIconEntry::hasCustomIcon() const
{
    return FileIcons::hasCustomIconFile(path());
}

QImage AppIconEntry::image() const
{
    return FileIcons::icon(path());
}

// The mark by which an icon is known as the application's own: it is compared with the digest in
// the record.
std::optional<QByteArray> AppIconEntry::iconDigest() const
{
    const std::optional<QByteArray> data = FileIcons::customIconData(path());
    if (!data)
        return std::nullopt;
    return QCryptographicHash::hash(*data, QCryptographicHash::Sha256);
}

bool AppIconEntry::setAdministratorIcon(const std::optional<QImage>& image) const
{
    return AdministratorIconWriter::write(path(), image);
}

bool AppIconEntry::writeIcon(const std::optional<QImage>& image) const
{
    // Asked first, because canCustomize() is false for such an app and would end the call.
    if (needsAdministrator())
        return setAdministratorIcon(image);
    if (!canCustomize())
        return false;
    return FileIcons::setIcon(image, path());
}

// Unlike writeIcon(), the direct road hands over the raw bytes and does not ask canCustomize().
// The administrator road takes an image, so the bytes are decoded and drawn anew; bytes that do
// not decode give false.
bool AppIconEntry::putBack(const std::optional<QByteArray>& bytes) const
{
    if (!needsAdministrator())
        return FileIcons::setIconData(bytes, path());
    if (!bytes)
        return setAdministratorIcon(std::nullopt);
    const std::optional<QImage> image = ImageFile::decode(*bytes);
    return image && setAdministratorIcon(*image);
}

bool AppIconEntry::setIcon(const std::optional<QImage>& image) const
{
    const PreviousIconFiles files = PreviousIconFiles::standard();
    // Held to the end: no other change reads the record or writes a previous icon meanwhile.
    std::optional<FileLock> lock;
    // The lock file lies in the application folder, which must therefore exist first. It is made
    // here when a custom icon may have to be saved; a removal, or an icon for an item without one,
    // does not create it.
    if (files.hasApplicationFolder() || (image && hasCustomIcon() && files.makeDirectory()))
        lock.emplace(files.lockPath());
    ManagedAppIcons record = ManagedAppIcons::read();
    // Needs the lock: without it, the file that another process has just written but not yet
    // recorded could be deleted.
    if (lock && lock->error() == 0)
        record.removeUnnamedFiles();
    // Keeps the old references, to tell at the end which files the new record no longer names.
    const ManagedAppIcons before = record;
    const QString key = path();
    const std::optional<ManagedAppIcons::Item> stored = record.item(key);

    // The TIFF still to be kept in a file, and the reference to the file that holds it.
    std::optional<QByteArray> previous;
    std::optional<QByteArray> previousDigest;
    bool fromRecord = false;
    // With the application's icon A on the item, setting B must not save A as the previous icon:
    // the one from before A stays the one to restore.
    if (stored && stored->digest == iconDigest()) {
        // Still the icon the application wrote: what was there before it is already known.
        fromRecord = true;
        previousDigest = stored->previousDigest;
        // An inline TIFF of the older form is passed on to be written to a file below.
        if (!previousDigest)
            previous = stored->previous;
    } else if (hasCustomIcon()) {
        previous = TiffImage::encode(this->image());
    }
    // A foreign custom icon that cannot be saved is never overwritten.
    if (image && !previous && !fromRecord && hasCustomIcon())
        return false;

    bool newFile = false;
    if (image && previous) {
        const Result<QByteArray> kept = files.write(key, *previous);
        if (!kept)
            return false;
        // When the stored entry already names this very file, it is not new: dropping it after a
        // failure would take away a file that the record on disk still needs.
        newFile = !stored || stored->previousDigest != *kept;
        previousDigest = *kept;
    }
    const auto dropNewFile = [&] {
        if (newFile)
            files.remove(key, *previousDigest);
    };

    const bool hadIcon = hasCustomIcon();
    // Read apart from hadIcon, because an icon may be there whose bytes cannot be had. Putting
    // back none would then remove it, so that case is left out below.
    const std::optional<QByteArray> iconBefore = FileIcons::customIconData(key);
    if (!writeIcon(image)) {
        dropNewFile();
        return false;
    }

    // Read back from the item, since the digest covers the bytes of the stored icon and not those
    // of the image passed in.
    const std::optional<QByteArray> written = image ? iconDigest() : std::nullopt;
    if (written)
        record.setItem(key, {written, std::nullopt, previousDigest});
    else
        record.remove(key);
    if (!record.write()) {
        // The change is only made when it is recorded: the item gets its icon back.
        if (!hadIcon || iconBefore)
            putBack(iconBefore);
        dropNewFile();
        return false;
    }
    // Comes after the record is written: deleting earlier would, if the write failed, leave a
    // record that names missing files.
    before.removeFilesDroppedBy(record);
    return true;
}

// An earlier icon of none is a valid answer and makes writeIcon() remove the custom icon. A TIFF
// that cannot be read or decoded is a failure instead, and the item is not touched.
AppIconEntry::Restored AppIconEntry::restoreRecorded(const ManagedAppIcons::Item& item) const
{
    if (iconDigest() != item.digest)
        return Restored::notOurs;
    std::optional<QImage> previous;
    const Result<std::optional<QByteArray>> stored = ManagedAppIcons::previousIcon(path(), item);
    if (!stored)
        return Restored::failed;
    if (*stored) {
        previous = TiffImage::decode(**stored);
        if (!previous)
            return Restored::failed;
    }
    return writeIcon(previous) ? Restored::written : Restored::failed;
}

bool AppIconEntry::restoreIcon() const
{
    std::optional<ManagedAppIcons::Item> item;
    {
        // This block bounds the lock's life: setIcon() after it takes a lock on the same path
        // itself.
        const PreviousIconFiles files = PreviousIconFiles::standard();
        std::optional<FileLock> lock;
        if (files.hasApplicationFolder())
            lock.emplace(files.lockPath());
        ManagedAppIcons record = ManagedAppIcons::read();
        item = record.item(path());
        if (item) {
            const ManagedAppIcons before = record;
            const Restored restored = restoreRecorded(*item);
            // A failure leaves the entry in the record for another try; notOurs falls through to
            // the removal after the block.
            if (restored == Restored::failed)
                return false;
            if (restored == Restored::written) {
                record.remove(path());
                if (!record.write())
                    return false;
                before.removeFilesDroppedBy(record);
                return true;
            }
        }
    }
    // Nothing recorded of ours on the item: its custom icon goes, which also forgets a stale record.
    return setIcon(std::nullopt);
}

int AppIconEntry::restoreManagedIcons()
{
    const PreviousIconFiles files = PreviousIconFiles::standard();
    std::optional<FileLock> lock;
    if (files.hasApplicationFolder())
        lock.emplace(files.lockPath());
    const ManagedAppIcons record = ManagedAppIcons::read();
    if (lock && lock->error() == 0)
        record.removeUnnamedFiles();
    // A copy, because record is being iterated and is needed afterwards to find the files that
    // were dropped.
    ManagedAppIcons remaining = record;
    for (auto it = record.items().cbegin(); it != record.items().cend(); ++it) {
        const QString& path = it.key();
        // The record holds no kind, so the path tells it: without an application extension the
        // item counts as a folder.
        const AppIconEntry entry(QUrl::fromLocalFile(path), MacPath::lastComponent(path),
                                 !MacPath::hasApplicationExtension(path));
        const Restored restored = entry.restoreRecorded(*it);
        // Changed by someone else since: nothing of ours to put back.
        if (restored != Restored::failed)
            remaining.remove(path);
    }
    // If this write fails, the old record stays in force and the files it names are kept.
    if (remaining.write())
        record.removeFilesDroppedBy(remaining);
    return remaining.count();
}
