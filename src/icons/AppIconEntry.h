#pragma once

#include "ManagedAppIcons.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// One app bundle or folder whose Finder icon can be shown, changed or restored. A plain value: the rule
// properties read the file system afresh at each call, so an entry's answers follow permission changes. The url
// holds the item's Mac path.
class AppIconEntry
{
public:
    AppIconEntry(QUrl url, QString name, bool isFolder)
        : m_url(std::move(url)), m_name(std::move(name)), m_isFolder(isFolder)
    {
    }

    const QUrl& id() const { return m_url; }
    const QUrl& url() const { return m_url; }
    QString path() const { return m_url.toLocalFile(); }
    const QString& name() const { return m_name; }
    bool isFolder() const { return m_isFolder; }
    void setFolder(bool isFolder) { m_isFolder = isFolder; }

    bool operator==(const AppIconEntry& other) const { return m_url == other.m_url; }

    // "/", "/Applications", "/Library", "/System", "/System/Applications", "/System/Library", "/Users",
    // "/Volumes", "/private".
    static const QStringList& systemFolderPaths();
    // "Desktop", "Documents", "Downloads", "Movies", "Music", "Pictures", "Public".
    static const QStringList& homeFolderNames();

    // The app bundles under /Applications, ~/Applications and /System/Applications, then Finder and Safari; each
    // with a bundle identifier, listed once, names shared by several apps replaced by the bundles' file names,
    // sorted the Finder's way.
    static QList<AppIconEntry> discover();
    // The home folder, its seven standard folders, the system folders but /private, then extraPaths; only those
    // that folder(at:) accepts, each once.
    static QList<AppIconEntry> folders(const QStringList& extraPaths);
    // A directory that is not a package, at its resolved path.
    static std::optional<AppIconEntry> folder(const QUrl& url);

    bool isSystemProtected() const;
    bool isSystemApp() const { return !m_isFolder && isSystemProtected(); }
    std::optional<QString> bundleIdentifier() const;
    bool canCustomize() const;
    bool canChooseArtwork() const { return m_isFolder ? canCustomize() : true; }
    // The user cannot write this app but the privileged writer may: an app directly under /Applications.
    bool needsAdministrator() const;
    bool hasCustomIcon() const;
    QImage image() const;

    // Sets the item's Finder icon, or removes it for none, by the road the rules allow, and keeps the record of
    // managed icons. True when the icon was written and recorded: when the previous icon's file or the record
    // cannot be written, the item keeps (or gets back) the icon it had and the call fails.
    bool setIcon(const std::optional<QImage>& image) const;
    // Gives the item back the icon it had before the application changed it: the recorded earlier custom icon
    // while the item still carries the icon the application wrote, else no custom icon at all. True when that
    // icon is in place and the record no longer names the item.
    bool restoreIcon() const;
    // Puts back every recorded icon that is still the one the application wrote; returns the number of records
    // left.
    static int restoreManagedIcons();

private:
    // SHA-256 of the custom icon's resource fork; nothing when there is none.
    std::optional<QByteArray> iconDigest() const;
    bool setAdministratorIcon(const std::optional<QImage>& image) const;
    bool writeIcon(const std::optional<QImage>& image) const;
    // The custom-icon file's bytes as they were (none: no custom icon), by the same road as writeIcon.
    bool putBack(const std::optional<QByteArray>& bytes) const;
    enum class Restored
    {
        written,
        notOurs,
        failed,
    };
    // Writes the item's recorded earlier icon when the item still carries the one the record names.
    Restored restoreRecorded(const ManagedAppIcons::Item& item) const;

    QUrl m_url;
    QString m_name;
    bool m_isFolder = false;
};
