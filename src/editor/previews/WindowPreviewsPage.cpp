/*
 * Ties the panel to the page's selection: makeView() builds one and left() forgets it, while a
 * single settings connection refreshes whichever panel is there.
 */
#include "WindowPreviewsPage.h"

#include "WindowPreviewsPanel.h"
#include "editor/frame/Varnokit.h"

#include <QScrollArea>

WindowPreviewsPage::WindowPreviewsPage(Varnokit& editor, AppSettings& settings)
    : RemadePage(QStringLiteral("extrasScroll")), m_editor(editor), m_settings(settings)
{
}

QWidget* WindowPreviewsPage::makeContent(QWidget* parent)
{
    QWidget* content = RemadePage::makeContent(parent);
    // With scroll() as context the connection ends when the scroll area is destroyed.
    QObject::connect(&m_settings, &AppSettings::changed, scroll(), [this] {
        if (m_panel)
            m_panel->refresh();
    });
    return content;
}

QWidget* WindowPreviewsPage::makeView()
{
    m_panel = new WindowPreviewsPanel(m_editor.bindings().showHoverPreviews, m_editor.hoverPreviews());
    return m_panel;
}

void WindowPreviewsPage::left()
{
    RemadePage::left();
    m_panel = nullptr;
}
