#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// The workspace's file icons on the stand-in Mac. On the Mac a custom Finder icon is the file "Icon\r" inside a
// bundle or folder, with the icon in that file's resource fork. The stand-in keeps the same file; its bytes hold
// what the resource fork holds on the Mac, here a PNG of the icon. All paths are Mac paths.
class FileIcons
{
public:
    // Icons are stored at most this many pixels on a side, as the Mac's largest icon size.
    static constexpr int maximumStoredSide = 1024;
    static constexpr qint64 maximumCustomIconSize = 16 * 1024 * 1024;
    static constexpr int genericIconSide = 256;

    // "Icon" and one carriage return.
    static QString customIconFileName() { return QStringLiteral("Icon\r"); }
    static QString customIconPath(const QString& macPath);
    // The custom-icon file exists (a plain existence test of its path).
    static bool hasCustomIconFile(const QString& macPath);
    // The bytes of the custom-icon file's resource fork: nothing when there is no such file, it cannot be read,
    // it is empty, or larger than maximumCustomIconSize.
    static std::optional<QByteArray> customIconData(const QString& macPath);

    // icon(forFile:): the custom icon when one is set and decodes; else an app bundle's own icon (the image file
    // that CFBundleIconFile names in Contents/Resources, an .icns file or a PNG; a name without extension is tried
    // with ".icns", then ".png"); else a generic icon for an app, a folder or a document.
    static QImage icon(const QString& macPath);

    // setIcon(_:forFile:options:) for a bundle or folder: an image is stored as the custom icon (scaled down to
    // maximumStoredSide when larger), none removes it. False when the item is not a directory or the write fails.
    static bool setIcon(const std::optional<QImage>& image, const QString& macPath);
    // Puts the custom-icon file's bytes back exactly as given (none removes the file), as setIcon writes them.
    static bool setIconData(const std::optional<QByteArray>& bytes, const QString& macPath);
};
