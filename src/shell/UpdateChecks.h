#pragma once

#include "ReleaseUpdates.h"

#include <QObject>
#include <QPointer>
#include <functional>

class InstallerUpdater;
class ReleaseListRequest;
class UpdateCheckState;

// The application's update requests: the framework when the build carries it, else the release-list check
// that moves the shared UpdateCheckState. Main thread only.
class UpdateChecks : public QObject
{
    Q_OBJECT

public:
    static constexpr double automaticCheckInterval = 86400;

    // selectedSection gives the title of the editor's selected page ("About" for the About page).
    UpdateChecks(UpdateCheckState& state, InstallerUpdater& updater, std::function<QString()> selectedSection,
                 QObject* parent = nullptr);
    ~UpdateChecks() override;

    // The automatic-checks setting: true unless it holds false.
    static bool automaticChecksEnabled();

    // The action of every "Check for Updates…" control: the framework's check, else, from the event loop, an
    // interactive release-list check.
    void requestUpdateCheck();
    // What the main window's content runs each time it appears.
    void runAutomaticCheck();
    // The main window's content went away: a release-list check started by runAutomaticCheck ends as idle.
    void cancelAutomaticCheck();
    // The release-list check; dropped while one runs.
    void checkForUpdates(bool interactive);

    // Seconds since 1970.
    void setClock(std::function<double()> now) { m_now = std::move(now); }

private:
    void finish(const ReleaseUpdates::Outcome& outcome, bool interactive);

    UpdateCheckState& m_state;
    InstallerUpdater& m_updater;
    std::function<QString()> m_selectedSection;
    std::function<double()> m_now;
    QPointer<ReleaseListRequest> m_request;
    bool m_requestIsAutomatic = false;
};
