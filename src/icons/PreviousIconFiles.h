#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <utility>

// The "previous" icons of the managed-icon record, one TIFF file each in <Application Support>/Varnokit/Previous
// App Icons. A file is named from digests only: "<SHA-256 of the item's path>-<SHA-256 of the TIFF>.tiff", all
// hexadecimal, so no outside text ever reaches a file name and each record entry owns its own file. Folders made
// here get mode 0700 and files 0600; the two folders and the files are opened without following links, and
// files are written to a new name beside the target, then renamed over it.
class PreviousIconFiles
{
public:
    static constexpr qint64 maximumFileSize = 80 * 1024 * 1024;

    explicit PreviousIconFiles(QString applicationSupport) : m_applicationSupport(std::move(applicationSupport)) {}
    static PreviousIconFiles standard();

    QString directory() const;
    // "Previous App Icons.lock" beside the folder: the calls that read the record and then change these files hold
    // it (FileLock), so while it is held no file is on its way to being named by the record.
    QString lockPath() const;
    // Makes the two folders when missing; false when they cannot be made or opened.
    bool makeDirectory() const;
    // Whether the application's folder exists, so that a lock beside the files can be taken without making it.
    bool hasApplicationFolder() const;
    // Empty when contentDigest is not 32 bytes.
    static QString fileName(const QString& itemPath, const QByteArray& contentDigest);

    // Stores the TIFF as the item's file; gives its SHA-256 (32 bytes), the reference the record keeps.
    Result<QByteArray> write(const QString& itemPath, const QByteArray& tiff) const;
    // The file's bytes; fails when the file is missing, not a regular file, too large, or its bytes are not the
    // ones the digest names.
    Result<QByteArray> read(const QString& itemPath, const QByteArray& contentDigest) const;
    // A missing file or folder counts as removed.
    Result<void> remove(const QString& itemPath, const QByteArray& contentDigest) const;
    // Removes the files of this folder's naming that are not among named (file names), and the new files of
    // writes that never reached their rename. Only for a caller that holds the lock.
    void removeUnnamed(const QSet<QString>& named) const;

private:
    Result<int> openDirectory(bool create) const;

    QString m_applicationSupport;
};
