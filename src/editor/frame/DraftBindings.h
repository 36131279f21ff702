#pragma once

#include "Varnokit.h"

// Two-way bindings of the Dock page's draft: a field of its theme details, through the editor's change of them.
namespace DraftBindings {

template <typename T> EditorBinding<T> detail(Varnokit& editor, T DockThemeDetails::*field)
{
    return {[&editor, field] { return editor.state().dock.details.*field; },
            [&editor, field](const T& value) {
                editor.editDraftDetails([field, value](DockThemeDetails& details) { details.*field = value; });
            }};
}

} // namespace DraftBindings
