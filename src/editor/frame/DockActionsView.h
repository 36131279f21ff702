#pragma once

#include "DockActionBar.h"

#include <QWidget>

class QLabel;
class QMenu;
class ProminentButton;
class QPushButton;
class Varnokit;

// The row of buttons under the Dock and Dock Icons pages for one reset area: the profile menu, "Reset to Apple
// Defaults", then Revert, "Undo Background Change" or the note "Up to date", and Apply. It keeps nothing of its
// own and follows the editor's state; what the buttons say and allow is DockActionBar's.
class DockActionsView : public QWidget
{
    Q_OBJECT

public:
    DockActionsView(Varnokit* editor, DockResetArea area, QWidget* parent = nullptr);

    DockResetArea area() const { return m_area; }
    QMenu* profileMenu() const { return m_menu; }
    // The bar's reading of the editor's state.
    DockActionBar::Input input() const;
    void refresh();

private:
    void fillProfileMenu(const DockActionBar::Input& input);
    void chooseProfileItem(DockActionBar::ProfileItem item);
    void apply();
    void undoBackgroundChange();

    Varnokit* m_editor;
    DockResetArea m_area;
    QPushButton* m_profile;
    QMenu* m_menu;
    QPushButton* m_reset;
    QPushButton* m_revert;
    QPushButton* m_undo;
    QLabel* m_upToDate;
    ProminentButton* m_apply;
};
