#include "DockWindowListing.h"

#include "DockWindowCatalog.h"
#include "platform/Background.h"
#include "platform/ShareableContent.h"
#include "platform/WindowList.h"

DockWindowListing::DockWindowListing(qint32 processIdentifier, QObject* parent)
    : QObject(parent), m_processIdentifier(processIdentifier), m_cancelled(std::make_shared<std::atomic_bool>(false))
{
}

DockWindowListing::~DockWindowListing()
{
    cancel();
}

void DockWindowListing::cancel()
{
    m_cancelled->store(true);
}

void DockWindowListing::start()
{
    if (isCancelled())
        return;
    Result<QList<ShareableWindow>> shareable = ShareableContent::current(true, true);
    if (!shareable) {
        Q_EMIT failed(shareable.error());
        return;
    }
    inBackground(
        this,
        [pid = m_processIdentifier, captures = *shareable, cancelled = m_cancelled] {
            return DockWindowCatalog::windows(pid, captures, WindowList::onScreenWindowNumbers(),
                                              [cancelled] { return cancelled->load(); });
        },
        [this](QList<DockPreviewWindow> windows) {
            if (!isCancelled())
                Q_EMIT listed(windows);
        });
}
