#pragma once

#include "editor/kit/EditorBinding.h"
#include "model/DockVantrelAppearance.h"

#include <QWidget>

class QComboBox;
class QMenu;

// The picker titled "Appearance": one row per appearance, in order, each showing its raw value.
class DockVantrelAppearancePicker : public QWidget
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Appearance");

    explicit DockVantrelAppearancePicker(EditorBinding<DockVantrelAppearance> selection, QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_box; }
    // Shows the bound value again after someone else changed it.
    void refresh();

    // The same rows as checkable items of a menu, checked by the bound value each time the menu opens.
    static void fillMenu(QMenu& menu, EditorBinding<DockVantrelAppearance> selection);

private:
    EditorBinding<DockVantrelAppearance> m_selection;
    QComboBox* m_box;
};
