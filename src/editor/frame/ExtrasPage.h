#pragma once

#include "EditorPage.h"

class AppSettings;
class ExtrasPanel;
class QScrollArea;
class Varnokit;

// The Window Previews or the Dock Widgets page: its panel in a scroll area, made anew each time the page is
// selected and gone when it is left, so that leaving ends its watches and coming back starts them afresh. The
// panel reads the application's settings again when they change and follows the Dock's applied look.
class ExtrasPage : public EditorPage
{
public:
    ExtrasPage(EditorSection section, Varnokit& editor, AppSettings& settings);

    EditorSection section() const override { return m_section; }
    QWidget* makeContent(QWidget* parent) override;
    void selected() override;
    void left() override;

    // The panel while the page is the selected one; null otherwise.
    ExtrasPanel* panel() const { return m_panel; }

private:
    EditorSection m_section;
    Varnokit& m_editor;
    AppSettings& m_settings;
    QScrollArea* m_scroll = nullptr;
    ExtrasPanel* m_panel = nullptr;
};
