/*
 * Answers attribute reads, attribute writes and actions on other processes' windows by translating
 * them into WindowServer calls. Each of the three entry points first passes ready, then splits on
 * window number 0, the application element, and otherwise resolves the number through windowOf, so
 * a window owned by another process is refused like one that is gone. Nothing is cached here:
 * window list, stacking order and active window are asked for anew on each request, so two
 * requests in a row may see different states.
 */
#include "WindowServerAccessibility.h"

#include "Accessibility.h"
#include "AccessibilityAttributes.h"
#include "WindowServer.h"

#include <QPointF>
#include <QSizeF>

namespace {

using Error = AXError;
using Window = WindowServerAccessibility::Window;

// The process's client windows, frontmost first: those in the stacking order by it, then the others.
QList<ShareableWindow> windowsOf(qint32 pid)
{
    QList<ShareableWindow> own;
    for (const ShareableWindow& window : WindowServer::clientWindows()) {
        if (window.owningProcessID == pid)
            own.append(window);
    }
    // The order comes from a second query, so a window can be in one list and not in the other. An
    // unlisted window gets the rank order.size(), behind each listed one, and the stable sort
    // keeps such windows in their clientWindows order. With order 7, 3, 9 and own windows 3, 5, 7
    // the ranks are 1, 3, 0, giving 7, 3, 5.
    const QList<quint32> order = WindowServer::stackingOrder();
    std::stable_sort(own.begin(), own.end(), [&order](const ShareableWindow& a, const ShareableWindow& b) {
        const qsizetype rankA = order.indexOf(a.windowID);
        const qsizetype rankB = order.indexOf(b.windowID);
        return (rankA < 0 ? order.size() : rankA) < (rankB < 0 ? order.size() : rankB);
    });
    return own;
}

// The process's window of that number, when it is one.
std::optional<ShareableWindow> windowOf(qint32 pid, quint32 number)
{
    std::optional<ShareableWindow> window = WindowServer::window(number);
    // The owner is compared because callers pass the process and window numbers separately, and
    // the window number alone would reach any process's window.
    if (!window || window->owningProcessID != pid)
        return std::nullopt;
    return window;
}

// The order of the checks decides which error wins: without the Accessibility permission the
// answer is apiDisabled, even when the server is also missing or the pid is invalid.
Error ready(qint32 pid)
{
    if (!Accessibility::isProcessTrusted())
        return Error::apiDisabled;
    if (!WindowServer::available())
        return Error::cannotComplete;
    return pid > 0 ? Error::success : Error::invalidUIElement;
}

} // namespace

AXError WindowServerAccessibility::copyAttributeValue(qint32 pid, quint32 number, const QString& name, QVariant& value)
{
    if (const Error error = ready(pid); error != Error::success)
        return error;
    if (number == 0) {
        // A process is known here by its windows alone, so one without any is an invalid element
        // whatever attribute was asked for, including an unsupported one.
        const QList<ShareableWindow> windows = windowsOf(pid);
        if (windows.isEmpty())
            return Error::invalidUIElement;
        const quint32 active = WindowServer::activeWindow();
        if (name == AccessibilityAttributes::role) {
            value = QStringLiteral("AXApplication");
        } else if (name == AccessibilityAttributes::windows) {
            QVariantList elements;
            for (const ShareableWindow& window : windows)
                elements.append(QVariant::fromValue(Window{pid, window.windowID}));
            value = elements;
        } else if (name == AccessibilityAttributes::focusedWindow) {
            // The active window may belong to another process or be 0 for none; the process then
            // has no focused window, which is noValue and not a failure of the element.
            if (!windowOf(pid, active))
                return Error::noValue;
            value = QVariant::fromValue(Window{pid, active});
        } else if (name == AccessibilityAttributes::frontmost) {
            value = windowOf(pid, active).has_value();
        } else {
            return Error::attributeUnsupported;
        }
        return Error::success;
    }
    // Title and frame are read from this one snapshot, while the minimized and active states below
    // are separate queries.
    const std::optional<ShareableWindow> window = windowOf(pid, number);
    if (!window)
        return Error::invalidUIElement;
    if (name == AccessibilityAttributes::role) {
        value = QStringLiteral("AXWindow");
    } else if (name == AccessibilityAttributes::subrole) {
        value = QStringLiteral("AXStandardWindow");
    } else if (name == AccessibilityAttributes::title) {
        if (!window->title)
            return Error::noValue;
        value = *window->title;
    } else if (name == AccessibilityAttributes::position) {
        value = window->frame.topLeft();
    } else if (name == AccessibilityAttributes::size) {
        value = window->frame.size();
    } else if (name == AccessibilityAttributes::minimized) {
        value = WindowServer::isMinimized(number);
    } else if (name == AccessibilityAttributes::main || name == AccessibilityAttributes::focused) {
        value = WindowServer::activeWindow() == number;
    } else {
        return Error::attributeUnsupported;
    }
    return Error::success;
}

