/*
 * Fetches the shareable windows first and passes a failure on unchanged; only then does it read
 * the stacking order and hand both to the catalog, where cancellation is tested.
 */
#include "DockWindowListing.h"

#include "DockWindowCatalog.h"
#include "platform/ShareableContent.h"
#include "platform/WindowList.h"

Result<QList<DockPreviewWindow>> DockWindowListing::windows(qint32 processIdentifier,
                                                            const std::function<bool()>& cancelled)
{
    const Result<QList<ShareableWindow>> content = ShareableContent::current(true, true);
    if (!content)
        return content.error();
    return DockWindowCatalog::windows(processIdentifier, *content, WindowList::onScreenWindowNumbers(), cancelled);
}
