#include "DockIconCatalog.h"

#include "model/DockAppIcon.h"
#include "model/DockArtwork.h"
#include "model/DockTrashAppearance.h"
#include "model/ImageCodec.h"
#include "model/TrashIconState.h"
#include "platform/AtomicFile.h"
#include "platform/ParallelWork.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QUuid>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

const QString catalogPrefix = QStringLiteral("DockIconCatalog-");
constexpr int trashCacheLimit = 8;

// The Trash artwork of recent applies by a digest of everything it is made from: the Trash is drawn, themed and
// shaped the same way on every apply of the same look.
class TrashArtworkCache
{
public:
    std::optional<DockArtwork> find(const QByteArray& key)
    {
        const QMutexLocker locker(&m_mutex);
        const auto found = m_artwork.constFind(key);
        return found != m_artwork.constEnd() ? std::optional(*found) : std::nullopt;
    }

    void insert(const QByteArray& key, const DockArtwork& artwork)
    {
        const QMutexLocker locker(&m_mutex);
        if (m_artwork.size() >= trashCacheLimit)
            m_artwork.clear();
        m_artwork.insert(key, artwork);
    }

private:
    QMutex m_mutex;
    QHash<QByteArray, DockArtwork> m_artwork;
};

TrashArtworkCache& trashCache()
{
    static TrashArtworkCache cache;
    return cache;
}

// What one icon job came to: the bytes to store, or nothing when it has none to give.
using Outcome = std::optional<QByteArray>;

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

    // Renders every icon and the Trash states at once, then writes the files in order: the first item of each
    // identifier, with the look's own artwork for the app when it has some, then the look's own artwork of apps
    // that are not in the Dock now.
    Result<void> write(const QList<DockIconItem>& items)
    {
        // One job per override and per Dock item without one; an override's result serves all its items.
        QList<QString> overrideKeys;
        QHash<QString, qsizetype> overrideJob;
        for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it) {
            if (!DockAppIcon::supportsBundleIdentifier(it.key()))
                continue;
            overrideJob.insert(it.key(), overrideKeys.size());
            overrideKeys.append(it.key());
        }
        QList<qsizetype> itemJob(items.size(), -1);
        QList<qsizetype> jobItems;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::optional<QString> identifier = eligibleIdentifier(items.at(i));
            if (identifier && !m_overrides.contains(*identifier)) {
                itemJob[i] = overrideKeys.size() + jobItems.size();
                jobItems.append(i);
            }
        }
        const qsizetype iconJobs = overrideKeys.size() + jobItems.size();
        const QList<TrashIconState> trashStates = TrashIconStates::allCases();
        const DockTrashAppearance appearance = DockTrashAppearance::current();
        // Each override's job and the first item's job of each other identifier write their file in the task
        // when they have bytes: the passes below choose the same job for that file. Only an item after one that
        // had no bytes is written by the passes themselves.
        m_fileOfJob.assign(static_cast<std::size_t>(iconJobs), std::nullopt);
        m_writtenInJob.assign(static_cast<std::size_t>(iconJobs), std::nullopt);
        for (qsizetype job = 0; job < overrideKeys.size(); ++job)
            m_fileOfJob[std::size_t(job)] = overrideKeys.at(job);
        QSet<QString> claimed;
        for (qsizetype job = 0; job < jobItems.size(); ++job) {
            const QString identifier = *eligibleIdentifier(items.at(jobItems.at(job)));
            if (!claimed.contains(identifier)) {
                claimed.insert(identifier);
                m_fileOfJob[std::size_t(overrideKeys.size() + job)] = identifier;
            }
        }
        std::vector<Outcome> outcomes(static_cast<std::size_t>(iconJobs));
        std::vector<std::optional<Result<DockArtwork>>> trash(static_cast<std::size_t>(trashStates.size()));
        ParallelWork::forEach(iconJobs + trashStates.size(), [&](qsizetype job) {
            if (job < overrideKeys.size()) {
                const QString& key = overrideKeys.at(job);
                outcomes[std::size_t(job)] = prepared(m_overrides.value(key).artwork, radiusFor(key));
            } else if (job < iconJobs) {
                outcomes[std::size_t(job)] = installed(items.at(jobItems.at(job - overrideKeys.size())));
            } else {
                trash[std::size_t(job - iconJobs)] = trashArtwork(trashStates.at(job - iconJobs), appearance.dark);
                return;
            }
            const std::optional<QString>& file = m_fileOfJob[std::size_t(job)];
            if (file && outcomes[std::size_t(job)])
                m_writtenInJob[std::size_t(job)] = writeFile(*file, *outcomes[std::size_t(job)]);
        });

        for (qsizetype i = 0; i < items.size(); ++i) {
            const std::optional<QString> identifier = eligibleIdentifier(items.at(i));
            if (!identifier || m_done.contains(*identifier))
                continue;
            const auto found = m_overrides.constFind(*identifier);
            if (found != m_overrides.constEnd()) {
                if (!found->artwork.valid()) {
                    ++m_skipped;
                    continue;
                }
                // A failed override is counted once, in the pass over the overrides below.
                const qsizetype job = overrideJob.value(*identifier);
                if (const Outcome& icon = outcomes[std::size_t(job)]) {
                    if (Result<void> written = writeIcon(*identifier, *icon, job); !written)
                        return written;
                }
                continue;
            }
            if (const Outcome& icon = outcomes[std::size_t(itemJob.at(i))]) {
                if (Result<void> written = writeIcon(*identifier, *icon, itemJob.at(i)); !written)
                    return written;
            } else {
                ++m_skipped;
            }
        }
        for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it) {
            if (m_done.contains(it.key()))
                continue;
            const auto job = overrideJob.constFind(it.key());
            if (job == overrideJob.constEnd() || !outcomes[std::size_t(*job)]) {
                ++m_skipped;
                continue;
            }
            if (Result<void> written = writeIcon(it.key(), *outcomes[std::size_t(*job)], *job); !written)
                return written;
        }
        for (qsizetype i = 0; i < trashStates.size(); ++i) {
            if (!trash[std::size_t(i)])
                continue;
            if (!*trash[std::size_t(i)])
                return trash[std::size_t(i)]->error();
            m_trash.append({trashStates.at(i), trash[std::size_t(i)]->value()});
        }
        return {};
    }

    // The Trash states written, themed and shaped.
    const QList<std::pair<TrashIconState, DockArtwork>>& trash() const { return m_trash; }

