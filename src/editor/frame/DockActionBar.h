#pragma once

#include "editor/state/DockPane.h"
#include "editor/state/DockResetArea.h"
#include "model/DockStyle.h"

#include <QList>
#include <QString>
#include <optional>

// What the action bar under the Dock and Dock Icons pages shows for the editor's state: the reset area and its
// help, the Apply button's title, enabled state and help, which of Revert, "Undo Background Change" and the note
// "Up to date" stands before it, and the profile menu. Plain functions, main thread.
class DockActionBar
{
public:
    // The page the bar stands under; other covers any other section.
    enum class Section
    {
        dock,
        dockIcons,
        other,
    };

    // What stands between the spacer and the Apply button.
    enum class Trailing
    {
        revert,
        undoBackgroundChange,
        upToDate,
    };

    enum class ProfileItem
    {
        saveNew,
        importProfile,
        exportProfile,
        update,
        rename,
        duplicate,
        divider,
        remove,
    };

    struct MenuEntry
    {
        ProfileItem item = ProfileItem::saveNew;
        // Empty for the divider.
        QString text;
        bool enabled = true;
        bool destructive = false;

        bool operator==(const MenuEntry&) const = default;
    };

    struct Input
    {
        Section section = Section::dock;
        DockPane dockPane = DockPane::appearance;
        // The Dock Icons page's scope is "Per App" rather than "All Icons".
        bool perAppScope = false;
        bool hasDockDraft = false;
        bool hasStandardDockEdits = false;
        std::optional<QString> lockedFeatures;
        // A preset is staged and the draft still equals it.
        bool stagedPresetIsDraft = false;
        bool hasPreviousBackground = false;
        // The look of the active profile; nothing when no profile is active.
        std::optional<DockStyle> activeProfileStyle;
    };

    static inline const QString profileMenuTitle = QStringLiteral("Profile");
    static inline const QString resetTitle = QStringLiteral("Reset to Apple Defaults");
    static inline const QString revertTitle = QStringLiteral("Revert");
    static inline const QString revertHelp = QStringLiteral("Discard the changes included in this Apply action.");
    static inline const QString undoBackgroundTitle = QStringLiteral("Undo Background Change");
    static inline const QString undoBackgroundHelp = QStringLiteral("Reapply the preceding Dock background.");
    static inline const QString upToDate = QStringLiteral("Up to date");

    // The area "Reset to Apple Defaults" restores on the page the bar stands under.
    static DockResetArea resetArea(Section section, DockPane pane);
    // Empty for the icon-artwork area, which has no bar.
    static QString resetHelp(DockResetArea area);

    static QString applyTitle(const Input& input);
    static bool applyEnabled(const Input& input);
    static QString applyHelp(const Input& input);
    static Trailing trailing(const Input& input);
    static QList<MenuEntry> profileMenu(const Input& input);

    // The look "Undo Background Change" loads: the draft with the radius, glass and background of the look before
    // the last background change.
    static DockStyle undoneBackground(const DockStyle& currentStyle, const DockStyle& previousBackground)
    {
        return currentStyle.previewingBackground(previousBackground);
    }

private:
    static bool dockIconsBlocked(const Input& input)
    {
        return input.section == Section::dockIcons && input.lockedFeatures.has_value();
    }
};
