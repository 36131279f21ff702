#pragma once

#include "EditorCard.h"

#include <QList>

class QPushButton;
class ShieldLabel;
class Varnokit;

// The card that stands in place of a group of native-theme controls while native theming is locked: the reason
// behind the shield, then the caller's actions and "View Requirements…", which opens the requirements.
class LockedAppearanceCard : public EditorCard
{
    Q_OBJECT

public:
    LockedAppearanceCard(Varnokit* editor, const QString& title, const QString& reason, const QList<QWidget*>& actions,
                         QWidget* parent = nullptr);

    QString reason() const;
    void setReason(const QString& reason);
    QPushButton* requirementsButton() const { return m_requirements; }

private:
    ShieldLabel* m_reason;
    QPushButton* m_requirements;
};
