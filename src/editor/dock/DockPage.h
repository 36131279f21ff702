#pragma once

#include "editor/frame/EditorPage.h"
#include "editor/state/DockResetArea.h"

class Varnokit;

// The Dock page: the editor's panel in a scroll area above a divider and the action bar, which is made anew
// whenever the area its reset restores changes and ignores input while an action runs.
class DockPage : public EditorPage
{
public:
    explicit DockPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::dock; }
    QWidget* makeContent(QWidget* parent) override;

    // The Dock page's panel and the action bar under it, over the editor's root.
    static QWidget* dockPanel(Varnokit& editor, QWidget* parent = nullptr);
    static QWidget* dockActions(Varnokit& editor, DockResetArea area, QWidget* parent = nullptr);

    // The action bar shown now; null before the page is made.
    QWidget* actionBar() const { return m_bar; }

private:
    void followResetArea();

    Varnokit& m_editor;
    QWidget* m_barHolder = nullptr;
    QWidget* m_bar = nullptr;
};
