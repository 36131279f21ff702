/*
 * Shows an int binding as a row of exclusive buttons whose group ids are the titles' positions. A
 * click writes the id through the binding and then reads the value back, so the row follows what
 * the binding holds. A value changed elsewhere shows only after the owner calls refresh.
 */
#include "SegmentedPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

SegmentedPicker::SegmentedPicker(const QString& accessibleName, const QStringList& titles, EditorBinding<int> selection,
                                 QWidget* parent)
    : QWidget(parent), m_selection(std::move(selection)), m_group(new QButtonGroup(this))
{
    setAccessibleName(accessibleName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_group->setExclusive(true);
    for (int index = 0; index < titles.size(); ++index) {
        auto* segment = new QPushButton(titles[index]);
        segment->setCheckable(true);
        segment->setAccessibleName(titles[index]);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_group->addButton(segment, index);
        row->addWidget(segment);
    }
    // idClicked comes from clicks and not from setChecked, so refresh cannot cause another write.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        m_selection.write(index);
        refresh();
    });
    refresh();
}

QAbstractButton* SegmentedPicker::segment(int index) const
{
    return m_group->button(index);
}

void SegmentedPicker::refresh()
{
    const QSignalBlocker blocker(m_group);
    // A value without a segment, such as 3 with three titles, finds no button and leaves the
    // checked segment as it was.
    if (QAbstractButton* chosen = m_group->button(m_selection()))
        chosen->setChecked(true);
}
