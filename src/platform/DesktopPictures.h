#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The desktop picture of each screen (the workspace's desktopImageURL(for:)). On the stand-in Mac it is the
// property list <root>/private/var/stand-in/desktop-pictures.plist: an array of Mac paths, one string per
// screen in the order of Screens::list(). Paths are Mac paths.
class DesktopPictures
{
public:
    static QString listPath();
    // The picture of the screen at that index of Screens::list(); nothing when there is no such screen, the file
    // is missing or unreadable, or its entry is not a non-empty string.
    static std::optional<QString> imageURL(int screenIndex);
    // The main screen's picture: the first screen's, when the system reports any screen.
    static std::optional<QString> mainScreenImageURL();
    static bool write(const QStringList& pictures);
};