AXError WindowServerAccessibility::setAttributeValue(qint32 pid, quint32 number, const QString& name,
                                                     const QVariant& value)
{
    if (const Error error = ready(pid); error != Error::success)
        return error;
    if (number == 0) {
        const QList<ShareableWindow> windows = windowsOf(pid);
        if (windows.isEmpty())
            return Error::invalidUIElement;
        if (name == AccessibilityAttributes::frontmost) {
            if (value.typeId() != QMetaType::Bool)
                return Error::illegalArgument;
            // If the process already owns the active window nothing is activated, so its focus
            // isn't moved to another of its windows. Setting false is accepted and changes
            // nothing.
            if (value.toBool() && !windowOf(pid, WindowServer::activeWindow()))
                WindowServer::activate(windows.first().windowID);
            return Error::success;
        }
        if (name == AccessibilityAttributes::focusedWindow) {
            if (value.metaType() != QMetaType::fromType<Window>())
                return Error::illegalArgument;
            const Window target = value.value<Window>();
            // The element carries its own process number, which must agree with pid; number 0
            // would be the application element and not a window.
            if (target.number == 0 || target.processIdentifier != pid || !windowOf(pid, target.number))
                return Error::illegalArgument;
            return WindowServer::activate(target.number) ? Error::success : Error::failure;
        }
        return Error::attributeUnsupported;
    }
    if (!windowOf(pid, number))
        return Error::invalidUIElement;
    // The type is tested before the name, so the code below can use toBool freely. A non-boolean
    // value is an illegalArgument for the two settable attributes and attributeUnsupported for
    // others.
    if (value.typeId() != QMetaType::Bool)
        return name == AccessibilityAttributes::minimized || name == AccessibilityAttributes::main
                   ? Error::illegalArgument
                   : Error::attributeUnsupported;
    if (name == AccessibilityAttributes::minimized) {
        // Minimizing is the window manager's: only the way back is offered.
        if (value.toBool())
            return Error::attributeUnsupported;
        return WindowServer::unminimize(number) ? Error::success : Error::failure;
    }
    if (name == AccessibilityAttributes::main) {
        // Setting false is refused because it doesn't say which window should become active
        // instead.
        if (!value.toBool())
            return Error::attributeUnsupported;
        return WindowServer::activate(number) ? Error::success : Error::failure;
    }
    return Error::attributeUnsupported;
}

AXError WindowServerAccessibility::performAction(qint32 pid, quint32 number, const QString& action)
{
    if (const Error error = ready(pid); error != Error::success)
        return error;
    // The application element has no actions, but a process without windows is still reported as
    // invalid first.
    if (number == 0)
        return windowsOf(pid).isEmpty() ? Error::invalidUIElement : Error::actionUnsupported;
    if (!windowOf(pid, number))
        return Error::invalidUIElement;
    if (action != QLatin1String("AXRaise"))
        return Error::actionUnsupported;
    // Unlike setting the main attribute, this goes to raise and not to activate.
    return WindowServer::raise(number) ? Error::success : Error::failure;
}
