#pragma once

#include "icons/AppIconEntry.h"

#include <QImage>
#include <QString>
#include <optional>

// What one gallery tile shows of its entry, as the page computes it: its states, its lock reason and badge, the
// icon size and the picture that replaces the workspace icon. The texts a tile derives from them are here too.
struct AppIconTileState
{
    AppIconEntry app{QUrl(), QString(), false};
    bool isSelected = false;
    bool isCustomized = false;
    bool isPending = false;
    std::optional<QString> lockReason;
    // A symbol name chosen by the page.
    std::optional<QString> badge;
    // The entry's rule properties, read once when the state is made.
    bool isSystemProtected = false;
    bool needsAdministrator = false;
    double iconSize = 54;
    // Staged or applied artwork shown instead of the workspace icon.
    std::optional<QImage> artwork;

    // "Protected macOS app · Dock only", "Dock-only artwork" or none.
    std::optional<QString> protectionLabel() const;
    // The present items of the protection label, the lock reason (or the administrator note) and the pending or
    // customized state, joined with " · ".
    QString statusDescription() const;
    // The tooltip: the name, then " · " and the status when there is one.
    QString help() const;
    // The badge's tooltip.
    QString badgeHelp() const;

    bool operator==(const AppIconTileState& other) const;
};
