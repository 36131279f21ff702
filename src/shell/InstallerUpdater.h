#pragma once

#include <QString>
#include <functional>
#include <memory>

// The software-update framework, used only when the bundle's Info.plist carries the framework's feed address.
// One per process, made by the application delegate; it also answers the framework's user driver.
class InstallerUpdater
{
public:
    // The framework's standard updater controller, as far as the application uses it.
    class Controller
    {
    public:
        virtual ~Controller() = default;
        virtual void startUpdater() = 0;
        virtual bool automaticallyChecksForUpdates() const = 0;
        virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
        // A user-initiated check; the framework shows its own progress and result windows.
        virtual void checkForUpdates() = 0;
    };
    // Makes a controller, not yet started, whose user driver reports to the given updater; nothing when the
    // framework cannot be loaded.
    using ControllerFactory = std::function<std::unique_ptr<Controller>(InstallerUpdater& driverDelegate)>;

    static QString feedAddressKey() { return QStringLiteral("SUFeedURL"); }

    // The default factory loads no framework: this platform has none.
    explicit InstallerUpdater(ControllerFactory factory = {});
    ~InstallerUpdater();
    InstallerUpdater(const InstallerUpdater&) = delete;
    InstallerUpdater& operator=(const InstallerUpdater&) = delete;

    // Told true when the framework is about to show an update the user did not ask for, false when its update
    // session ends.
    std::function<void(bool)> scheduledUpdateAvailable;

    // True when the framework handles updates in this build.
    bool start(bool automaticallyChecks);
    // As start, and on true a user-visible check by the framework.
    bool checkForUpdates(bool automaticallyChecks);
    bool hasController() const { return m_controller != nullptr; }

    // The answers to the framework's user driver.
    bool supportsGentleScheduledUpdateReminders() const { return true; }
    void willShowUpdate(bool userInitiated);
    void willFinishUpdateSession();

private:
    ControllerFactory m_factory;
    std::unique_ptr<Controller> m_controller;
};
