#pragma once

#include <QString>

// A folder that holds the local sockets of one user's processes. It is used only when it is a real directory
// owned by the user with no group or other access, so no other user can listen or connect in it.
class UserSocketFolder
{
public:
    // Makes the folder with mode 0700 when it is missing; false when it cannot be made or fails the checks.
    static bool prepare(const QString& path);
};
