#pragma once

#include "model/DockThemeDetails.h"

#include <QByteArray>
#include <QString>

// The background picture of the draft look and the texts of its section: the choose button, the picture's name,
// and what choosing and removing a picture change. Plain functions.
class DockBackgroundImage
{
public:
    static inline const QString heading = QStringLiteral("Background image");
    static inline const QString noImage = QStringLiteral("No image selected");
    static inline const QString removeName = QStringLiteral("Remove Background Image");
    static inline const QString removeHelp = QStringLiteral("Remove the background image from the preview");
    static inline const QString readFailed = QStringLiteral("Couldn’t read that artwork image.");
    // The pixel size of the longer side a chosen picture is brought down to.
    static constexpr int maximumPixelSize = 1100;

    // "Change…" while the draft has a picture, else "Choose Image…"; and the button's accessible name.
    static QString chooseTitle(bool hasArtwork);
    static QString chooseName(bool hasArtwork);
    // The picture's display name, "Background image" when it has none.
    static QString pictureName(const DockThemeDetails& details);
    // Read as 100 while the draft has none.
    static double imageOpacity(const DockThemeDetails& details);

    // The bytes read from the chosen file, named after the file's last path component.
    static void take(DockThemeDetails& details, const QByteArray& bytes, const QString& path);
    // No picture and no name; the image opacity stays for the next picture.
    static void remove(DockThemeDetails& details);
};
