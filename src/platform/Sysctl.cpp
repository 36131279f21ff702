/*
 * Looks a setting up by reading the root's file anew on each call, so an edit shows at once.
 * integer() builds on string(), and the boot session alone has a fallback outside the file.
 */
#include "Sysctl.h"

#include "AtomicFile.h"
#include "MacRoot.h"

#include <QRegularExpression>

namespace {

// Linux's own identifier of this boot, for a root whose file does not name the boot session.
std::optional<QString> linuxBootIdentifier()
{
    Result<QByteArray> bytes = AtomicFile::read(QStringLiteral("/proc/sys/kernel/random/boot_id"), 4096);
    if (!bytes)
        return std::nullopt;
    const QString text = QString::fromLatin1(*bytes).trimmed().toUpper();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString Sysctl::standInPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/sysctl"));
}

std::optional<QString> Sysctl::string(const QString& name)
{
    if (Result<QByteArray> bytes = AtomicFile::read(standInPath(), 1 << 20)) {
        const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            // A colon at 0 would mean an empty name, so such a line is skipped like one without a
            // colon.
            if (colon <= 0 || line.startsWith(QLatin1Char('#')))
                continue;
            // Only the first colon splits: "a: 1:2" gives "1:2" for "a". The first matching line
            // wins.
            if (line.left(colon).trimmed() == name)
                return line.mid(colon + 1).trimmed();
        }
    }
    if (name == QStringLiteral("kern.bootsessionuuid"))
        return linuxBootIdentifier();
    return std::nullopt;
}

std::optional<qint64> Sysctl::integer(const QString& name)
{
    const std::optional<QString> text = string(name);
    // toLongLong alone would also take a leading plus sign, which this pattern refuses.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    if (!text || !decimal.match(*text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok, 10);
    // Digits beyond 64 bits pass the pattern but fail here.
    if (!ok)
        return std::nullopt;
    return value;
}
