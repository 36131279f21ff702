#include "GettingStartedText.h"

GettingStartedText::GettingStartedText(DockVantrelSetup setup, bool isOnboarding)
    : m_setup(std::move(setup)), m_isOnboarding(isOnboarding)
{
}

QString GettingStartedText::title() const
{
    return m_isOnboarding ? QStringLiteral("Welcome to Dock Vantrel")
                          : QStringLiteral("System Integrity Protection Requirements");
}

QString GettingStartedText::systemLine() const
{
    const QString version = m_setup.version.isEmpty() ? QStringLiteral("Unknown") : m_setup.version;
    return m_setup.hardware.rawValue() + QStringLiteral(" · macOS ") + version;
}

QString GettingStartedText::sipExplanation()
{
    return QStringLiteral("System Integrity Protection (SIP) limits changes to protected macOS files and processes.");
}

QString GettingStartedText::macOSRequirement()
{
    return QStringLiteral(
        "Dock Vantrel requires macOS 27 or later. Advanced customization has additional requirements.");
}

std::optional<QString> GettingStartedText::requirementLine() const
{
    if (!supportsNativeTheming())
        return std::nullopt;
    if (m_setup.sip != SIPStatus::disabled)
        return QStringLiteral("Advanced settings require SIP to be disabled.");
    if (!m_setup.developerTools)
        return QStringLiteral("Advanced settings require Apple’s Command Line Tools.");
    return std::nullopt;
}

QString GettingStartedText::availableEverywhere()
{
    return QStringLiteral("Standard Dock settings, background tint, window previews, Dock widgets, app window "
                          "corners, Finder’s sidebar radius, and supported app icons are available with either SIP "
                          "setting. Background tint requires Accessibility access.");
}

bool GettingStartedText::supportsNativeTheming() const
{
    return m_setup.supportsNativeThemes() || m_setup.supportsFinderSelection();
}

QString GettingStartedText::recoveryHeading() const
{
    return QStringLiteral("Turn off SIP on ") + m_setup.hardware.rawValue();
}

QStringList GettingStartedText::recoverySteps() const
{
    QStringList steps = m_setup.hardware.steps();
    steps.append(QStringLiteral("In Recovery, choose Utilities → Terminal."));
    return steps;
}

QString GettingStartedText::recoveryFollowUp()
{
    return QStringLiteral("Follow any prompts, restart, then reopen Dock Vantrel.");
}

bool GettingStartedText::showsDeveloperToolsHint() const
{
    return supportsNativeTheming() && !m_setup.developerTools;
}

QString GettingStartedText::developerToolsHint()
{
    return QStringLiteral("To install Apple’s Command Line Tools, run:");
}

QString GettingStartedText::reenableIntro() const
{
    return QStringLiteral("Start in macOS Recovery using the steps for ") + m_setup.hardware.rawValue() +
           QStringLiteral(", then open Utilities → Terminal.");
}

QStringList GettingStartedText::reenableSteps() const
{
    return supportsNativeTheming() ? QStringList() : m_setup.hardware.steps();
}

QString GettingStartedText::reenableFollowUp()
{
    return QStringLiteral("Restart the Mac to restore System Integrity Protection.");
}

QList<GettingStartedText::CompatibilityRow> GettingStartedText::compatibilityRows() const
{
    return {{QStringLiteral("Dock themes and icon effects"),
             m_setup.compatibilityDescription(NativeThemeBinaries::Target::dock)},
            {QStringLiteral("Finder file-selection corners"),
             m_setup.compatibilityDescription(NativeThemeBinaries::Target::finder)}};
}

QString GettingStartedText::copyAccessibleName(const QString& command)
{
    return QStringLiteral("Copy ") + command;
}
