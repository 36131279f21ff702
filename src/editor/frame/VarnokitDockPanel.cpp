/*
 * Runs the change, then emits stateChanged once; an empty function does neither.
 */
#include "Varnokit.h"

void Varnokit::changeState(const std::function<void(VarnokitState&)>& change)
{
    if (!change)
        return;
    change(m_state);
    Q_EMIT stateChanged();
}
