#pragma once

#include "platform/Result.h"

#include <QByteArray>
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
    // Empty when contentDigest is not 32 bytes.
    static QString fileName(const QString& itemPath, const QByteArray& contentDigest);

    // Stores the TIFF as the item's file; gives its SHA-256 (32 bytes), the reference the record keeps.
    Result<QByteArray> write(const QString& itemPath, const QByteArray& tiff) const;
    // The file's bytes; fails when the file is missing, not a regular file, too large, or its bytes are not the
    // ones the digest names.
    Result<QByteArray> read(const QString& itemPath, const QByteArray& contentDigest) const;
    // A missing file or folder counts as removed.
    Result<void> remove(const QString& itemPath, const QByteArray& contentDigest) const;

private:
    Result<int> openDirectory(bool create) const;

    QString m_applicationSupport;
};
