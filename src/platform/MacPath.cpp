/*
 * Takes Mac paths apart as text and asks the disk about them through the real path that
 * MacRoot::path gives. Paths are split into parts and joined again, which makes the results
 * absolute, without empty parts or a trailing slash. standardized() handles ".." purely as text,
 * while resolvingSymlinks() follows links as it goes, so the two can differ for one path.
 * fromRealPath() leads back from real paths to Mac paths.
 */
#include "MacPath.h"

#include "MacRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ends link loops: with a linked to b and b to a, the 41st link is kept as an ordinary part.
constexpr int maximumLinkHops = 40;

std::optional<QString> readLink(const QString& realPath)
{
    const QByteArray encoded = QFile::encodeName(realPath);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(encoded.constData(), target.data(), static_cast<size_t>(target.size()));
    // readlink() does not tell when it cuts a target short, so a result that fills the buffer
    // counts as a failure.
    if (length < 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return QFile::decodeName(target);
}

bool isSymlink(const QString& realPath)
{
    struct stat info;
    return ::lstat(QFile::encodeName(realPath).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QStringList components(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joined(const QStringList& parts)
{
    return QStringLiteral("/") + parts.join(QLatin1Char('/'));
}

// Takes a "." (no step) or ".." (back one step, never above the root) in a path's parts; false for any other part.
bool isDotStep(const QString& part, QStringList& parts)
{
    if (part == QStringLiteral("..") && !parts.isEmpty())
        parts.removeLast();
    return part == QStringLiteral(".") || part == QStringLiteral("..");
}

} // namespace

QString MacPath::homePath()
{
    return QStringLiteral("/Users/") + MacRoot::loginName();
}

QString MacPath::standardized(const QString& macPath)
{
    QStringList parts;
    for (const QString& part : components(macPath)) {
        if (!isDotStep(part, parts))
            parts.append(part);
    }
    return joined(parts);
}

// pending holds the parts still to be read, resolved those already settled. A link's target goes
// in front of pending, so links inside it are followed too. A part that does not exist is kept as
// it is.
QString MacPath::resolvingSymlinks(const QString& macPath)
{
    QStringList resolved;
    QStringList pending = components(macPath);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        // Links before a ".." are already followed here: with /a/link pointing to /x/y,
        // "/a/link/.." gives "/x".
        if (isDotStep(part, resolved))
            continue;
        const QString candidate = MacRoot::path(joined(resolved + QStringList{part}));
        if (hops < maximumLinkHops && isSymlink(candidate)) {
            if (const std::optional<QString> target = readLink(candidate)) {
                ++hops;
                if (target->startsWith(QLatin1Char('/'))) {
                    resolved.clear();
                    // An absolute target may be a real path below the root, which is then taken
                    // off; any other is read as a Mac path.
                    pending = components(fromRealPath(*target).value_or(*target)) + pending;
                } else {
                    // A relative target starts from the link's directory, which resolved still
                    // holds because the link's own name was not appended.
                    pending = components(*target) + pending;
                }
                continue;
            }
        }
        resolved.append(part);
    }
    return joined(resolved);
}

std::optional<QString> MacPath::fromRealPath(const QString& realPath)
{
    const QString clean = QDir::cleanPath(realPath);
    const QString root = MacRoot::root();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // The root may itself be reached through a link, so its canonical form, empty when the root
    // does not exist, is tried too.
    for (const QString& base : {root, canonicalRoot}) {
        if (base.isEmpty())
            continue;
        if (clean == base)
            return QStringLiteral("/");
        // The added slash keeps siblings out: with the root /srv/mac, /srv/mac/Users gives /Users
        // but /srv/mac2/Users does not match.
        if (clean.startsWith(base + QLatin1Char('/')))
            return standardized(clean.mid(base.size()));
    }
    return std::nullopt;
}

QString MacPath::displayName(const QString& macPath)
{
    const QString clean = standardized(macPath);
    if (clean == QStringLiteral("/"))
        return QStringLiteral("Macintosh HD");
    return lastComponent(clean);
}

QString MacPath::lastComponent(const QString& macPath)
{
    const QStringList parts = components(macPath);
    return parts.isEmpty() ? QStringLiteral("/") : parts.last();
}

QString MacPath::extension(const QString& macPath)
{
    const QString name = lastComponent(macPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not start an extension: ".app" has none, while "a.tar.gz" gives "gz".
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

bool MacPath::hasApplicationExtension(const QString& path)
{
    return extension(path).compare(QLatin1String("app"), Qt::CaseInsensitive) == 0;
}

bool MacPath::exists(const QString& macPath)
{
    struct stat info;
    // stat() follows links, so a link whose target is missing does not exist here.
    return ::stat(QFile::encodeName(MacRoot::path(macPath)).constData(), &info) == 0;
}

bool MacPath::isDirectory(const QString& macPath)
{
    struct stat info;
    return ::stat(QFile::encodeName(MacRoot::path(macPath)).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MacPath::isWritable(const QString& macPath)
{
    // AT_EACCESS checks with the effective user and group, as opening the file would, instead of
    // the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(MacRoot::path(macPath)).constData(), W_OK, AT_EACCESS) == 0;
}

bool MacPath::isPackage(const QString& macPath)
{
    static const QStringList packageExtensions = {
        QStringLiteral("app"),         QStringLiteral("appex"),         QStringLiteral("bundle"),
        QStringLiteral("component"),   QStringLiteral("framework"),     QStringLiteral("kext"),
        QStringLiteral("mdimporter"),  QStringLiteral("plugin"),        QStringLiteral("prefpane"),
        QStringLiteral("qlgenerator"), QStringLiteral("rtfd"),          QStringLiteral("saver"),
        QStringLiteral("xpc"),         QStringLiteral("photoslibrary"),
    };
    // The list is in lower case to match the lowered extension; a plain file named x.app is no
    // package.
    return isDirectory(macPath) && packageExtensions.contains(extension(macPath).toLower());
}
