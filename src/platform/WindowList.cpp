/*
 * Passes on the window server's stacking order, already frontmost first.
 */
#include "WindowList.h"

#include "WindowServer.h"

QList<quint32> WindowList::onScreenWindowNumbers()
{
    return WindowServer::stackingOrder();
}
