#pragma once

#include "editor/frame/EditorPage.h"

class Varnokit;

// The System Appearance page: the header with the pane switch, the pane in a scroll area, a divider and the action
// bar; header, pane and bar ignore input while an action runs. Entering the page from another one starts it on the
// App Windows pane.
class SystemAppearancePage : public EditorPage
{
public:
    explicit SystemAppearancePage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::systemAppearance; }
    QWidget* makeContent(QWidget* parent) override;
    void selected() override;
    void left() override { m_shown = false; }

private:
    Varnokit& m_editor;
    bool m_shown = false;
};
