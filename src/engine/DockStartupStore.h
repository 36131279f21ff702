#pragma once

#include "DockStartupRecord.h"
#include "platform/Result.h"

#include <QString>
#include <optional>
#include <utility>

// The files that the application and its login agent share in <Application Support>/Varnokit: the login record,
// the last applied look and the lock file around every Dock apply and every change of the record.
class DockStartupStore
{
public:
    // The largest login record or last applied look that is read, and so the largest that is written.
    static constexpr qint64 recordLimit = 16 * 1024 * 1024;

    explicit DockStartupStore(QString directory) : m_directory(std::move(directory)) {}
    static DockStartupStore standard();

    const QString& directory() const { return m_directory; }
    QString recordPath() const;
    QString appliedAppearancePath() const;
    QString lockPath() const;

    // Whether reapply at login is set up: the record file exists.
    bool configured() const;
    // Nothing when there is no record; an error when it cannot be read or decoded.
    Result<std::optional<DockStartupRecord>> read() const;
    // No record deletes the file (a missing file is no error). Atomic; does not create the folder. A record whose
    // JSON is larger than recordLimit is not written ("The file couldn’t be saved.").
    Result<void> write(const std::optional<DockStartupRecord>& record) const;

    // The last applied look when it reads back valid, else the record's appearance as stored; never fails.
    std::optional<DockStyle> readAppliedAppearance() const;
    // Within recordLimit, like write.
    Result<void> writeAppliedAppearance(const DockStyle& style) const;

    // Runs body while this process holds the exclusive lock on "Dock Startup.lock", waiting for it without a
    // time-out. The lock file is opened anew for each call, so the lock excludes other threads of this process
    // too; it is not re-entrant. A symbolic link in the lock file's place fails. body returns a Result.
    template <class Body> auto locked(Body&& body) const -> decltype(body())
    {
        Result<int> descriptor = acquireLock();
        if (!descriptor)
            return descriptor.error();
        const LockHolder holder{*descriptor};
        return body();
    }

private:
    struct LockHolder
    {
        int descriptor;
        LockHolder(int fd) : descriptor(fd) {}
        LockHolder(const LockHolder&) = delete;
        LockHolder& operator=(const LockHolder&) = delete;
        ~LockHolder();
    };

    Result<int> acquireLock() const;

    QString m_directory;
};
