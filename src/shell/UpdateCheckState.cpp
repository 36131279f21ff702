/*
 * Stores the check's status and the alert flag and signals changes; setStatus signals even for an
 * equal status.
 */
#include "UpdateCheckState.h"

void UpdateCheckState::setStatus(UpdateNotice status)
{
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

void UpdateCheckState::setShowUpdateAlert(bool show)
{
    if (show == m_showUpdateAlert)
        return;
    m_showUpdateAlert = show;
    Q_EMIT showUpdateAlertChanged(show);
}
