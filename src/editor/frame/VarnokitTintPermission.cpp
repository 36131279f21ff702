#include "Varnokit.h"
#include "extras/DockHoverPreviews.h"
#include "platform/Accessibility.h"
#include "platform/SystemSettings.h"

#include <QUrl>

void Varnokit::requestAccessibility()
{
    const bool trusted = Accessibility::isProcessTrustedWithPrompt();
    if (!trusted || !m_hoverPreviews || !m_hoverPreviews->hasAccessibility())
        openAccessibilitySettings();
    refreshAccessibility();
}

void Varnokit::openAccessibilitySettings()
{
    // System Settings itself, as the window previews' permission buttons open it: no desktop handler knows the
    // address.
    SystemSettings::open(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") +
                              QStringLiteral("Privacy_Accessibility")));
}
