#pragma once

#include "DockIconsPane.h"
#include "model/DockArtwork.h"
#include "model/DockIconItem.h"
#include "model/IconTheme.h"

#include <QList>
#include <QString>
#include <optional>

// What the Dock Icons page shows and edits: the Dock's items, the per-app selection and search, and the theme of
// the icon-theme editor sheet. Main thread only.
struct DockIconsPageState
{
    QList<DockIconItem> dockIconItems{};
    // The Finder's artwork, for the shape samples.
    std::optional<DockArtwork> iconShapePreviewArtwork{};
    DockIconsPane dockIconsPane = DockIconsPane::all;
    std::optional<QString> selectedDockIconID{};
    // An app chosen outside the Dock.
    std::optional<DockIconItem> additionalDockIcon{};
    QString dockIconSearch{};
    bool showDockIconTheme = false;
    IconTheme dockIconThemeDraft{};
};
