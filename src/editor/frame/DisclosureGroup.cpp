/*
 * Stacks a checkable tool button over a content widget and lets the button's checked state decide
 * whether the content shows; no separate open flag exists.
 */
#include "DisclosureGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), m_toggle(new QToolButton), m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    m_toggle->setText(title);
    m_toggle->setAccessibleName(title);
    m_toggle->setCheckable(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setAutoRaise(true);
    lines->addWidget(m_toggle, 0, Qt::AlignLeft);
    lines->addWidget(m_content);
    // toggled fires only on a change, so the closed look is set by hand to match the initially
    // unchecked button.
    m_content->setVisible(false);
    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
        m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_content->setVisible(open);
    });
}

bool DisclosureGroup::isOpen() const
{
    return m_toggle->isChecked();
}
