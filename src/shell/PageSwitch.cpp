/*
 * Ties a combo box to the application's section in both directions, using the position in
 * allCases() as the shared index.
 */
#include "PageSwitch.h"

#include "DockVantrelApp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

PageSwitch::PageSwitch(DockVantrelApp& app, QWidget* parent) : QWidget(parent), m_app(app), m_menu(new QComboBox)
{
    setObjectName(QStringLiteral("pageSwitch"));
    m_menu->setObjectName(QStringLiteral("pageMenu"));
    for (EditorSection section : EditorSections::allCases())
        m_menu->addItem(EditorSections::rawValue(section));
    auto* label = new QLabel(QStringLiteral("Page"));
    label->setBuddy(m_menu);
    m_menu->setAccessibleName(label->text());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 10, 24, 0);
    row->addWidget(label);
    row->addWidget(m_menu);
    row->addStretch(1);

    // activated fires only for a choice by the user, not for setCurrentIndex(), so follow() cannot
    // set the section again.
    connect(m_menu, &QComboBox::activated, this,
            [this](int index) { m_app.setSection(EditorSections::allCases().value(index)); });
    connect(&app, &DockVantrelApp::sectionChanged, this, &PageSwitch::follow);
    follow();
}

void PageSwitch::follow()
{
    // A section that is not in allCases() gives -1, which leaves the menu with nothing selected.
    m_menu->setCurrentIndex(int(EditorSections::allCases().indexOf(m_app.section())));
}
