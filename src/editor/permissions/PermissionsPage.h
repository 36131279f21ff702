#pragma once

#include "editor/frame/EditorPage.h"

class Varnokit;

// The Permissions & Security page: its panel, padded, in a scroll area.
class PermissionsPage : public EditorPage
{
public:
    explicit PermissionsPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::permissions; }
    QWidget* makeContent(QWidget* parent) override;

private:
    Varnokit& m_editor;
};
