#include "DockWidgetsPage.h"

#include "DockWidgetsPanel.h"
#include "editor/frame/Varnokit.h"

#include <QScrollArea>

DockWidgetsPage::DockWidgetsPage(Varnokit& editor, AppSettings& settings)
    : RemadePage(QStringLiteral("extrasScroll")), m_editor(editor), m_settings(settings)
{
}

QWidget* DockWidgetsPage::makeContent(QWidget* parent)
{
    QWidget* content = RemadePage::makeContent(parent);
    QObject::connect(&m_settings, &AppSettings::changed, scroll(), [this] {
        if (m_panel)
            m_panel->refresh();
    });
    QObject::connect(&m_editor, &Varnokit::stateChanged, scroll(), [this] {
        if (!m_panel)
            return;
        const AppliedDockSettings& applied = m_editor.state().dock.applied;
        m_panel->setSampleDock(m_editor.appliedDockPreviewStyle(), applied.appliedDockLayout,
                               applied.appliedDockIndicators);
    });
    return content;
}

QWidget* DockWidgetsPage::makeView()
{
    const AppliedDockSettings& applied = m_editor.state().dock.applied;
    m_panel = new DockWidgetsPanel(m_editor.dockWidgets(), m_editor.appliedDockPreviewStyle(),
                                   applied.appliedDockLayout, applied.appliedDockIndicators);
    return m_panel;
}

void DockWidgetsPage::left()
{
    RemadePage::left();
    m_panel = nullptr;
}
