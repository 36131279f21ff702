/*
 * Runs the raise as a chain of short steps. start() restores the window and activates the app,
 * going through reopen() and poll() when activation takes time; focusWindow() then raises the
 * window, with one retry() if the focus has not followed. Each path ends in finish(), and the
 * steps share m_cancelled, which is tested again after each wait.
 */
#include "DockWindowRaise.h"

#include "platform/AccessibilityAttributes.h"
#include "platform/ApplicationActivation.h"
#include "platform/Workspace.h"

#include <QTimer>

DockWindowRaise::DockWindowRaise(const RunningApplications::Application& app, const std::optional<AXUIElement>& window,
                                 const std::optional<DockPreviewTab>& tab, QObject* parent)
    : QObject(parent), m_app(app), m_window(window), m_tab(tab)
{
}

void DockWindowRaise::cancel()
{
    m_cancelled = true;
}

bool DockWindowRaise::isActive() const
{
    return ApplicationActivation::isActive(m_app.processIdentifier);
}

bool DockWindowRaise::hasTerminated() const
{
    return Workspace::hasTerminated(m_app);
}

void DockWindowRaise::after(int milliseconds, void (DockWindowRaise::*step)())
{
    // With this object as the context, a pending step is dropped if the object is destroyed first.
    QTimer::singleShot(milliseconds, this, [this, step] { (this->*step)(); });
}

void DockWindowRaise::start()
{
    // Ending here without a window also lets the later steps dereference m_window freely.
    if (!m_window || hasTerminated() || m_cancelled) {
        finish(false);
        return;
    }
    m_application = AXUIElement::application(static_cast<qint32>(m_app.processIdentifier));
    m_application.setMessagingTimeout(messagingTimeout);
    const std::optional<QVariant> minimized = m_window->attribute(AccessibilityAttributes::minimized);
    if (minimized && minimized->typeId() == QMetaType::Bool && minimized->toBool())
        m_window->setAttributeValue(AccessibilityAttributes::minimized, false);
    if (ApplicationActivation::isHidden(m_app.processIdentifier))
        ApplicationActivation::unhide(m_app.processIdentifier);
    // Bringing the app forward.
    if (isActive()) {
        focusWindow();
        return;
    }
    // Yielding activation to the app needs no call on the stand-in: the X server's focus moves freely.
    m_application.setAttributeValue(AccessibilityAttributes::frontmost, true);
    // The second way of activating is used only if the attribute has not already brought the app
    // forward.
    if (!isActive())
        ApplicationActivation::activate(m_app.processIdentifier);
    if (!isActive()) {
        after(activationDelayMilliseconds, &DockWindowRaise::reopen);
        return;
    }
    focusWindow();
}

void DockWindowRaise::reopen()
{
    // Reopening a running app's bundle activates the instance that runs; that is the activation again here.
    if (!m_cancelled && !isActive() && !hasTerminated() && m_app.bundlePath)
        ApplicationActivation::activate(m_app.processIdentifier);
    m_pollsLeft = pollRounds;
    poll();
}

// Stops waiting on activation, cancellation, termination or after six rounds and leaves the
// verdict to focusWindow(). An app that never becomes active is given up about 90 + 6 * 45 = 360
// ms after start().
void DockWindowRaise::poll()
{
    if (m_pollsLeft > 0 && !m_cancelled && !hasTerminated() && !isActive()) {
        --m_pollsLeft;
        after(pollMilliseconds, &DockWindowRaise::poll);
        return;
    }
    focusWindow();
}

bool DockWindowRaise::windowIsFocused() const
{
    const std::optional<QVariant> focused = m_application.attribute(AccessibilityAttributes::focusedWindow);
    // The type is checked before the value is taken, so an answer of another kind counts as not
    // focused.
    return focused && focused->metaType() == QMetaType::fromType<AXUIElement>() &&
           focused->value<AXUIElement>() == *m_window;
}

bool DockWindowRaise::makeMainAndRaise()
{
    m_window->setAttributeValue(AccessibilityAttributes::main, true);
    m_application.setAttributeValue(AccessibilityAttributes::focusedWindow, QVariant::fromValue(*m_window));
    // The raise action alone decides the result; the two attribute writes before it are not
    // checked.
    return m_window->performAction(QStringLiteral("AXRaise")) == AXUIElement::Error::success;
}

void DockWindowRaise::selectTab()
{
    if (!m_tab)
        return;
    // Setting the attribute is the fallback for a tab that does not accept the press.
    if (m_tab->element.performAction(QStringLiteral("AXPress")) != AXUIElement::Error::success)
        m_tab->element.setAttributeValue(AccessibilityAttributes::selected, true);
}

void DockWindowRaise::focusWindow()
{
    if (m_cancelled || !isActive()) {
        finish(false);
        return;
    }
    m_firstRaise = makeMainAndRaise();
    if (windowIsFocused()) {
        selectTab();
        // If the raise action failed, the focus is asked for again, since selecting the tab may
        // have changed it.
        finish(m_firstRaise || windowIsFocused());
        return;
    }
    after(retryDelayMilliseconds, &DockWindowRaise::retry);
}

void DockWindowRaise::retry()
{
    if (m_cancelled || !isActive()) {
        finish(false);
        return;
    }
    bool raised = m_firstRaise;
    if (!windowIsFocused())
        raised = makeMainAndRaise() || m_firstRaise;
    selectTab();
    finish(raised || windowIsFocused());
}

void DockWindowRaise::finish(bool raised)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(raised && !m_cancelled);
    // Deferred, because the step that called finish() is still running on this object.
    deleteLater();
}
