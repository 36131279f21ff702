#include "InstallerUpdater.h"

#include "platform/AppBundle.h"

#include <QVariant>

InstallerUpdater::InstallerUpdater(ControllerFactory factory) : m_factory(std::move(factory)) {}

InstallerUpdater::~InstallerUpdater() = default;

bool InstallerUpdater::start(bool automaticallyChecks)
{
    if (AppBundle::infoDictionary().value(feedAddressKey()).typeId() != QMetaType::QString)
        return false;
    if (!m_controller) {
        if (m_factory)
            m_controller = m_factory(*this);
        // A feed address without a loadable framework leaves the checks to the release list.
        if (!m_controller)
            return false;
        m_controller->startUpdater();
    }
    if (m_controller->automaticallyChecksForUpdates() != automaticallyChecks)
        m_controller->setAutomaticallyChecksForUpdates(automaticallyChecks);
    return true;
}

bool InstallerUpdater::checkForUpdates(bool automaticallyChecks)
{
    const bool handled = start(automaticallyChecks);
    if (handled && m_controller)
        m_controller->checkForUpdates();
    return handled;
}

void InstallerUpdater::willShowUpdate(bool userInitiated)
{
    if (!userInitiated && scheduledUpdateAvailable)
        scheduledUpdateAvailable(true);
}

void InstallerUpdater::willFinishUpdateSession()
{
    if (scheduledUpdateAvailable)
        scheduledUpdateAvailable(false);
}
