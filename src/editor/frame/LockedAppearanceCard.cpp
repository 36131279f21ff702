#include "LockedAppearanceCard.h"

#include "ShieldLabel.h"
#include "Varnokit.h"

#include <QHBoxLayout>
#include <QPushButton>

LockedAppearanceCard::LockedAppearanceCard(Varnokit* editor, const QString& title, const QString& reason,
                                           const QList<QWidget*>& actions, QWidget* parent)
    : EditorCard(title, parent), m_reason(new ShieldLabel(reason)),
      m_requirements(new QPushButton(QStringLiteral("View Requirements…")))
{
    setObjectName(QStringLiteral("lockedAppearanceCard"));
    m_reason->setObjectName(QStringLiteral("lockedReason"));
    QSizePolicy wide = m_reason->sizePolicy(); // keeps the height for its width of a wrapping label
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    m_reason->setSizePolicy(wide);
    addContent(m_reason);

    m_requirements->setObjectName(QStringLiteral("viewRequirements"));
    connect(m_requirements, &QPushButton::clicked, editor, &Varnokit::showRequirements);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* action : actions)
        row->addWidget(action, 0, Qt::AlignVCenter);
    row->addWidget(m_requirements, 0, Qt::AlignVCenter);
    row->addStretch(1);
    addContent(row);
}

QString LockedAppearanceCard::reason() const
{
    return m_reason->text();
}

void LockedAppearanceCard::setReason(const QString& reason)
{
    m_reason->setText(reason);
}
