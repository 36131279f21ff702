#include "StartupRecovery.h"

StartupRecovery::Rows StartupRecovery::rows(const Input& input)
{
    Rows rows;
    rows.failureHelp = input.loginFailure;
    if (!input.enabled)
        return rows;
    if (input.developerAccessAllowed) {
        rows.accessNote = withoutPasswordNote;
        // Access set up some other way is not the application's to take back.
        if (input.changedByDockVantrel)
            rows.accessButton = AccessButton{askAgainButton, false};
    } else {
        rows.accessNote = passwordNote;
        rows.accessButton = AccessButton{withoutPasswordButton, true};
    }
    return rows;
}
