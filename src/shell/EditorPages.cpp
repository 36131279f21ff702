#include "EditorPages.h"

#include "AboutPage.h"
#include "DockVantrelApp.h"
#include "UpdateChecks.h"
#include "editor/appicons/AppIconsPage.h"
#include "editor/dock/DockPage.h"
#include "editor/icons/DockIconsPage.h"
#include "editor/overview/OverviewPage.h"
#include "editor/permissions/PermissionsPage.h"
#include "editor/previews/WindowPreviewsPage.h"
#include "editor/settings/SettingsPage.h"
#include "editor/system/SystemAppearancePage.h"
#include "editor/widgets/DockWidgetsPage.h"

EditorPages::EditorPages(DockVantrelApp& app, Varnokit& editor)
{
    UpdateChecks& checks = app.updateChecks();
    m_pages.push_back(std::make_unique<OverviewPage>(editor));
    m_pages.push_back(std::make_unique<DockPage>(editor));
    m_pages.push_back(std::make_unique<DockIconsPage>(editor));
    auto appIcons = std::make_unique<AppIconsPage>(editor, [&app] { return app.trashAppearance(); });
    // The Trash cards draw the Dock's own pictures in the Trash's current look.
    QObject::connect(&app, &DockVantrelApp::trashAppearanceChanged, &appIcons->library(),
                     [page = appIcons.get()] { page->followTrashAppearance(); });
    m_pages.push_back(std::move(appIcons));
    m_pages.push_back(std::make_unique<SystemAppearancePage>(editor));
    m_pages.push_back(std::make_unique<WindowPreviewsPage>(editor, app.settings()));
    m_pages.push_back(std::make_unique<DockWidgetsPage>(editor, app.settings()));
    m_pages.push_back(std::make_unique<PermissionsPage>(editor));
    m_pages.push_back(std::make_unique<SettingsPage>(editor));
    m_pages.push_back(std::make_unique<AboutPage>(app.updateCheck(), [&checks] { checks.requestUpdateCheck(); }));
}

EditorPages::~EditorPages() = default;

EditorPage* EditorPages::page(EditorSection section) const
{
    for (const std::unique_ptr<EditorPage>& page : m_pages)
        if (page->section() == section)
            return page.get();
    return nullptr;
}
