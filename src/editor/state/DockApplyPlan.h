#pragma once

#include "model/DockStyle.h"

#include <QString>
#include <functional>
#include <optional>

// What one Apply of the Dock page sends, chosen on the main thread before the work starts: the look, whether the
// native parts already on the Dock stay, and whether the tint was left out for want of Accessibility.
struct DockApplyPlan
{
    enum class Step
    {
        // The page needs native theming, which this Mac cannot apply: the requirements open.
        showSetup,
        // Only the tint would change and the Dock cannot be read: nothing is sent.
        refused,
        apply,
    };

    struct Input
    {
        bool dockIconsSection = false;
        bool nativeBlocked = false;
        DockStyle base{};
        DockStyle draft{};
        std::optional<DockStyle> stagedPreset{};
        std::optional<QString> stagedPresetName{};
        bool hasStandardDockEdits = false;
    };

    static inline const QString progress = QStringLiteral("Updating the Dock…");
    static inline const QString refusedMessage =
        QStringLiteral("Grant Accessibility to apply background tint. You can still preview it here.");
    static inline const QString tintSkippedSentence =
        QStringLiteral(" Background tint was skipped because Accessibility access is required.");

    Step step = Step::apply;
    DockStyle style{};
    DockStyle compareBase{};
    bool preserve = false;
    bool tintSkipped = false;
    // The tint check found the Dock unreadable: the window-preview engine should probe again.
    bool accessibilityMissing = false;

    // canReadDock runs only when the look to send uses a tint.
    static DockApplyPlan choose(const Input& input, const std::function<bool()>& canReadDock);

    // The applied look after a successful Apply of sent over base.
    static DockStyle appliedAppearance(const DockStyle& base, const DockStyle& sent, bool preserve);
    // Radius, glass or the background settings changed, so the earlier look can be brought back.
    static bool changesBackground(const DockStyle& base, const DockStyle& sent);
    // An Apply switches reapply at login on by itself for a native look the user never chose about.
    static bool switchesReapplyOn(const DockStyle& sent, bool startupEnabled, bool chosenByUser);
};
