/*
 * Lists one folder and unlinks the regular files whose names the caller's test takes and that are
 * old enough.
 */
#include "StaleTemporaryFiles.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void StaleTemporaryFiles::remove(int folder, const std::function<bool(std::string_view name)>& isTemporary,
                                 long ageSeconds)
{
    // Opens the folder a second time, since closedir() closes the descriptor it reads from and the
    // caller's must stay open.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporary(entry->d_name))
            continue;
        struct stat status = {};
        // With ageSeconds 60, a file changed 60 seconds ago stays and one changed 61 seconds ago
        // goes.
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            (ageSeconds == anyAge || now - status.st_mtime > ageSeconds))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}
