#pragma once

#include "editor/frame/EditorPage.h"

class Varnokit;

// The Settings page: the editor's settings panel, padded, in a scroll area that asks the window for no more room
// than its bars take.
class SettingsPage : public EditorPage
{
public:
    explicit SettingsPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::settings; }
    QWidget* makeContent(QWidget* parent) override;

    // The Settings page's panel over the editor's root.
    static QWidget* settingsPanel(Varnokit& editor, QWidget* parent = nullptr);

private:
    Varnokit& m_editor;
};
