#pragma once

#include "editor/frame/EditorPage.h"

class QWidget;
class Varnokit;

// The Dock Icons page: its panel (DockIconsPanelView) in a scroll area above a divider and the action bar of the
// icon style, which ignores input while an action runs.
class DockIconsPage : public EditorPage
{
public:
    explicit DockIconsPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::icons; }
    QWidget* makeContent(QWidget* parent) override;

    static QWidget* dockIconsPanel(Varnokit& editor, QWidget* parent = nullptr);

private:
    Varnokit& m_editor;
};
