#pragma once

#include "engine/DockVantrelSetup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every text of the setup and SIP sheet, and which of its sections show, for one readiness snapshot.
class GettingStartedText
{
public:
    struct CompatibilityRow
    {
        QString title;
        QString description;

        bool operator==(const CompatibilityRow&) const = default;
    };

    static inline const QString disableCommand = QStringLiteral("csrutil disable");
    static inline const QString enableCommand = QStringLiteral("csrutil enable");
    static inline const QString installToolsCommand = QStringLiteral("xcode-select --install");

    GettingStartedText(DockVantrelSetup setup, bool isOnboarding);

    const DockVantrelSetup& setup() const { return m_setup; }
    bool isOnboarding() const { return m_isOnboarding; }

    QString title() const;
    // The processor kind and the macOS version under the title.
    QString systemLine() const;

    QString sipLabel() const { return m_setup.sip.label(); }
    static QString sipExplanation();
    static QString macOSRequirement();
    // The line on what advanced customization still needs; nothing when it needs nothing more.
    std::optional<QString> requirementLine() const;
    static QString availableEverywhere();

    // Native theming counts as supported for the Dock or for the Finder: the Recovery steps and the
    // requirement line show only then.
    bool supportsNativeTheming() const;
    QString recoveryHeading() const;
    // The numbered steps that start Recovery and open Terminal.
    QStringList recoverySteps() const;
    static QString recoveryFollowUp();
    bool showsDeveloperToolsHint() const;
    static QString developerToolsHint();

    QString reenableIntro() const;
    // The Recovery steps, unnumbered, when the sheet has no "Recovery steps for this Mac" group.
    QStringList reenableSteps() const;
    static QString reenableFollowUp();

    bool showsReminderCheckbox() const { return m_setup.featureBlock().has_value(); }
    QList<CompatibilityRow> compatibilityRows() const;

    static QString copyAccessibleName(const QString& command);

private:
    DockVantrelSetup m_setup;
    bool m_isOnboarding;
};
