/*
 * Keeps a link's text and tooltip in step with the editor's setup snapshot, and passes its clicks
 * on to showRequirements.
 */
#include "SecurityStatus.h"

#include "FeatureGates.h"
#include "Varnokit.h"

SecurityStatus::SecurityStatus(Varnokit* editor, QWidget* parent)
    : SymbolLinkButton(false, 0.85, QFont::Normal, parent), m_editor(editor)
{
    setObjectName(QStringLiteral("securityStatus"));
    connect(this, &QAbstractButton::clicked, editor, &Varnokit::showRequirements);
    connect(editor, &Varnokit::stateChanged, this, &SecurityStatus::refresh);
    refresh();
}

void SecurityStatus::refresh()
{
    const DockVantrelSetup& setup = m_editor->state().setup;
    setText(FeatureGates::securityStatusLabel(setup));
    setToolTip(FeatureGates::securityStatusHelp(setup));
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
}
