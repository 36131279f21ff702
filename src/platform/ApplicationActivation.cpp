/*
 * Answers which process is active and activates others by going through the window server's
 * windows. Processes are matched by the owner of a window, so one without windows can neither be
 * active nor be activated. Nothing is stored between calls.
 */
#include "ApplicationActivation.h"

#include "WindowServer.h"

#include <QCoreApplication>

namespace {

qint64 activeProcess()
{
    const quint32 active = WindowServer::activeWindow();
    if (active == 0)
        return 0;
    const std::optional<ShareableWindow> window = WindowServer::window(active);
    return window ? window->owningProcessID : 0;
}

} // namespace

bool ApplicationActivation::isActive(qint64 processIdentifier)
{
    // activeProcess() gives 0 for no active window; without the first test, identifier 0 would
    // then count as active.
    return processIdentifier > 0 && activeProcess() == processIdentifier;
}

bool ApplicationActivation::activate(qint64 processIdentifier)
{
    if (processIdentifier <= 0)
        return false;
    const QList<quint32> order = WindowServer::stackingOrder();
    // The first match wins, so the list's order decides which of an app's windows is activated. A
    // window that can't be looked up is skipped.
    for (quint32 number : order) {
        const std::optional<ShareableWindow> window = WindowServer::window(number);
        if (window && window->owningProcessID == processIdentifier)
            return WindowServer::activate(number);
    }
    return false;
}

bool ApplicationActivation::isHidden(qint64)
{
    return false;
}

void ApplicationActivation::unhide(qint64) {}

bool ApplicationActivation::isCurrentApplicationActive()
{
    return isActive(QCoreApplication::applicationPid());
}
