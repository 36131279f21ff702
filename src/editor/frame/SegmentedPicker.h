#pragma once

#include "editor/kit/EditorBinding.h"

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

// A segmented picker without a visible label: one checkable segment per title, exactly one checked, writing the
// chosen segment's index through the binding.
class SegmentedPicker : public QWidget
{
    Q_OBJECT

public:
    SegmentedPicker(const QString& accessibleName, const QStringList& titles, EditorBinding<int> selection,
                    QWidget* parent = nullptr);

    QAbstractButton* segment(int index) const;
    void refresh();

private:
    EditorBinding<int> m_selection;
    QButtonGroup* m_group;
};
