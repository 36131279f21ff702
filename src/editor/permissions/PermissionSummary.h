#pragma once

#include <QWidget>

class QLabel;

// One permission of the Permissions page: its title and "Granted" or "Not granted" on a line, the detail below.
// Accessibility hears the row as one element with the three texts.
class PermissionSummary : public QWidget
{
    Q_OBJECT

public:
    PermissionSummary(const QString& title, const QString& detail, QWidget* parent = nullptr);

    bool granted() const { return m_granted; }
    void setGranted(bool granted);
    QString stateText() const;
    // The title, the state and the detail, as accessibility reads them.
    QString spoken() const;

private:
    QLabel* m_title;
    QLabel* m_state;
    QLabel* m_detail;
    bool m_granted = false;
};
