#pragma once

#include "DockPreviewTab.h"
#include "platform/AXUIElement.h"
#include "platform/RunningApplications.h"

#include <QObject>
#include <optional>

class QTimer;

// Brings one window of an app to the front: un-minimizes it, un-hides and activates the app, makes the window
// the main and focused one, raises it and selects the tab. Main thread; the waits are timers, not sleeps.
// Started by DockPreviewWindow::open; it answers once with finished() (false when cancelled) and deletes itself.
class DockWindowRaise : public QObject
{
    Q_OBJECT

public:
    static constexpr double messagingTimeout = 0.15;
    static constexpr int retryDelayMilliseconds = 120;
    static constexpr int activationDelayMilliseconds = 90;
    static constexpr int pollMilliseconds = 45;
    static constexpr int pollRounds = 6;

    DockWindowRaise(const RunningApplications::Application& app, const std::optional<AXUIElement>& window,
                    const std::optional<DockPreviewTab>& tab, QObject* parent = nullptr);

    void start();
    // Ends the raise with a false answer at its next step.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void finished(bool raised);

private:
    bool isActive() const;
    bool hasTerminated() const;
    void after(int milliseconds, void (DockWindowRaise::*step)());
    void reopen();
    void poll();
    void focusWindow();
    void retry();
    bool windowIsFocused() const;
    bool makeMainAndRaise();
    void selectTab();
    void finish(bool raised);

    RunningApplications::Application m_app;
    std::optional<AXUIElement> m_window;
    std::optional<DockPreviewTab> m_tab;
    AXUIElement m_application;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_firstRaise = false;
    int m_pollsLeft = 0;
};
