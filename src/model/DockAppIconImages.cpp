// The members of DockAppIcon that decode or shape its artwork, which need Qt Gui; the rest is in DockAppIcon.cpp.
#include "DockAppIcon.h"
#include "ImageCodec.h"

#include <QTextBoundaryFinder>

namespace {

// Counts grapheme clusters, stopping once the count passes limit.
int userPerceivedLength(const QString& text, int limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (count <= limit && finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

bool DockAppIcon::valid() const
{
    if (!supportsBundleIdentifier(bundleIdentifier))
        return false;
    const int nameLength = userPerceivedLength(appName, maximumNameCharacters);
    if (nameLength < 1 || nameLength > maximumNameCharacters)
        return false;
    if (cornerRadiusPercent &&
        (*cornerRadiusPercent < minimumRadiusPercent || *cornerRadiusPercent > maximumRadiusPercent))
        return false;
    return artwork.valid();
}

Result<DockArtwork> DockAppIcon::artworkForDock() const
{
    return artwork.shaped(cornerRadiusPercent.value_or(0));
}

std::optional<QImage> DockAppIcon::previewImage() const
{
    Result<std::optional<QImage>> rendered = artwork.renderedImage(cornerRadiusPercent.value_or(0));
    if (rendered.ok() && rendered.value() && !rendered.value()->isNull())
        return *rendered.value();
    return ImageCodec::decode(artwork.data, ImageCodec::Orientation::applied);
}
