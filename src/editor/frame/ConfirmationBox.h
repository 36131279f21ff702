#pragma once

#include <QMessageBox>

class QPushButton;

// A confirmation over a window: its question as the title, an optional explanation under it, Cancel (the default
// button and Escape) and one action button, filled red for an action that destroys something. Sized to its text
// rather than to a message box's narrow column: the question on one line, the explanation at a reading width.
class ConfirmationBox : public QMessageBox
{
    Q_OBJECT

public:
    enum class Action
    {
        standard,
        destructive,
    };

    ConfirmationBox(const QString& title, const QString& message, const QString& actionText, Action action,
                    QWidget* parent);

    QPushButton* actionButton() const { return m_action; }
    // The role the action button has among the box's buttons.
    QMessageBox::ButtonRole actionRole() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitText();

    Action m_kind;
    QPushButton* m_action;
};
