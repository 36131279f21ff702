#pragma once

#include "EditorPage.h"

class Varnokit;

// The Settings page: the editor's settings panel, padded, in a scroll area that asks the window for no more room
// than its bars take.
class SettingsPage : public EditorPage
{
public:
    explicit SettingsPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::settings; }
    QWidget* makeContent(QWidget* parent) override;

private:
    Varnokit& m_editor;
};
