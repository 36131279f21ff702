#include "DockIconCatalog.h"

#include "model/DockAppIcon.h"
#include "model/DockArtwork.h"
#include "model/DockTrashAppearance.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <cerrno>
#include <sys/stat.h>

namespace {

const QString catalogPrefix = QStringLiteral("DockIconCatalog-");

// The theming and shaping of one catalog's icons, and the files written so far.
class CatalogWriter
{
public:
    CatalogWriter(const DockThemeDetails& details, const QString& folder) : m_details(details), m_folder(folder)
    {
        for (const DockAppIcon& icon : details.appIcons.value_or(QList<DockAppIcon>()))
            m_overrides.insert(icon.bundleIdentifier.toLower(), icon);
    }

    int skipped() const { return m_skipped; }
    int globalRadius() const { return m_details.allIconRadiusPercent.value_or(0); }

    Result<DockArtwork> themed(const DockArtwork& source, int radius) const
    {
        DockArtwork icon = source;
        if (m_details.iconTheme) {
            Result<DockArtwork> rendered = m_details.iconTheme->render(icon);
            if (!rendered)
                return rendered.error();
            icon = *rendered;
        }
        return icon.shaped(radius);
    }

    // The first item of each identifier, with the look's own artwork for the app when it has some.
    Result<void> writeDockItems(const QList<DockIconItem>& items)
    {
        for (const DockIconItem& item : items) {
            if (!item.bundleIdentifier || !DockAppIcon::supportsBundleIdentifier(*item.bundleIdentifier))
                continue;
            const QString identifier = item.bundleIdentifier->toLower();
            if (m_done.contains(identifier))
                continue;
            const auto found = m_overrides.constFind(identifier);
            const bool hasOverride = found != m_overrides.constEnd();
            std::optional<DockArtwork> source;
            if (hasOverride) {
                source = found->artwork;
            } else if (const std::optional<QImage> image = item.image()) {
                source = DockIconItem::artwork(*image, item.name);
            }
            if (!source || !source->valid()) {
                ++m_skipped;
                continue;
            }
            const std::optional<DockArtwork> icon = prepared(*source, radiusFor(identifier));
            if (!icon) {
                if (!hasOverride)
                    ++m_skipped;
                continue;
            }
            if (Result<void> written = writeIcon(identifier, *icon); !written)
                return written;
        }
        return {};
    }

    // The look's own artwork of apps that are not in the Dock now.
    Result<void> writeRemainingOverrides()
    {
        for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it) {
            if (m_done.contains(it.key()))
                continue;
            const std::optional<DockArtwork> icon = prepared(it->artwork, radiusFor(it.key()));
            if (!icon) {
                ++m_skipped;
                continue;
            }
            if (Result<void> written = writeIcon(it.key(), *icon); !written)
                return written;
        }
        return {};
    }

private:
    int radiusFor(const QString& identifier) const
    {
        if (globalRadius() != 0)
            return globalRadius();
        const auto found = m_overrides.constFind(identifier);
        return found != m_overrides.constEnd() && found->cornerRadiusPercent ? *found->cornerRadiusPercent : 0;
    }

    std::optional<DockArtwork> prepared(const DockArtwork& source, int radius) const
    {
        const Result<DockArtwork> shaped = themed(source, radius);
        if (!shaped || !shaped->valid())
            return std::nullopt;
        return *shaped;
    }

    // The identifier names the file, so it is tested here too: no name may lead out of the catalog folder.
    Result<void> writeIcon(const QString& identifier, const DockArtwork& icon)
    {
        if (!DockAppIcon::supportsBundleIdentifier(identifier)) {
            ++m_skipped;
            return {};
        }
        Result<void> written = AtomicFile::write(m_folder + QStringLiteral("/icon-") + identifier, icon.data);
        if (written)
            m_done.insert(identifier);
        return written;
    }

    const DockThemeDetails& m_details;
    const QString m_folder;
    QHash<QString, DockAppIcon> m_overrides;
    QSet<QString> m_done;
    int m_skipped = 0;
};

} // namespace

DockIconCatalog::~DockIconCatalog()
{
    if (m_folder && !m_kept)
        QDir(*m_folder).removeRecursively();
}

Result<QString> DockIconCatalog::create()
{
    const Result<QString> artwork = DockArtwork::artworkDirectory();
    if (!artwork)
        return artwork.error();
    const QString path =
        *artwork + QLatin1Char('/') + catalogPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        return FileError::fromErrno(errno, path);
    m_folder = path;
    return path;
}

void DockIconCatalog::keepAndPruneOthers()
{
    if (!m_folder)
        return;
    m_kept = true;
    const QFileInfo self(*m_folder);
    const QDir parent = self.absoluteDir();
    for (const QString& name :
         parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name == self.fileName() || !isCatalogName(name))
            continue;
        const QFileInfo entry(parent.filePath(name));
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

bool DockIconCatalog::isCatalogName(const QString& name)
{
    if (!name.startsWith(catalogPrefix))
        return false;
    const QString rest = name.mid(catalogPrefix.size());
    return rest.size() == 36 && !QUuid::fromString(rest).isNull();
}

Result<DockIconCatalog::Prepared> DockIconCatalog::write(const DockThemeDetails& details,
                                                         const QList<DockIconItem>& items, const QString& folder)
{
    CatalogWriter writer(details, folder);
    if (Result<void> written = writer.writeDockItems(items); !written)
        return written.error();
    if (Result<void> written = writer.writeRemainingOverrides(); !written)
        return written.error();
    Prepared result{details, writer.skipped()};
    const DockTrashAppearance appearance = DockTrashAppearance::current();
    for (TrashIconState state : TrashIconStates::allCases()) {
        std::optional<DockArtwork> source = details.trashArtwork(state);
        if (!source)
            source =
                DockIconItem::artwork(TrashIconStates::image(state, appearance.dark), TrashIconStates::rawValue(state));
        if (!source)
            continue;
        Result<DockArtwork> trash = writer.themed(*source, writer.globalRadius());
        if (!trash)
            return trash.error();
        result.details.setTrashArtwork(state, *trash);
    }
    return result;
}