private:
    static std::optional<QString> eligibleIdentifier(const DockIconItem& item)
    {
        if (!item.bundleIdentifier || !DockAppIcon::supportsBundleIdentifier(*item.bundleIdentifier))
            return std::nullopt;
        return item.bundleIdentifier->toLower();
    }

    int radiusFor(const QString& identifier) const
    {
        if (globalRadius() != 0)
            return globalRadius();
        const auto found = m_overrides.constFind(identifier);
        return found != m_overrides.constEnd() && found->cornerRadiusPercent ? *found->cornerRadiusPercent : 0;
    }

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

    // The bytes themed() gives for DockIconItem::artwork(image), made in memory and encoded once: every step
    // takes the pixels that the PNG bytes of the step before decode to.
    Result<QByteArray> themedBitmap(const QImage& bitmap, int radius) const
    {
        const std::optional<IconTheme>& theme = m_details.iconTheme;
        if (theme && !theme->valid())
            return FileError::readCorruptFile();
        const bool recoloured = theme && theme->effect != IconTheme::Effect::original;
        std::optional<QByteArray> png;
        if (!recoloured && radius == 0) {
            png = ImageCodec::encodePng(bitmap);
        } else {
            // The bitmap's PNG bytes decode unpremultiplied, 8 bits a channel.
            QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
            if (recoloured) {
                Result<QImage> rendered = theme->renderImage(image);
                if (!rendered)
                    return rendered.error();
                image = std::move(rendered).value();
            }
            const Result<std::optional<QImage>> shaped = DockArtwork::shapedImage(image, radius);
            if (!shaped)
                return shaped.error();
            png = ImageCodec::encodePng(shaped->has_value() ? **shaped : image);
        }
        if (!png)
            return FileError::writeUnknown();
        return *png;
    }

    Outcome prepared(const DockArtwork& source, int radius) const
    {
        const Result<DockArtwork> shaped = themed(source, radius);
        if (!shaped || !shaped->valid())
            return std::nullopt;
        return shaped->data;
    }

    Outcome installed(const DockIconItem& item) const
    {
        const std::optional<QImage> image = item.image();
        if (!image)
            return std::nullopt;
        const QImage bitmap = DockIconItem::artworkBitmap(*image);
        if (bitmap.isNull())
            return std::nullopt;
        const Result<QByteArray> icon = themedBitmap(bitmap, radiusFor(item.bundleIdentifier->toLower()));
        if (!icon)
            return std::nullopt;
        return *icon;
    }

    // Nothing for a state without artwork of the look's or an image of the system's.
    std::optional<Result<DockArtwork>> trashArtwork(TrashIconState state, bool dark) const
    {
        const int radius = globalRadius();
        QCryptographicHash digest(QCryptographicHash::Sha256);
        digest.addData(m_details.iconTheme ? QJsonDocument(m_details.iconTheme->toJson()).toJson(QJsonDocument::Compact)
                                           : QByteArray("no theme"));
        digest.addData(QByteArray::number(radius));
        const std::optional<DockArtwork> own = m_details.trashArtwork(state);
        QImage image;
        QString name;
        if (own) {
            name = own->name;
            digest.addData(QByteArray("own"));
            digest.addData(own->data);
        } else {
            image = TrashIconStates::image(state, dark);
            if (image.isNull())
                return std::nullopt;
            name = TrashIconStates::rawValue(state);
            digest.addData(QByteArray("system"));
            digest.addData(QByteArray::number(image.width()) + ' ' + QByteArray::number(image.height()) + ' ' +
                           QByteArray::number(int(image.format())));
            const qsizetype rowBytes = (qsizetype(image.width()) * image.depth() + 7) / 8;
            for (int row = 0; row < image.height(); ++row)
                digest.addData(QByteArrayView(image.constScanLine(row), rowBytes));
        }
        digest.addData(name.toUtf8());
        const QByteArray key = digest.result();
        if (std::optional<DockArtwork> cached = trashCache().find(key))
            return Result<DockArtwork>(*cached);

        Result<DockArtwork> artwork = FileError::writeUnknown();
        if (own) {
            artwork = themed(*own, radius);
        } else {
            const QImage bitmap = DockIconItem::artworkBitmap(image);
            if (bitmap.isNull())
                return std::nullopt;
            const Result<QByteArray> bytes = themedBitmap(bitmap, radius);
            if (!bytes)
                return Result<DockArtwork>(bytes.error());
            artwork = DockArtwork{m_details.iconTheme ? m_details.iconTheme->renderedName(name) : name, *bytes};
        }
        if (artwork)
            trashCache().insert(key, *artwork);
        return artwork;
    }

    // The identifier names the file, so it is tested here too: no name may lead out of the catalog folder.
    Result<void> writeIcon(const QString& identifier, const QByteArray& icon, qsizetype job)
    {
        if (!DockAppIcon::supportsBundleIdentifier(identifier)) {
            ++m_skipped;
            return {};
        }
        std::optional<Result<void>>& inJob = m_writtenInJob[std::size_t(job)];
        Result<void> written =
            inJob && m_fileOfJob[std::size_t(job)] == identifier ? *inJob : writeFile(identifier, icon);
        if (written)
            m_done.insert(identifier);
        return written;
    }

    // The catalog's folder is new, so there are no temporary files of stopped writers in it to look for.
    Result<void> writeFile(const QString& identifier, const QByteArray& icon) const
    {
        if (!DockAppIcon::supportsBundleIdentifier(identifier))
            return FileError::writeUnknown();
        const QString path = m_folder + QStringLiteral("/icon-") + identifier;
        QByteArray temporary =
            QFile::encodeName(m_folder + QStringLiteral("/.icon-") + identifier + QStringLiteral(".XXXXXX"));
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            return FileError::fromErrno(errno, path);
        return AtomicFile::commit(AT_FDCWD, fd, temporary, QFile::encodeName(path), icon, 0644, path);
    }

    const DockThemeDetails& m_details;
    const QString m_folder;
    QHash<QString, DockAppIcon> m_overrides;
    QSet<QString> m_done;
    // The identifier each icon job writes in its task, and how that went.
    std::vector<std::optional<QString>> m_fileOfJob;
    std::vector<std::optional<Result<void>>> m_writtenInJob;
    QList<std::pair<TrashIconState, DockArtwork>> m_trash;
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
    if (Result<void> written = writer.write(items); !written)
        return written.error();
    Prepared result{details, writer.skipped()};
    for (const auto& [state, artwork] : writer.trash())
        result.details.setTrashArtwork(state, artwork);
    return result;
}
