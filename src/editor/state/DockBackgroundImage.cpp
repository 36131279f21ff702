/*
 * Words the picture section and changes the artwork in the details it is given. Bytes and name are
 * set together and cleared together, so a name does not outlive its picture.
 */
#include "DockBackgroundImage.h"

#include <QFileInfo>

QString DockBackgroundImage::chooseTitle(bool hasArtwork)
{
    return hasArtwork ? QStringLiteral("Change…") : QStringLiteral("Choose Image…");
}

QString DockBackgroundImage::chooseName(bool hasArtwork)
{
    return hasArtwork ? QStringLiteral("Change Background Image") : QStringLiteral("Choose Background Image");
}

QString DockBackgroundImage::pictureName(const DockThemeDetails& details)
{
    return details.artworkName.value_or(heading);
}

double DockBackgroundImage::imageOpacity(const DockThemeDetails& details)
{
    return details.imageOpacity.value_or(100);
}

void DockBackgroundImage::take(DockThemeDetails& details, const QByteArray& bytes, const QString& path)
{
    details.artwork = bytes;
    // A path such as Pictures/wood.png gives the name "wood.png".
    details.artworkName = QFileInfo(path).fileName();
}

void DockBackgroundImage::remove(DockThemeDetails& details)
{
    details.artwork.reset();
    details.artworkName.reset();
}
