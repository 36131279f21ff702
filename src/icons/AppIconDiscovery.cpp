/*
 * Finds the apps and folders that can be offered for an icon change. For apps, one collector walks
 * three roots in turn and then takes two fixed paths; its set of resolved paths lets the first
 * find of a bundle win, after which shared names are told apart and the list is sorted. For
 * folders, fixed candidates and the caller's paths go through one acceptance test.
 */
#include "AppIconDiscovery.h"

#include "platform/BundleInfo.h"
#include "platform/FileFlags.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"

#include <QCollator>
#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// UF_HIDDEN: hidden in the Finder, like a name that starts with a dot.
constexpr quint32 hiddenFlag = 0x8000;
// Bounds the recursion: a root has depth 0, so folders down to depth 64 are listed and deeper ones
// are left out.
constexpr int maximumDepth = 64;

// Cuts at the last dot if something stands before it: "Foo.app" gives "Foo", while ".app" (dot at
// 0) and "Foo" (dot at -1) stay whole.
QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// m_keys holds the resolved path of each entry in m_entries, so one collector has to serve all the
// roots for duplicates between them to be noticed.
class AppCollector
{
public:
    void scan(const QString& folder, int depth = 0)
    {
        if (depth > maximumDepth)
            return;
        // Hidden names are left out by QDir unless asked for; links are listed but never followed.
        const QFileInfoList items =
            QDir(MacRoot::path(folder))
                .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& item : items) {
            const QString path = folder + QLatin1Char('/') + item.fileName();
            if (FileFlags::flags(path).value_or(0) & hiddenFlag)
                continue;
            // Tested before the folder checks, so that a link to an app is still added; the walk
            // does not go inside an app, and apps nested in its bundle stay unlisted.
            if (MacPath::hasApplicationExtension(path)) {
                add(path);
                continue;
            }
            if (item.isDir() && !item.isSymLink() && !MacPath::isPackage(path))
                scan(path, depth + 1);
        }
    }

    void add(const QString& path)
    {
        // Identity and URL come from the resolved path, the name from the path as it was found.
        const QString key = MacPath::resolvingSymlinks(path);
        if (m_keys.contains(key))
            return;
        const std::optional<BundleInfo> bundle = BundleInfo::open(key);
        if (!bundle || !bundle->bundleIdentifier())
            return;
        QString name = MacPath::displayName(path);
        if (name.endsWith(QStringLiteral(".app")))
            name.chop(4);
        m_keys.insert(key);
        m_entries.append(AppIconEntry(QUrl::fromLocalFile(key), name, false));
    }

    QList<AppIconEntry> entries() const { return m_entries; }

private:
    QList<AppIconEntry> m_entries;
    QSet<QString> m_keys;
};

} // namespace

QList<AppIconEntry> AppIconDiscovery::apps()
{
    AppCollector collector;
    for (const QString& root : {QStringLiteral("/Applications"), MacPath::homePath() + QStringLiteral("/Applications"),
                                QStringLiteral("/System/Applications")})
        collector.scan(root);
    // The Finder lies outside the scanned roots. Safari may have been found by the scan already;
    // its key then makes this second add do nothing.
    collector.add(QStringLiteral("/System/Library/CoreServices/Finder.app"));
    collector.add(QStringLiteral("/Applications/Safari.app"));

    const QList<AppIconEntry> collected = collector.entries();
    // Counted without case: "Notes" and "notes" give 2, and both then take their bundles' file
    // names.
    QHash<QString, int> uses;
    for (const AppIconEntry& entry : collected)
        ++uses[entry.name().toLower()];
    QList<AppIconEntry> result;
    for (const AppIconEntry& entry : collected) {
        if (uses.value(entry.name().toLower()) > 1)
            result.append(AppIconEntry(entry.url(), withoutExtension(MacPath::lastComponent(entry.path())), false));
        else
            result.append(entry);
    }
    std::stable_sort(result.begin(), result.end(), finderOrder);
    return result;
}

bool AppIconDiscovery::finderOrder(const AppIconEntry& a, const AppIconEntry& b)
{
    // The C locale collates by code points only, with no numbers and no case folding: take English there.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator{locale};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int order = collator.compare(a.name(), b.name());
    if (order != 0)
        return order < 0;
    // Names that the collator holds equal, such as "Notes" and "notes", still get a fixed order
    // from their paths.
    return a.path() < b.path();
}

QList<AppIconEntry> AppIconDiscovery::folders(const QStringList& extraPaths)
{
    const QString home = MacPath::homePath();
    QStringList candidates{home};
    for (const QString& name : AppIconEntry::homeFolderNames())
        candidates.append(home + QLatin1Char('/') + name);
    for (const QString& path : AppIconEntry::systemFolderPaths()) {
        if (path != QStringLiteral("/private"))
            candidates.append(path);
    }
    candidates += extraPaths;

    QList<AppIconEntry> result;
    QSet<QString> seen;
    // Duplicates are judged by the resolved path: an extra path that links to a folder already
    // listed is dropped, and the first one keeps its place.
    for (const QString& candidate : candidates) {
        const std::optional<AppIconEntry> entry = folder(candidate);
        if (!entry || seen.contains(entry->path()))
            continue;
        seen.insert(entry->path());
        result.append(*entry);
    }
    return result;
}

std::optional<AppIconEntry> AppIconDiscovery::folder(const QString& macPath)
{
    const QString resolved = MacPath::resolvingSymlinks(macPath);
    // Both tests look at the target, so a link to a folder is accepted and the entry carries the
    // target's path.
    if (!MacPath::isDirectory(resolved) || MacPath::isPackage(resolved))
        return std::nullopt;
    return AppIconEntry(QUrl::fromLocalFile(resolved), MacPath::displayName(resolved), true);
}

// The entry's discovery calls live beside the scan they hand over to, so the entry needs no scanner.
QList<AppIconEntry> AppIconEntry::discover()
{
    return AppIconDiscovery::apps();
}

QList<AppIconEntry> AppIconEntry::folders(const QStringList& extraPaths)
{
    return AppIconDiscovery::folders(extraPaths);
}

std::optional<AppIconEntry> AppIconEntry::folder(const QUrl& url)
{
    return AppIconDiscovery::folder(url.toLocalFile());
}
