#pragma once

#include "editor/dock/DockTintPermissionState.h"

#include <QWidget>

class QLabel;
class QPushButton;
class Varnokit;

// The Accessibility row under the background tint: nothing (taking no space) while the draft has no tint; with
// a tint, "Accessibility access granted." and "Manage Access" after a probe that read the Dock, else an orange
// notice box that explains the overlay and offers "Grant Access…". Follows the draft and the probe by itself.
class TintPermissionStatus : public QWidget
{
    Q_OBJECT

public:
    explicit TintPermissionStatus(Varnokit* editor, QWidget* parent = nullptr);

    DockTintPermissionState state() const;
    QWidget* grantedRow() const { return m_granted; }
    QWidget* notice() const { return m_notice; }
    QLabel* explanation() const { return m_explanation; }
    QPushButton* manageButton() const { return m_manage; }
    QPushButton* grantButton() const { return m_grant; }
    void refresh();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Varnokit* m_editor;
    QWidget* m_granted;
    QWidget* m_notice;
    QLabel* m_explanation;
    QPushButton* m_manage;
    QPushButton* m_grant;
};
