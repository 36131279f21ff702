#include "MacPreviewMedia.h"

#include "model/ImageCodec.h"
#include "platform/AtomicFile.h"
#include "platform/Background.h"
#include "platform/BundleLookup.h"
#include "platform/DesktopPictures.h"
#include "platform/FileIcons.h"
#include "platform/MacRoot.h"

#include <QPointer>
#include <atomic>
#include <mutex>
#include <utility>

namespace {

// The workspace's type icons: FileIcons gives an item without an icon of its own the generic icon of its kind,
// so each type is asked for with a path that names no real item of that kind.
QImage typeIcon(const QString& macPath)
{
    return FileIcons::icon(macPath);
}

// The desktop photo of the process, read by whichever thread asks first; the others wait for that read.
struct DesktopPhoto
{
    using Done = std::function<void(const std::optional<QImage>&)>;

    std::once_flag once;
    std::atomic<bool> read{false};
    std::optional<QImage> photo;
    // On the main thread: the callers waiting for the one read on the pool.
    bool reading = false;
    QList<std::pair<QPointer<QObject>, Done>> waiting;

    const std::optional<QImage>& value(const QStringList& candidates)
    {
        std::call_once(once, [&] {
            photo = MacPreviewMedia::loadDesktopPhoto(candidates);
            read.store(true, std::memory_order_release);
        });
        return photo;
    }

    void handOut(const std::optional<QImage>& value)
    {
        reading = false;
        const QList<std::pair<QPointer<QObject>, Done>> callers = std::exchange(waiting, {});
        for (const auto& [context, done] : callers) {
            if (context)
                done(value);
        }
    }
};

DesktopPhoto& desktopPhotoOnce()
{
    static DesktopPhoto photo;
    return photo;
}

// The screens are asked for on the main thread only.
QStringList mainScreenCandidates()
{
    return MacPreviewMedia::desktopPhotoCandidates(DesktopPictures::mainScreenImageURL());
}

} // namespace

const std::optional<QImage>& MacPreviewMedia::desktopPhoto()
{
    DesktopPhoto& once = desktopPhotoOnce();
    if (once.read.load(std::memory_order_acquire))
        return once.photo;
    return once.value(mainScreenCandidates());
}

void MacPreviewMedia::whenDesktopPhotoRead(QObject* context, std::function<void(const std::optional<QImage>&)> done)
{
    DesktopPhoto& once = desktopPhotoOnce();
    // Until the queued hand-out has run, a caller waits behind the earlier ones even when the photo has been read.
    if (!once.reading && once.read.load(std::memory_order_acquire)) {
        done(once.photo);
        return;
    }
    once.waiting.append({context, std::move(done)});
    if (once.reading)
        return;
    once.reading = true;
    inBackground(
        QCoreApplication::instance(), [&once, candidates = mainScreenCandidates()] { return once.value(candidates); },
        [&once](const std::optional<QImage>& photo) { once.handOut(photo); });
}

const QHash<QString, QImage>& MacPreviewMedia::dockAppIcons()
{
    static const QHash<QString, QImage> icons = loadDockAppIcons();
    return icons;
}

const QImage& MacPreviewMedia::folder()
{
    static const QImage icon = typeIcon(QStringLiteral("/"));
    return icon;
}

const QImage& MacPreviewMedia::document()
{
    static const QImage icon = typeIcon(QStringLiteral("/.type-icons/Document.txt"));
    return icon;
}

const QStringList& MacPreviewMedia::dockAppBundleIdentifiers()
{
    static const QStringList identifiers{QStringLiteral("com.apple.finder"), QStringLiteral("com.apple.Safari"),
                                         QStringLiteral("com.apple.Photos"), QStringLiteral("com.apple.Music")};
    return identifiers;
}

QStringList MacPreviewMedia::desktopPhotoCandidates(const std::optional<QString>& screenPicture)
{
    const QString folder = QStringLiteral("/System/Library/Desktop Pictures");
    QStringList candidates;
    if (screenPicture && !screenPicture->isEmpty())
        candidates.append(*screenPicture);
    candidates.append(folder + QStringLiteral("/.wallpapers/Sonoma Horizon/Sonoma Horizon.heic"));
    candidates.append(folder + QStringLiteral("/Sonoma.heic"));
    return candidates;
}

std::optional<QImage> MacPreviewMedia::loadDesktopPhoto(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        const Result<QByteArray> bytes = AtomicFile::read(MacRoot::path(candidate), desktopPictureMaximumBytes);
        if (!bytes)
            continue;
        std::optional<QImage> thumbnail =
            ImageCodec::thumbnail(*bytes, desktopPhotoMaximumPixels, ImageCodec::Orientation::applied);
        if (!thumbnail)
            continue;
        // Kept for the whole run: an opaque photo keeps its pixels in three bytes each instead of four.
        if (!thumbnail->hasAlphaChannel() && thumbnail->depth() == 32)
            thumbnail->convertTo(QImage::Format_RGB888);
        return thumbnail;
    }
    return std::nullopt;
}

QHash<QString, QImage> MacPreviewMedia::loadDockAppIcons()
{
    QHash<QString, QImage> icons;
    for (const QString& identifier : dockAppBundleIdentifiers()) {
        const std::optional<QUrl> location = BundleLookup::urlForApplication(identifier);
        icons.insert(identifier, location ? FileIcons::icon(location->path()) : genericApplicationIcon());
    }
    return icons;
}

const QImage& MacPreviewMedia::genericApplicationIcon()
{
    static const QImage icon = typeIcon(QStringLiteral("/.type-icons/Application.app"));
    return icon;
}

const QImage& MacPreviewMedia::genericImageIcon()
{
    static const QImage icon = typeIcon(QStringLiteral("/.type-icons/Image.jpeg"));
    return icon;
}
