#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class SymbolLabel;

// One permission of the Window Previews page: its name and purpose, whether it is granted, and while it is not
// a "Grant Access…" button that runs the request.
class PermissionRow : public QWidget
{
    Q_OBJECT

public:
    PermissionRow(const QString& name, const QString& purpose, std::function<void()> request,
                  QWidget* parent = nullptr);

    QString name() const { return m_name; }
    bool granted() const { return m_granted; }
    void setGranted(bool granted);

    SymbolLabel* state() const { return m_state; }
    QPushButton* grantButton() const { return m_grant; }

private:
    QString m_name;
    bool m_granted = false;
    SymbolLabel* m_state;
    QPushButton* m_grant;
};
