#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Writes the bytes to a new file beside path and renames it over path, so readers see the old or the new
// file, never a part. mode applies to the new file (0644 unless given).
Result<void> write(const QString& path, const QByteArray& bytes, unsigned mode = 0644);

// Reads at most limit bytes (limit + 1 are requested, so a larger file is detected): a file that is larger
// fails with ReadTooLarge.
Result<QByteArray> read(const QString& path, qint64 limit);

} // namespace AtomicFile
