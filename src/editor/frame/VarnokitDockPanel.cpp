#include "DockPanelView.h"
#include "Varnokit.h"

QWidget* Varnokit::dockPanel(QWidget* parent)
{
    return new DockPanelView(this, parent);
}

void Varnokit::changeState(const std::function<void(VarnokitState&)>& change)
{
    if (!change)
        return;
    change(m_state);
    Q_EMIT stateChanged();
}
