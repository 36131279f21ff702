#pragma once

#include <QWidget>
#include <functional>

class AboutPageState;
class QPushButton;
class QVBoxLayout;
class UpdateCheckState;

// The editor's About page: the application's icon, name and version, the support links and the release-list
// update check with its status row. Its state lives in AboutPageState.
class DockVantrelAbout : public QWidget
{
    Q_OBJECT

public:
    DockVantrelAbout(UpdateCheckState& updateCheck, std::function<void()> checkForUpdates, QWidget* parent = nullptr);

    AboutPageState& state() { return *m_state; }

protected:
    bool event(QEvent* event) override;

private:
    void refreshStatus();

    AboutPageState* m_state;
    QWidget* m_icon = nullptr;
    QPushButton* m_checkButton = nullptr;
    QWidget* m_statusRow = nullptr;
    QVBoxLayout* m_updateBlock = nullptr;
};
