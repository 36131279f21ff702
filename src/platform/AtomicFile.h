#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

namespace AtomicFile {

// Writes the bytes to a new file beside path and renames it over path, so readers see the old or the new
// file, never a part. mode applies to the new file (0644 unless given). The new file is ".<name>.XXXXXX"; such
// files left by writers that were stopped are removed first.
Result<void> write(const QString& path, const QByteArray& bytes, unsigned mode = 0644);

// The steps after a writer made its new file fd, named temporary in folder (a descriptor, or AT_FDCWD for paths):
// writes the bytes, sets the mode, flushes to disk, closes fd and renames temporary to target in the same folder. On
// any failure fd is closed and temporary removed; path names the file in the error.
Result<void> commit(int folder, int fd, const QByteArray& temporary, const QByteArray& target, const QByteArray& bytes,
                    unsigned mode, const QString& path);

// A temporary file unchanged for longer (in seconds) belongs to no running writer: a write takes far less.
inline constexpr long staleTemporaryAge = 5 * 60;
// Removes the regular files ".<name>.XXXXXX" beside path that are older than staleTemporaryAge.
void removeStaleTemporaryFiles(const QString& path);
// The same for every target of the folder whose file name isTarget takes: for files named by their content, whose
// names may never be written again.
void removeStaleTemporaryFiles(const QString& folder, const std::function<bool(QStringView name)>& isTarget);

// Reads at most limit bytes (limit + 1 are requested, so a larger file is detected): a file that is larger
// fails with ReadTooLarge.
Result<QByteArray> read(const QString& path, qint64 limit);
// The same for a file already open as fd, which stays open: one that is not a regular file fails with
// ReadCorruptFile.
Result<QByteArray> readOpen(int fd, qint64 limit, const QString& path);

// Renames path to "<stem> (unreadable <date and time>).<extension>" in the same folder (" 2", " 3"… after the time
// for more copies within one second), never replacing a file there, and gives the new name. Keeps the bytes of a
// file that could not be read before a new one takes its place.
Result<QString> keepUnreadable(const QString& path, const QString& stem, const QString& extension);

} // namespace AtomicFile
