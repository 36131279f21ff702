#include "DockVantrelAppearancePicker.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {
constexpr DockVantrelAppearance allCases[] = {DockVantrelAppearance::system, DockVantrelAppearance::light,
                                              DockVantrelAppearance::dark};
}

DockVantrelAppearancePicker::DockVantrelAppearancePicker(EditorBinding<DockVantrelAppearance> selection,
                                                         QWidget* parent)
    : QWidget(parent), m_selection(std::move(selection)), m_box(new QComboBox(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, this);
    label->setBuddy(m_box);
    row->addWidget(label);
    row->addWidget(m_box, 1);
    m_box->setObjectName(QStringLiteral("appearancePicker"));
    m_box->setAccessibleName(title);
    for (DockVantrelAppearance appearance : allCases)
        m_box->addItem(DockVantrelAppearances::rawValue(appearance), static_cast<int>(appearance));
    refresh();
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        m_selection.write(static_cast<DockVantrelAppearance>(m_box->itemData(index).toInt()));
    });
}

void DockVantrelAppearancePicker::refresh()
{
    m_box->setCurrentIndex(m_box->findData(static_cast<int>(m_selection())));
}

void DockVantrelAppearancePicker::fillMenu(QMenu& menu, EditorBinding<DockVantrelAppearance> selection)
{
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    for (DockVantrelAppearance appearance : allCases) {
        QAction* action = menu.addAction(DockVantrelAppearances::rawValue(appearance));
        action->setCheckable(true);
        action->setData(static_cast<int>(appearance));
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, &menu, [selection, appearance] { selection.write(appearance); });
    }
    auto check = [group, selection] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == static_cast<int>(selection()));
    };
    check();
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, check);
}
