/*
 * Lays out a permission's name and wrapped purpose beside its state and a grant button. A click
 * merely runs the caller's request; the row doesn't assume that it succeeded, and changes its look
 * when the owner calls setGranted().
 */
#include "PermissionRow.h"

#include "editor/kit/SymbolLabel.h"
#include "extras/ExtrasPanelRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PermissionRow::PermissionRow(const QString& name, const QString& purpose, std::function<void()> request,
                             QWidget* parent)
    : QWidget(parent), m_name(name),
      m_state(new SymbolLabel(ExtrasPanelRules::permissionSymbol(false), ExtrasPanelRules::permissionLabel(false),
                              QPalette::PlaceholderText, this)),
      m_grant(new QPushButton(ExtrasPanelRules::grantButtonText(), this))
{
    setObjectName(QStringLiteral("permissionRow"));
    setAccessibleName(name);
    auto* title = new QLabel(name, this);
    title->setObjectName(QStringLiteral("permissionName"));
    title->setTextFormat(Qt::PlainText);
    QFont medium = title->font();
    medium.setWeight(QFont::Medium);
    title->setFont(medium);
    auto* detail = new QLabel(purpose, this);
    detail->setObjectName(QStringLiteral("permissionPurpose"));
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    detail->setForegroundRole(QPalette::PlaceholderText);
    QFont caption = detail->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    detail->setFont(caption);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    texts->addWidget(detail);

    m_state->setObjectName(QStringLiteral("permissionState"));
    m_grant->setObjectName(QStringLiteral("grantAccess"));
    m_grant->setAccessibleName(ExtrasPanelRules::grantAccessibleName(name));
    m_grant->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The request may be empty, and calling an empty std::function would throw, so it is tested
    // first. The button then does nothing.
    connect(m_grant, &QPushButton::clicked, this, [request = std::move(request)] {
        if (request)
            request();
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The texts take all spare width, so the state and the button stay at the trailing edge.
    row->addLayout(texts, 1);
    row->addWidget(m_state, 0, Qt::AlignVCenter);
    row->addWidget(m_grant, 0, Qt::AlignVCenter);
    setGranted(false);
}

// Has no early return for an unchanged value, because the constructor calls it with false, the
// value m_granted already has, to set up the symbol and button. Hiding the button also takes it
// out of the layout, which gives its width to the texts.
void PermissionRow::setGranted(bool granted)
{
    m_granted = granted;
    m_state->setContent(ExtrasPanelRules::permissionSymbol(granted), ExtrasPanelRules::permissionLabel(granted));
    m_grant->setHidden(granted);
}
