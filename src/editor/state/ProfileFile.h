#pragma once

#include "model/DockProfile.h"
#include "platform/Result.h"

#include <QString>

// A profile file as it travels between Macs: one DockProfile object as compact JSON. Holds no state.
class ProfileFile
{
public:
    // Larger files are not read at all.
    static constexpr qint64 largestImport = 34'000'000;

    // The profile in the file, its name trimmed. A size that cannot be read or is over largestImport fails with
    // ReadTooLarge; bytes that are not one profile, an empty name or a look outside its limits with
    // ReadCorruptFile; a file that cannot be read with its own error. Reads nothing but the file.
    static Result<DockProfile> read(const QString& path);
    // Writes the profile atomically, replacing the file at path.
    static Result<void> write(const QString& path, const DockProfile& profile);

    // "<name>.json", with the characters a file name cannot hold replaced, for the save panel's name field.
    static QString suggestedFileName(const QString& name);
};
