/*
 * Holds the action bar's widgets and connects them to the editor. Each stateChanged or busyChanged
 * signal runs refresh(), which gathers a new Input, asks DockActionBar what to show and sets the
 * buttons and the menu from the answers. Clicks go the other way, straight to the editor, and read
 * its section or profile anew where they depend on it. The widget keeps no copy of the editor's
 * state; only the reset area is fixed at construction.
 */
#include "DockActionsView.h"

#include "Varnokit.h"
#include "editor/kit/ProminentButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

DockActionBar::Section barSection(EditorSection section)
{
    switch (section) {
    case EditorSection::dock:
        return DockActionBar::Section::dock;
    case EditorSection::icons:
        return DockActionBar::Section::dockIcons;
    default:
        return DockActionBar::Section::other;
    }
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

} // namespace

// The area is chosen by the creator and never follows the editor: both the reset tooltip and the
// reset click use this one value. A page with another area needs a view of its own.
DockActionsView::DockActionsView(Varnokit* editor, DockResetArea area, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_area(area),
      m_profile(button(DockActionBar::profileMenuTitle, QStringLiteral("profileMenu"), this)), m_menu(new QMenu(this)),
      m_reset(button(DockActionBar::resetTitle, QStringLiteral("resetToAppleDefaults"), this)),
      m_revert(button(DockActionBar::revertTitle, QStringLiteral("revertDraft"), this)),
      m_undo(button(DockActionBar::undoBackgroundTitle, QStringLiteral("undoBackgroundChange"), this)),
      m_upToDate(new QLabel(DockActionBar::upToDate, this)),
      m_apply(new ProminentButton(QString(), ProminentButton::Role::standard, this))
{
    setObjectName(QStringLiteral("dockActions"));
    // The button keeps this one menu for good; fillProfileMenu() replaces the entries, not the
    // menu.
    m_profile->setMenu(m_menu);
    m_profile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_reset->setToolTip(DockActionBar::resetHelp(area));
    m_revert->setToolTip(DockActionBar::revertHelp);
    m_undo->setToolTip(DockActionBar::undoBackgroundHelp);
    m_upToDate->setObjectName(QStringLiteral("upToDate"));
    m_upToDate->setForegroundRole(QPalette::PlaceholderText);
    QFont small = m_upToDate->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_upToDate->setFont(small);
    m_apply->setObjectName(QStringLiteral("applyDock"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_profile, 0, Qt::AlignVCenter);
    row->addWidget(m_reset, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_revert, 0, Qt::AlignVCenter);
    row->addWidget(m_undo, 0, Qt::AlignVCenter);
    row->addWidget(m_upToDate, 0, Qt::AlignVCenter);
    row->addWidget(m_apply, 0, Qt::AlignVCenter);

    connect(m_reset, &QPushButton::clicked, this, [this] { m_editor->resetDock(m_area, false); });
    connect(m_revert, &QPushButton::clicked, editor, &Varnokit::revertDockDraft);
    connect(m_undo, &QPushButton::clicked, this, &DockActionsView::undoBackgroundChange);
    connect(m_apply, &QPushButton::clicked, this, &DockActionsView::apply);
    connect(editor, &Varnokit::stateChanged, this, &DockActionsView::refresh);
    connect(editor, &Varnokit::busyChanged, this, &DockActionsView::refresh);
    // Gives Apply its first title, as it was created with empty text, and leaves just one of the
    // three trailing widgets visible.
    refresh();
}

DockActionBar::Input DockActionsView::input() const
{
    const VarnokitState& state = m_editor->state();
    DockActionBar::Input input;
    input.section = barSection(m_editor->bindings().section());
    input.dockPane = state.dock.dockPane;
    input.perAppScope = state.dockIcons.dockIconsPane == DockIconsPane::individual;
    input.hasDockDraft = m_editor->hasDockDraft();
    input.hasStandardDockEdits = m_editor->hasStandardDockEdits();
    input.lockedFeatures = m_editor->lockedFeatures();
    // True only while the draft still equals the staged preset; one edit to the draft makes it
    // false although the preset stays staged. The first test guards the dereference of an empty
    // optional.
    input.stagedPresetIsDraft = state.dock.stagedPreset && *state.dock.stagedPreset == m_editor->currentStyle();
    input.hasPreviousBackground = state.dock.previousBackground.has_value();
    // With no active profile the style stays empty, which is what shortens the profile menu.
    if (const std::optional<DockProfile> active = m_editor->activeProfile())
        input.activeProfileStyle = active->style;
    return input;
}

void DockActionsView::refresh()
{
    const DockActionBar::Input now = input();
    const DockActionBar::Trailing trailing = DockActionBar::trailing(now);
    // trailing is a single value, so exactly one of these three is visible after each refresh.
    m_revert->setVisible(trailing == DockActionBar::Trailing::revert);
    m_undo->setVisible(trailing == DockActionBar::Trailing::undoBackgroundChange);
    m_upToDate->setVisible(trailing == DockActionBar::Trailing::upToDate);
    m_apply->setText(DockActionBar::applyTitle(now));
    m_apply->setEnabled(DockActionBar::applyEnabled(now));
    // Set every time, because an empty help text also clears the tooltip left from a blocked
    // state.
    m_apply->setToolTip(DockActionBar::applyHelp(now));
    fillProfileMenu(now);
}

void DockActionsView::fillProfileMenu(const DockActionBar::Input& input)
{
    // The menu owns its actions, so clearing deletes them along with their connections. Without it
    // each refresh would append another full set of entries.
    m_menu->clear();
    for (const DockActionBar::MenuEntry& entry : DockActionBar::profileMenu(input)) {
        if (entry.item == DockActionBar::ProfileItem::divider) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(entry.text);
        action->setEnabled(entry.enabled);
        // QAction has no destructive property of its own, so the mark travels as the action's
        // data.
        if (entry.destructive)
            action->setData(QStringLiteral("destructive"));
        // item is copied into the handler because entry belongs to a temporary list that is gone
        // once this loop ends.
        connect(action, &QAction::triggered, this, [this, item = entry.item] { chooseProfileItem(item); });
    }
}

void DockActionsView::chooseProfileItem(DockActionBar::ProfileItem item)
{
    // Read at the click rather than when the menu was filled. Renaming and duplicating do nothing
    // if no profile is active by then.
    const std::optional<DockProfile> active = m_editor->activeProfile();
    switch (item) {
    case DockActionBar::ProfileItem::saveNew:
        m_editor->changeState([](VarnokitState& state) { state.profiles.startSavingNew(); });
        break;
    case DockActionBar::ProfileItem::rename:
        if (active)
            m_editor->changeState([&active](VarnokitState& state) { state.profiles.startRenaming(*active); });
        break;
    case DockActionBar::ProfileItem::remove:
        m_editor->changeState([](VarnokitState& state) { state.profiles.askToDelete(); });
        break;
    // Their panels are modal: they open once the menu has closed and its action has returned.
    case DockActionBar::ProfileItem::importProfile:
        // The call is tied to the editor and captures no view, so it still runs if this view is
        // destroyed first and is dropped if the editor is. The window is held in a QPointer, which
        // is null by then if the window has closed.
        QTimer::singleShot(0, m_editor,
                           [editor = m_editor, parent = QPointer<QWidget>(window())] { editor->importTheme(parent); });
        break;
    case DockActionBar::ProfileItem::exportProfile:
        QTimer::singleShot(0, m_editor,
                           [editor = m_editor, parent = QPointer<QWidget>(window())] { editor->exportTheme(parent); });
        break;
    case DockActionBar::ProfileItem::update:
        m_editor->updateProfile();
        break;
    case DockActionBar::ProfileItem::duplicate:
        if (active)
            m_editor->duplicateProfile(*active);
        break;
    // A separator has no handler; the case is listed so that the switch names every item.
    case DockActionBar::ProfileItem::divider:
        break;
    }
}

// The section is looked up at the click. Any section other than icons takes the applyDock() path,
// matching how resetArea() treats other.
void DockActionsView::apply()
{
    if (m_editor->bindings().section() == EditorSection::icons)
        m_editor->applyDockIconStyle();
    else
        m_editor->applyDock();
}

void DockActionsView::undoBackgroundChange()
{
    // A copy, so that changes to the editor's state while the look is loaded cannot alter it.
    const std::optional<DockStyle> previous = m_editor->state().dock.previousBackground;
    if (!previous)
        return;
    // The order matters: applyDock() is given no style, so the restored background has to be
    // loaded into the editor first. The current style is the base, and only its background look is
    // taken from the previous one.
    m_editor->loadAppearance(DockActionBar::undoneBackground(m_editor->currentStyle(), *previous));
    m_editor->applyDock();
}
