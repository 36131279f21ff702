#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What an Apply of the Finder pane would send, and whether it would change anything: the sidebar radius against
// the one Finder keeps, and the file-selection radius while this Mac can apply one.
struct FinderApplyPlan
{
    std::optional<int> sidebar{};
    std::optional<std::int64_t> savedSidebar{};
    std::optional<int> selection{};
    // A file-selection radius may still be live in Finder from an earlier Apply.
    bool mayHaveSelectionOverride = false;
    bool supportsSelectionOverride = false;

    static constexpr double defaultSidebarRadius = 12;
    static constexpr double maximumSidebarRadius = 32;
    static constexpr double defaultFileRadius = 6;

    // The sidebar differs from the saved one (none counts as a value of its own), or a selection radius can be
    // applied and one is set or may be live.
    bool canApply() const;

    // Finder's sidebar key as the editor starts from it: on with the value clamped into 0...32 while the key holds
    // a number; off with 12 when it is absent or NaN.
    struct SidebarSeed
    {
        bool custom = false;
        double radius = defaultSidebarRadius;
        bool operator==(const SidebarSeed&) const = default;
    };
    static SidebarSeed seedSidebar(std::optional<double> stored);

    // The whole part of the radius while custom, clamped into 0...maximum first; none otherwise.
    static std::optional<int> sidebarDraft(bool custom, double radius);
    static std::optional<int> selectionDraft(bool selectionLocked, bool customFileRadius, double fileRadius);
    // The saved sidebar as a whole number; values beyond any draft (NaN, infinities) stay unequal to every draft.
    static std::optional<std::int64_t> savedSidebarValue(std::optional<double> stored);

    static inline const QString blockedHelp = QStringLiteral("There are no applicable Finder changes.");
    static inline const QString applyHelp = QStringLiteral("Apply Finder changes and restart Finder.");
    static inline const QString progress = QStringLiteral("Updating Finder…");
};
