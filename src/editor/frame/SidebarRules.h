#pragma once

#include "EditorSection.h"
#include "model/DockProfile.h"

#include <QList>
#include <QString>

class Varnokit;

// What the sidebar shows, from the editor's state alone: its groups of page entries, which entry or profile row
// is highlighted, and how a profile row reads while native theming is blocked.
namespace SidebarRules {

struct Group
{
    // Empty for the group without a heading.
    QString title;
    QList<EditorSection> sections;
};

// The groups above the profiles, in order, and the group at the bottom.
const QList<Group>& groups();
const QList<EditorSection>& bottom();

// The entry's symbol: the page's own, and "shield" on Dock Icons while native theming is blocked.
QString entrySymbol(EditorSection section, const QString& pageSymbol, bool nativeBlocked);
// The page is the shown one and no profile is selected, which takes the highlight away from the pages.
bool entrySelected(const Varnokit& editor, EditorSection section);

struct ProfileRow
{
    QString symbol;
    bool selected = false;
    // The profile cannot be used while native theming is blocked.
    bool disabled = false;
    QString toolTip;
    QString accessibleDescription;
};
ProfileRow profileRow(const Varnokit& editor, const DockProfile& profile);

} // namespace SidebarRules
