#pragma once

#include "editor/frame/RemadePage.h"

class AppSettings;
class Varnokit;
class WindowPreviewsPanel;

// The Window Previews page: its panel, made anew each time the page is selected, reads the application's settings
// again when they change.
class WindowPreviewsPage : public RemadePage
{
public:
    WindowPreviewsPage(Varnokit& editor, AppSettings& settings);

    EditorSection section() const override { return EditorSection::windowPreviews; }
    QWidget* makeContent(QWidget* parent) override;
    void left() override;

    // The panel while the page is the selected one; null otherwise.
    WindowPreviewsPanel* panel() const { return m_panel; }

protected:
    QWidget* makeView() override;

private:
    Varnokit& m_editor;
    AppSettings& m_settings;
    WindowPreviewsPanel* m_panel = nullptr;
};
