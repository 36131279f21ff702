#pragma once

#include "engine/DockStartup.h"
#include "model/DockStyle.h"

#include <QColor>
#include <QObject>
#include <functional>
#include <optional>

// Login-window mode's keeper of the tint overlay: while the application stays an accessory it shows the saved
// look's tint over the Dock and checks Accessibility again every interval; a lost Accessibility removes the
// overlay, and a regular application leaves the overlay to the editor. Main thread only.
class LoginTintKeeper : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        std::function<DockStartup::State()> startupState;
        std::function<std::optional<DockStyle>()> lastAppliedAppearance;
        // Blocking; run off the main thread.
        std::function<bool()> canReadDock;
        std::function<bool()> nativeThemingBlocked;
        std::function<void(const std::optional<QColor>& color, std::optional<double> radius)> setTint;
    };

    LoginTintKeeper(Services services, int intervalMs, QObject* parent = nullptr);

    // The first pass; stopped() when there is nothing to keep.
    void start();
    bool running() const { return m_running; }

Q_SIGNALS:
    void stopped();

private:
    void pass(bool first);
    void stop();

    Services m_services;
    int m_intervalMs;
    QColor m_color;
    std::optional<double> m_radius;
    bool m_running = false;
};
