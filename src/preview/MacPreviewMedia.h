#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

// The few images of this Mac that make the samples look like the user's own desktop. Each value is computed
// the first time it is read (safe against concurrent first reads) and then kept for the life of the process.
class MacPreviewMedia
{
public:
    MacPreviewMedia() = delete;

    static constexpr int desktopPhotoMaximumPixels = 1440;
    static constexpr qint64 desktopPictureMaximumBytes = 96LL * 1024 * 1024;

    // A thumbnail of the desktop picture, at most 1440 pixels on its longer side, as RGB888 when opaque; nothing
    // when no candidate picture can be read.
    static const std::optional<QImage>& desktopPhoto();
    // Hands desktopPhoto to done on the main thread without making it wait for the read: at once when the
    // photo has been read and handed out, else when the thread pool has read it (once for the process, however
    // many ask), after every earlier caller and in the order they asked, unless context is gone by then. Call it
    // on the main thread.
    static void whenDesktopPhotoRead(QObject* context, std::function<void(const std::optional<QImage>&)> done);
    // Exactly four entries, keyed (case-sensitively) by the bundle identifiers of Finder, Safari, Photos and
    // Music; an app that is not installed has the generic application icon.
    static const QHash<QString, QImage>& dockAppIcons();
    static const QImage& folder();
    static const QImage& document();

    // The uncached steps behind the values above.
    static const QStringList& dockAppBundleIdentifiers();
    // Mac paths of the pictures tried in order: the main screen's desktop picture, when the workspace reports
    // one, then the system's two fallbacks.
    static QStringList desktopPhotoCandidates(const std::optional<QString>& screenPicture);
    static std::optional<QImage> loadDesktopPhoto(const QStringList& candidates);
    static QHash<QString, QImage> loadDockAppIcons();
    static const QImage& genericApplicationIcon();
    static const QImage& genericImageIcon();
};
