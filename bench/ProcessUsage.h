#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <optional>

// What a running child process uses, read from /proc.
namespace ProcessUsage {

// The sum of the run times of every thread of the process, from /proc/<pid>/task/*/schedstat.
inline std::optional<qint64> runNanoseconds(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return std::nullopt;
    qint64 sum = 0;
    for (const QString& thread : threads) {
        QFile file(tasks + u'/' + thread + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            sum += file.readAll().split(' ').value(0).toLongLong();
    }
    return sum;
}

// VmRSS of /proc/<pid>/status in kB.
inline qint64 residentKilobytes(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

inline double option(const QStringList& arguments, const QString& name, double fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at > 0 ? arguments.value(at + 1).toDouble() : fallback;
}

} // namespace ProcessUsage
