#pragma once

#include "editor/frame/EditorPage.h"

#include <functional>

class UpdateCheckState;

// The About page: DockVantrelAbout over the application's update check. Made when first selected, since its first
// text layout loads the font database.
class AboutPage : public EditorPage
{
public:
    AboutPage(UpdateCheckState& updateCheck, std::function<void()> checkForUpdates)
        : m_updateCheck(updateCheck), m_checkForUpdates(std::move(checkForUpdates))
    {
    }

    EditorSection section() const override { return EditorSection::about; }
    QWidget* makeContent(QWidget* parent) override;

private:
    UpdateCheckState& m_updateCheck;
    std::function<void()> m_checkForUpdates;
};
