#include "LoginTintKeeper.h"

#include "platform/ActivationPolicy.h"
#include "preview/HexColor.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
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
    QPointer<LoginTintKeeper> guard(this);
    QThreadPool::globalInstance()->start([guard, first, check = m_services.canReadDock] {
        const bool readable = check && check();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, first, readable] {
                if (!guard)
                    return;
                LoginTintKeeper& keeper = *guard;
                if (!isAccessory())
                    return keeper.stop();
                if (!readable) {
                    if (!first && keeper.m_services.setTint)
                        keeper.m_services.setTint(std::nullopt, std::nullopt);
                    return keeper.stop();
                }
                if (first && keeper.m_services.setTint) {
                    const bool blocked =
                        keeper.m_services.nativeThemingBlocked && keeper.m_services.nativeThemingBlocked();
                    keeper.m_services.setTint(keeper.m_color, blocked ? std::nullopt : keeper.m_radius);
                }
                QTimer::singleShot(keeper.m_intervalMs, &keeper, [&keeper] {
                    if (!isAccessory())
                        return keeper.stop();
                    keeper.pass(false);
                });
            },
            Qt::QueuedConnection);
    });
}

void LoginTintKeeper::stop()
{
    m_running = false;
    Q_EMIT stopped();
}
