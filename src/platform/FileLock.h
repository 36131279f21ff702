#pragma once

#include "FileDescriptor.h"

#include <QString>

// An exclusive flock on a lock file while it lives, so that one process's read, change and write of the file beside
// it never interleaves with another's. The lock file is made with mode 0600 when missing and left in place; a link
// or anything but a regular file in its place fails.
class FileLock
{
public:
    explicit FileLock(const QString& path);

    // 0 while locked, else the errno of the failure.
    int error() const { return m_error; }

private:
    FileDescriptor m_fd;
    int m_error = 0;
};
