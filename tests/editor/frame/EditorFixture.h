#pragma once

#include "editor/frame/Varnokit.h"

#include <QTest>
#include <memory>

namespace EditorFixture {

// A readiness snapshot of a Mac that is ready for native theming, without running any tool.
inline DockVantrelSetup readyMac()
{
    DockVantrelSetup setup;
    setup.hardware = RecoveryHardware::appleSilicon;
    setup.version = QStringLiteral("27.0");
    setup.build = QStringLiteral("27A100");
    setup.sip = SIPStatus::disabled;
    setup.developerTools = true;
    return setup;
}

// Services that run no system tool: the snapshot and the startup state come from the caller.
inline VarnokitServices services(DockVantrelSetup setup = readyMac(), DockStartup::State startup = {})
{
    VarnokitServices services;
    services.readSetup = [setup] {
        return setup;
    };
    services.startupState = [startup] {
        return startup;
    };
    services.developerAccessAllowed = [] {
        return false;
    };
    services.reapplySaved = [] {
        return ActionResult{false, QStringLiteral("Nothing saved.")};
    };
    return services;
}

// An editor with no application objects and bindings over plain values, with its readiness snapshot arrived.
inline std::unique_ptr<Varnokit> editor(VarnokitServices services = EditorFixture::services())
{
    auto made = std::make_unique<Varnokit>(nullptr, std::function<void()>(), Varnokit::Bindings{}, nullptr, nullptr,
                                           std::move(services));
    Varnokit* const editor = made.get();
    if (!QTest::qWaitFor([editor] { return !editor->state().checkingSetup; }, 30000))
        qWarning("The editor's readiness snapshot did not arrive.");
    return made;
}

} // namespace EditorFixture
