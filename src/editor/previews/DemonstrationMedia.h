#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <optional>

// The pictures the window-preview demonstration draws with: the desktop photo, the sample Dock's app icons by
// bundle identifier, and the folder and document icons of the sample windows.
struct DemonstrationMedia
{
    std::optional<QImage> desktopPhoto;
    QHash<QString, QImage> dockAppIcons;
    QImage folder;
    QImage document;

    // This Mac's sample media.
    static DemonstrationMedia standard();
};
