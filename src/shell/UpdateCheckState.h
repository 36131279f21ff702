#pragma once

#include "UpdateNotice.h"

#include <QObject>

// The application's release-check state for the life of the process, shown by the About page and driving the
// main window's update alert. Main thread only.
class UpdateCheckState : public QObject
{
    Q_OBJECT

public:
    explicit UpdateCheckState(QObject* parent = nullptr) : QObject(parent) {}

    const UpdateNotice& status() const { return m_status; }
    void setStatus(UpdateNotice status);

    bool showUpdateAlert() const { return m_showUpdateAlert; }
    // Assigning the value it already has notifies nobody.
    void setShowUpdateAlert(bool show);

Q_SIGNALS:
    void statusChanged();
    void showUpdateAlertChanged(bool show);

private:
    UpdateNotice m_status = UpdateNotice::idle();
    bool m_showUpdateAlert = false;
};
