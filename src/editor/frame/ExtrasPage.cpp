#include "ExtrasPage.h"

#include "Varnokit.h"
#include "extras/ExtrasPanel.h"

#include <QScrollArea>

ExtrasPage::ExtrasPage(EditorSection section, Varnokit& editor, AppSettings& settings)
    : m_section(section), m_editor(editor), m_settings(settings)
{
}

QWidget* ExtrasPage::makeContent(QWidget* parent)
{
    m_scroll = new QScrollArea(parent);
    m_scroll->setObjectName(QStringLiteral("extrasScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    QObject::connect(&m_settings, &AppSettings::changed, m_scroll, [this] {
        if (m_panel)
            m_panel->refresh();
    });
    QObject::connect(&m_editor, &Varnokit::stateChanged, m_scroll, [this] {
        if (!m_panel)
            return;
        const AppliedDockSettings& applied = m_editor.state().dock.applied;
        m_panel->setSampleDock(m_editor.appliedDockPreviewStyle(), applied.appliedDockLayout,
                               applied.appliedDockIndicators);
    });
    return m_scroll;
}

void ExtrasPage::selected()
{
    const AppliedDockSettings& applied = m_editor.state().dock.applied;
    delete m_scroll->takeWidget();
    m_panel = new ExtrasPanel(
        m_section == EditorSection::widgets ? ExtrasPanel::Section::widgets : ExtrasPanel::Section::windowPreviews,
        m_editor.dockWidgets(), m_editor.bindings().showHoverPreviews, m_editor.hoverPreviews(),
        m_editor.appliedDockPreviewStyle(), applied.appliedDockLayout, applied.appliedDockIndicators);
    m_scroll->setWidget(m_panel);
}

void ExtrasPage::left()
{
    delete m_scroll->takeWidget();
    m_panel = nullptr;
}
