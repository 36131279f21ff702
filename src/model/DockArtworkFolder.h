#pragma once

#include "DockThemeDetails.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The artwork folder kept to the files something still names: the looks the application keeps and the command line
// of the last successful helper run. The files are named by their content, so one that no look names is written
// again by the next apply of a look that names it.
class DockArtworkFolder
{
public:
    // The file names an apply of the details writes: the background faded to its opacity, the Trash's pictures as
    // the details hold them, each app's icon as the Dock shows it. A picture that cannot be made names nothing.
    static QSet<QString> namedBy(const DockThemeDetails& details);

    // Keeps the artwork files that the helper's arguments name (after "--image", "--trash-empty", "--trash-full" and
    // "--dock-icon <identifier>"), as ".last-apply" in the folder: with a global icon style they include Trash
    // pictures made from the Dock's own, which no look names.
    static void rememberApplied(const QStringList& helperArguments);
    // Removes the artwork files that neither kept nor the last remembered run names, and the new files of writes
    // stopped before their rename (unchanged for 5 minutes, AtomicFile's rule). The icon catalogs are left alone. The
    // caller holds the store lock, so no apply writes meanwhile. Nothing happens when the folder is missing or refused.
    static void prune(const QSet<QString>& kept);
};
