#pragma once

#include <QString>
#include <optional>

// What the card shown after a failed login reapply holds: the failure row with "Reapply Now", and, while reapply
// at login is on, the password-free reapply note with the button that asks to change it.
class StartupRecovery
{
public:
    static inline const QString failureText =
        QStringLiteral("Your Dock look wasn’t reapplied after login. The Dock kept its previous settings.");
    static inline const QString reapplyNow = QStringLiteral("Reapply Now");
    static inline const QString withoutPasswordNote = QStringLiteral("Reapplies without asking for a password.");
    static inline const QString askAgainButton = QStringLiteral("Ask for a Password Again…");
    static inline const QString passwordNote = QStringLiteral(
        "macOS asks for an administrator password the first time your Dock look is reapplied after each login.");
    static inline const QString withoutPasswordButton = QStringLiteral("Reapply Without a Password…");

    struct Input
    {
        bool enabled = false;
        std::optional<QString> loginFailure;
        bool developerAccessAllowed = false;
        // The application itself turned developer mode on or joined the group.
        bool changedByDockVantrel = false;
    };

    // The password row's button: its title and the choice it asks to confirm (true allows, false asks again).
    struct AccessButton
    {
        QString title;
        bool allow = false;

        bool operator==(const AccessButton&) const = default;
    };

    struct Rows
    {
        // The failure row, its help text the failure itself.
        std::optional<QString> failureHelp;
        std::optional<QString> accessNote;
        std::optional<AccessButton> accessButton;

        bool empty() const { return !failureHelp && !accessNote; }
        bool operator==(const Rows&) const = default;
    };

    static Rows rows(const Input& input);
};
