#pragma once

#include "SymbolLinkButton.h"

class Varnokit;

// The SIP status link of the page headers: the SIP label behind the shield, on one line; its help text is why
// native theming is locked, or what the requirements are about. A click opens the requirements.
class SecurityStatus : public SymbolLinkButton
{
    Q_OBJECT

public:
    explicit SecurityStatus(Varnokit* editor, QWidget* parent = nullptr);

    // Reads the editor's readiness snapshot again.
    void refresh();

private:
    Varnokit* m_editor;
};
