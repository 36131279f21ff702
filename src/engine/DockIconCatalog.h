#pragma once

#include "model/DockIconItem.h"
#include "model/DockThemeDetails.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <optional>

// One apply's folder "DockIconCatalog-<UUID>" in the artwork folder, with one shaped and themed icon file per app
// for the appearance helper. Until it is kept, the folder is removed with this object, so a failed or abandoned
// apply leaves none behind.
class DockIconCatalog
{
public:
    struct Prepared
    {
        DockThemeDetails details;
        int skipped = 0;
    };

    DockIconCatalog() = default;
    ~DockIconCatalog();
    DockIconCatalog(const DockIconCatalog&) = delete;
    DockIconCatalog& operator=(const DockIconCatalog&) = delete;

    // Makes a new empty catalog folder and gives its path.
    Result<QString> create();
    const std::optional<QString>& folder() const { return m_folder; }
    // Keeps this catalog and removes every other catalog beside it; a link of that name is removed itself, never
    // what it points to. Nothing happens without a folder.
    void keepAndPruneOthers();

    // Writes one file "icon-<identifier>" per app into folder (the items' installed artwork or the look's own,
    // themed and shaped) and returns a copy of details whose Trash artwork is themed and shaped too.
    static Result<Prepared> write(const DockThemeDetails& details, const QList<DockIconItem>& items,
                                  const QString& folder);
    // "DockIconCatalog-" and an uppercase UUID.
    static bool isCatalogName(const QString& name);

private:
    std::optional<QString> m_folder;
    bool m_kept = false;
};
