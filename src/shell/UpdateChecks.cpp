/*
 * Runs update checks through the framework first and falls back to a release-list request. A check
 * passes from checkForUpdates to the request's finished signal and on to finish, which moves the
 * shared state. The checking status acts as the lock that keeps a second request from starting, so
 * each outcome must replace it.
 */
#include "UpdateChecks.h"

#include "InstallerUpdater.h"
#include "ReleaseListRequest.h"
#include "UpdateCheckState.h"
#include "model/AppSettings.h"
#include "platform/AppBundle.h"

#include <QDateTime>
#include <QTimer>

UpdateChecks::UpdateChecks(UpdateCheckState& state, InstallerUpdater& updater, std::function<QString()> selectedSection,
                           QObject* parent)
    : QObject(parent), m_state(state), m_updater(updater), m_selectedSection(std::move(selectedSection)),
      m_now([] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0; })
{
}

// The request is a child and is deleted only after these members are gone, so a late finished
// signal must not reach the handler.
UpdateChecks::~UpdateChecks()
{
    if (m_request)
        m_request->disconnect(this);
}

bool UpdateChecks::automaticChecksEnabled()
{
    return AppSettings::automaticUpdates();
}

void UpdateChecks::requestUpdateCheck()
{
    if (m_updater.checkForUpdates(automaticChecksEnabled()))
        return;
    QTimer::singleShot(0, this, [this] { checkForUpdates(true); });
}

void UpdateChecks::runAutomaticCheck()
{
    const bool automatic = automaticChecksEnabled();
    if (m_updater.start(automatic) || !automatic)
        return;
    // With a last check at 1000, a run at 87399 is skipped and one at 87400 goes ahead.
    if (m_now() - AppSettings::lastUpdateCheck() < automaticCheckInterval)
        return;
    // checkForUpdates may drop the call; comparing pointers keeps an interactive request already
    // running from being marked automatic and later cancelled.
    const ReleaseListRequest* running = m_request;
    checkForUpdates(false);
    if (m_request && m_request != running)
        m_requestIsAutomatic = true;
}

void UpdateChecks::cancelAutomaticCheck()
{
    if (m_request && m_requestIsAutomatic)
        m_request->cancel();
}

void UpdateChecks::checkForUpdates(bool interactive)
{
    if (m_state.status().kind() == UpdateNotice::Kind::checking)
        return;
    const QVariantMap info = AppBundle::infoDictionary();
    const QVariant version = info.value(QStringLiteral("CFBundleShortVersionString"));
    if (version.typeId() != QMetaType::QString)
        return;
    m_state.setStatus(UpdateNotice::checking());
    const QVariant buildValue = info.value(QStringLiteral("CFBundleVersion"));
    const qint64 build = buildValue.typeId() == QMetaType::QString
                             ? ReleaseUpdates::decimalInteger(buildValue.toString()).value_or(0)
                             : 0;
    auto* request = new ReleaseListRequest(version.toString(), build, ReleaseUpdates::installedChannel(), this);
    m_request = request;
    m_requestIsAutomatic = false;
    connect(request, &ReleaseListRequest::finished, this,
            [this, request, interactive](const ReleaseUpdates::Outcome& outcome) {
                if (m_request == request)
                    m_request = nullptr;
                // The request is still emitting this signal, so it can't be deleted here directly.
                request->deleteLater();
                finish(outcome, interactive);
            });
}

void UpdateChecks::finish(const ReleaseUpdates::Outcome& outcome, bool interactive)
{
    if (!outcome.ok()) {
        const bool cancelled = outcome.error().code == ReleaseUpdates::Error::Code::cancelled;
        m_state.setStatus(cancelled ? UpdateNotice::idle() : UpdateNotice::failed());
        // A failed or cancelled check records no time, so the next automatic run isn't held back
        // by it.
        return;
    }
    if (outcome.update()) {
        // Set before the flag, since the alert reads the update from the status.
        m_state.setStatus(UpdateNotice::available(*outcome.update()));
        const QString section = m_selectedSection ? m_selectedSection() : QString();
        if (!interactive && section != QLatin1String("About"))
            m_state.setShowUpdateAlert(true);
    } else {
        m_state.setStatus(UpdateNotice::current());
    }
    AppSettings::setLastUpdateCheck(m_now());
}
