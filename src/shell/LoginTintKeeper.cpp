/*
 * Works as a chain of passes: start() takes the colour and radius from the saved look once, the
 * first pass sets the overlay, and each pass that may go on books the next. A pass asks off the
 * main thread whether the Dock can be read and carries on when the answer comes. Every way out
 * goes through stop(), which emits stopped().
 */
#include "LoginTintKeeper.h"

#include "platform/ActivationPolicy.h"
#include "platform/Background.h"
#include "preview/HexColor.h"

#include <QTimer>

namespace {

bool isAccessory()
{
    return ActivationPolicy::current() == ActivationPolicy::Policy::accessory;
}

} // namespace

LoginTintKeeper::LoginTintKeeper(Services services, int intervalMs, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_intervalMs(intervalMs)
{
}

void LoginTintKeeper::start()
{
    const DockStartup::State state = m_services.startupState ? m_services.startupState() : DockStartup::State();
    if (!state.enabled)
        return stop();
    const std::optional<DockStyle> saved =
        m_services.lastAppliedAppearance ? m_services.lastAppliedAppearance() : std::nullopt;
    if (!saved || !saved->details || !saved->details->useTint)
        return stop();
    m_color = HexColor::color(saved->details->tint);
    // The saved opacity is a percentage: 40 becomes an alpha of 0.4.
    m_color.setAlphaF(static_cast<float>(saved->details->tintOpacity / 100.0));
    if (!isAccessory())
        return stop();
    m_radius.reset();
    if (saved->radius)
        m_radius = *saved->radius;
    m_running = true;
    pass(true);
}

void LoginTintKeeper::pass(bool first)
{
    inBackground(
        this, [check = m_services.canReadDock] { return check && check(); },
        [this, first](bool readable) {
            // The policy may have changed while the check ran, so it is read again before the
            // overlay is touched.
            if (!isAccessory())
                return stop();
            if (!readable) {
                // On the first pass this keeper has set no tint yet, so there is none to clear.
                if (!first && m_services.setTint)
                    m_services.setTint(std::nullopt, std::nullopt);
                return stop();
            }
            if (first && m_services.setTint) {
                const bool blocked = m_services.nativeThemingBlocked && m_services.nativeThemingBlocked();
                m_services.setTint(m_color, blocked ? std::nullopt : m_radius);
            }
            // Booked only once the answer is in, so a slow check never overlaps the next one.
            QTimer::singleShot(m_intervalMs, this, [this] {
                if (!isAccessory())
                    return stop();
                pass(false);
            });
        });
}

void LoginTintKeeper::stop()
{
    m_running = false;
    Q_EMIT stopped();
}
