#pragma once

#include <QString>

// A folder that holds the local sockets of one user's processes. It is used only when it is a real directory
// owned by the user with no group or other access, so no other user can listen or connect in it.
class UserSocketFolder
{
public:
    // $XDG_RUNTIME_DIR when it names such a directory; empty when it is unset or fails the checks.
    static QString runtimeFolder();
    // The first digits of the SHA-256 of the stand-in Mac's canonical root path: the sockets of one Mac.
    static QString rootKey(int digits);

    // Makes the folder with mode 0700 when it is missing; false when it cannot be made or fails the checks. A
    // folder that is there but fails them is named on standard error, once for each path in a process.
    static bool prepare(const QString& path);
};
