/*
 * Derives a tile's texts from its flags and tells whether two states would look the same. The
 * protection label feeds the status, and the status feeds the tooltip, so a change in one wording
 * carries through; the equality decides whether the tile repaints.
 */
#include "AppIconTileState.h"

#include <QStringList>

namespace {

const QString separator = QStringLiteral(" · ");
const QString administratorNote = QStringLiteral("Administrator approval required to edit this icon");

} // namespace

std::optional<QString> AppIconTileState::protectionLabel() const
{
    if (isSystemProtected && !app.isFolder())
        return QStringLiteral("Protected macOS app · Dock only");
    // An absent badge never equals the name, so it falls through to no label.
    if (badge == QStringLiteral("dock.rectangle"))
        return QStringLiteral("Dock-only artwork");
    return std::nullopt;
}

QString AppIconTileState::statusDescription() const
{
    QStringList items;
    if (const std::optional<QString> protection = protectionLabel())
        items.append(*protection);
    // A lock reason replaces the administrator note, and a pending change replaces the customized
    // state. A protected app with a pending change and no lock or note reads "Protected macOS app
    // · Dock only · Change pending".
    if (lockReason)
        items.append(*lockReason);
    else if (needsAdministrator)
        items.append(administratorNote);
    if (isPending)
        items.append(QStringLiteral("Change pending"));
    else if (isCustomized)
        items.append(QStringLiteral("Customized icon"));
    return items.join(separator);
}

QString AppIconTileState::help() const
{
    const QString status = statusDescription();
    return status.isEmpty() ? app.name() : app.name() + separator + status;
}

QString AppIconTileState::badgeHelp() const
{
    // Gives a single text, the strongest reason first, where the status joins them.
    if (lockReason)
        return *lockReason;
    if (needsAdministrator)
        return administratorNote;
    return protectionLabel().value_or(app.name());
}

bool AppIconTileState::operator==(const AppIconTileState& other) const
{
    // Artwork is compared by cache key, so equal pixels in separately made images count as a
    // change.
    const bool sameArtwork = artwork.has_value() == other.artwork.has_value() &&
                             (!artwork || artwork->cacheKey() == other.artwork->cacheKey());
    return app == other.app && app.name() == other.app.name() && isSelected == other.isSelected &&
           isCustomized == other.isCustomized && isPending == other.isPending && lockReason == other.lockReason &&
           badge == other.badge && isSystemProtected == other.isSystemProtected &&
           needsAdministrator == other.needsAdministrator && iconSize == other.iconSize && sameArtwork;
}
