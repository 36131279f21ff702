#pragma once

#include "editor/frame/EditorPage.h"

class Varnokit;

// The Overview page: its panel, padded, in a scroll area.
class OverviewPage : public EditorPage
{
public:
    explicit OverviewPage(Varnokit& editor) : m_editor(editor) {}

    EditorSection section() const override { return EditorSection::overview; }
    QWidget* makeContent(QWidget* parent) override;

private:
    Varnokit& m_editor;
};
