#pragma once

#include "editor/frame/RemadePage.h"

class AppSettings;
class DockWidgetsPanel;
class Varnokit;

// The Dock Widgets page: its panel, made anew each time the page is selected, reads the application's settings
// again when they change and draws the Dock's applied look in its sample Dock.
class DockWidgetsPage : public RemadePage
{
public:
    DockWidgetsPage(Varnokit& editor, AppSettings& settings);

    EditorSection section() const override { return EditorSection::widgets; }
    QWidget* makeContent(QWidget* parent) override;
    void left() override;

    // The panel while the page is the selected one; null otherwise.
    DockWidgetsPanel* panel() const { return m_panel; }

protected:
    QWidget* makeView() override;

private:
    Varnokit& m_editor;
    AppSettings& m_settings;
    DockWidgetsPanel* m_panel = nullptr;
};
