#include "VarnokitServices.h"

VarnokitServices VarnokitServices::standard()
{
    VarnokitServices services;
    services.startupState = &DockStartup::state;
    services.readSetup = &DockVantrelSetup::read;
    // No developer-access change exists in this build, so reapplying always asks for a password.
    services.developerAccessAllowed = [] {
        return false;
    };
    services.reapplySaved = &DockStartup::reapplySaved;
    return services;
}
