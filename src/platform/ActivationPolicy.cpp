/*
 * Keeps the policy in one process-wide variable without a lock, and activates by raising the first
 * visible ordinary window.
 */
#include "ActivationPolicy.h"

#include <QGuiApplication>
#include <QWindow>

namespace {
ActivationPolicy::Policy policy = ActivationPolicy::Policy::regular;
}

ActivationPolicy::Policy ActivationPolicy::current()
{
    return policy;
}

void ActivationPolicy::set(Policy value)
{
    policy = value;
}

void ActivationPolicy::activate()
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        // type() leaves out the hint flags, so dialogs, tool windows and popups are passed over.
        if (window->isVisible() && window->type() == Qt::Window) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
}
