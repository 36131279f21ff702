#include "VarnokitServices.h"

#include "engine/DeveloperAccess.h"
#include "engine/DockShelfTint.h"
#include "engine/OpenAppRelauncher.h"

#include <QCoreApplication>

VarnokitServices VarnokitServices::standard()
{
    VarnokitServices services;
    services.startupState = &DockStartup::state;
    services.lastAppliedAppearance = &DockStartup::lastAppliedAppearance;
    services.readSetup = &DockVantrelSetup::read;
    services.developerAccessAllowed = &DeveloperAccess::allowsWithoutPassword;
    services.reapplySaved = &DockStartup::reapplySaved;
    services.relaunch = [](const QList<RunningApplications::Application>& apps,
                           std::function<void(const OpenAppRelauncher::Outcome& outcome)> done) {
        (void)OpenAppRelauncher::relaunch(apps).then(
            QCoreApplication::instance(), [done = std::move(done)](const OpenAppRelauncher::Outcome& outcome) {
                if (done)
                    done(outcome);
            });
    };
    services.applyDock = &DockStartup::applyManually;
    services.setStartupEnabled = &DockStartup::setEnabled;
    services.pruneArtwork = &DockStartup::pruneArtwork;
    services.canReadDock = [] {
        return DockShelfTint::canReadDock();
    };
    services.setTint = [](const std::optional<QColor>& color, std::optional<double> radius) {
        DockShelfTint::shared().set(color, radius);
    };
    return services;
}
