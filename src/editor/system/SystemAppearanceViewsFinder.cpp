/*
 * Builds the Finder pane, whose two corner settings take different paths. Sidebar edits go into
 * the page's draft in the editor's state, while file-selection edits go straight to AppSettings;
 * both then mark which corner the preview should stress. The controls read their values back
 * through one refresh step, which also runs once at the end of building. That step decides whether
 * the file-selection row is usable or lies under a clickable cover that opens the requirements.
 */
#include "RadiusRow.h"
#include "SystemAppearanceViews.h"
#include "editor/frame/FeatureRequirement.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/VisualChoices.h"
#include "editor/state/FinderApplyPlan.h"
#include "model/FinderCorners.h"
#include "platform/Numbers.h"
#include "preview/WindowAppearancePreviewWidget.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace PanelPieces;
using Focus = SystemAppearancePageState::FinderFocus;

namespace {

// Lies over the file-selection row while it is locked: a click anywhere on the row opens the requirements.
class RequirementsCover : public QAbstractButton
{
public:
    // The cover is a sibling of the row, not its child, so disabling the row leaves the cover
    // clickable. The row must therefore have its parent before the cover is made.
    explicit RequirementsCover(QWidget* row) : QAbstractButton(row->parentWidget()), m_row(row)
    {
        // Keeps the cover out of the Tab order and stops a click on it from taking the focus.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Show requirements"));
        row->installEventFilter(this);
    }

protected:
    // Draws nothing, so the disabled row stays visible beneath.
    void paintEvent(QPaintEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // No layout holds the cover, so it copies the row's place at each move or resize. The
        // geometry fits unchanged because both have the same parent.
        if (watched == m_row && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            setGeometry(m_row->geometry());
            raise();
        }
        // The event is only watched here and still reaches the row.
        return QAbstractButton::eventFilter(watched, event);
    }

private:
    QWidget* m_row;
};

// Turns the draft and the stored settings into what the preview draws. A radius counts only while
// its custom switch is on: with sidebarRadius at 16 but customSidebar off, the sidebar is drawn
// with 10.
WindowAppearancePreview finderPreview(const Varnokit& editor)
{
    const SystemAppearancePageState& system = editor.state().systemAppearance;
    // A locked feature is drawn as if switched off, so a stored file radius of 12 shows as 5 until
    // the lock is gone.
    const bool selectionShown = AppSettings::customFileRadius() && !editor.lockedFinderSelection();
    const double sidebar = system.customSidebar ? system.sidebarRadius : 10;
    const double selection = selectionShown ? AppSettings::fileRadius() : 5;
    // Tells of the focused corner alone; a custom sidebar does not count while the selection has
    // the focus.
    const bool custom = system.finderFocus == Focus::sidebar ? system.customSidebar : selectionShown;
    return WindowAppearancePreview(
        WindowAppearancePreview::Mode::finder(sidebar, selection), FinderCorners::effectiveWindowRadius(),
        system.finderFocus == Focus::sidebar ? WindowAppearancePreview::FinderFocus::sidebar
                                             : WindowAppearancePreview::FinderFocus::selection,
        custom);
}

// A change of the sidebar draft, which the preview then emphasises.
void editSidebar(Varnokit& editor, const std::function<void(SystemAppearancePageState&)>& change)
{
    // Draft and focus change in one step, so no refresh sees the new radius with the old focus.
    // The change is captured by reference and so has to run before this function returns.
    editor.changeState([&change](VarnokitState& state) {
        change(state.systemAppearance);
        state.systemAppearance.finderFocus = Focus::sidebar;
    });
}

// A change of a stored file-selection setting, which the preview then emphasises.
void editSelection(Varnokit& editor, const std::function<void()>& change)
{
    // The setting lives outside the editor's state, so it is stored first; the refresh that
    // follows the state change then reads the new value.
    change();
    editor.changeState([](VarnokitState& state) { state.systemAppearance.finderFocus = Focus::selection; });
}

} // namespace

// Creates the widgets once and leaves everything that varies to the refresh step at the end, so a
// new control that depends on state needs a line there too.
QWidget* SystemAppearanceViews::finderPanel(Varnokit& editor, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("finderPanel"));
    const Refreshes refreshes = refreshesOf(&editor, pane);
    auto* stack = new QVBoxLayout(pane);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    auto* heading = new QLabel(QStringLiteral("Finder preview"), pane);
    QFont headline = heading->font();
    headline.setWeight(QFont::DemiBold);
    heading->setFont(headline);
    stack->addWidget(heading);
    auto* preview = new WindowAppearancePreviewWidget(finderPreview(editor), pane);
    preview->setObjectName(QStringLiteral("finderPreview"));
    // The preview is for looking at only; mouse events pass through it.
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(preview);
    stack->addWidget(divider());

    // The second number of each option is the value handed to the callback: -1 stands for no
    // custom radius, 6 and 16 are the radii themselves.
    const QList<VisualChoices::Option> options{{QStringLiteral("System Default"), -1, 7},
                                               {QStringLiteral("Subtle"), 6, 4},
                                               {QStringLiteral("Rounded"), 16, 10}};
    auto* choices = new VisualChoices(
        QStringLiteral("Sidebar corners"), options, false,
        [&editor](int value) {
            editSidebar(editor, [value](SystemAppearancePageState& system) {
                // System Default only clears the switch and leaves sidebarRadius alone. After
                // Rounded and then System Default the draft still holds 16, which the precise row
                // brings back when switched on.
                system.customSidebar = value >= 0;
                if (value >= 0)
                    system.sidebarRadius = value;
            });
        },
        pane);
    choices->setObjectName(QStringLiteral("sidebarChoices"));
    stack->addWidget(choices);

    auto* sidebarRow =
        new RadiusRow(QStringLiteral("Sidebar corner radius"),
                      {[&editor] { return editor.state().systemAppearance.customSidebar; },
                       [&editor](const bool& on) {
                           editSidebar(editor, [on](SystemAppearancePageState& s) { s.customSidebar = on; });
                       }},
                      {[&editor] { return editor.state().systemAppearance.sidebarRadius; },
                       [&editor](const double& value) {
                           editSidebar(editor, [value](SystemAppearancePageState& s) { s.sidebarRadius = value; });
                       }},
                      FinderApplyPlan::maximumSidebarRadius);
    sidebarRow->setObjectName(QStringLiteral("sidebarRadiusRow"));
    auto* precise = new DisclosureGroup(QStringLiteral("Precise sidebar radius"), sidebarRow, pane);
    precise->setObjectName(QStringLiteral("preciseSidebar"));
    stack->addWidget(precise);

    // Common parent of the row and its cover, which lets the cover use the row's geometry as it
    // is.
    auto* selection = new QWidget(pane);
    auto* selectionStack = new QVBoxLayout(selection);
    selectionStack->setContentsMargins(0, 0, 0, 0);
    selectionStack->setSpacing(6);
    auto* requirement = new FeatureRequirement(&editor, QStringLiteral("File selection corners"),
                                               editor.lockedFinderSelection(), selection);
    requirement->setObjectName(QStringLiteral("fileSelectionRequirement"));
    selectionStack->addWidget(requirement, 0, Qt::AlignLeft);
    // Unlike the sidebar row, this one reads and writes AppSettings directly, so its values are
    // stored as soon as they are edited, before any Apply.
    auto* fileRow = new RadiusRow(QStringLiteral("File Selection Corner Radius"),
                                  {[] { return AppSettings::customFileRadius(); },
                                   [&editor](const bool& on) {
                                       editSelection(editor, [on] { AppSettings::setCustomFileRadius(on); });
                                   }},
                                  {[] { return AppSettings::fileRadius(); },
                                   [&editor](const double& value) {
                                       editSelection(editor, [value] { AppSettings::setFileRadius(value); });
                                   }},
                                  AppSettings::maximumFileRadius, selection);
    fileRow->setObjectName(QStringLiteral("fileRadiusRow"));
    selectionStack->addWidget(fileRow);
    auto* cover = new RequirementsCover(fileRow);
    cover->setObjectName(QStringLiteral("fileSelectionCover"));
    // With the pane as context, the connection ends when the pane is destroyed.
    QObject::connect(cover, &QAbstractButton::clicked, pane, [&editor] { editor.showRequirements(); });
    stack->addWidget(selection);

    stack->addWidget(note(QStringLiteral("Applying restarts Finder. Finish any transfers first. File-selection corners "
                                         "reset the next time Finder restarts."),
                          QStringLiteral("finderFootnote"), 0.85));

    // Brings every control in line with the draft, the settings and the lock, in whatever way they
    // changed.
    refreshes->push_back([&editor, preview, choices, sidebarRow, requirement, fileRow, cover] {
        preview->setPreview(finderPreview(editor));
        const SystemAppearancePageState& system = editor.state().systemAppearance;
        // The lower bound of 0 keeps a custom radius from ever being taken for -1, the System
        // Default. A draft of 16 marks Rounded, while 9 equals no option's value.
        choices->setSelected(system.customSidebar ? Numbers::clampedInt(system.sidebarRadius, 0, 32) : -1);
        sidebarRow->refresh();
        // Asked once, so that the reason shown, the row's enabled state and the cover agree within
        // one refresh.
        const std::optional<QString> locked = editor.lockedFinderSelection();
        requirement->setReason(locked);
        fileRow->refresh();
        fileRow->setEnabled(!locked);
        // Without a lock the cover has to be hidden, or it would catch the clicks meant for the
        // row.
        cover->setVisible(locked.has_value());
        if (locked)
            cover->raise();
    });
    // The first run sets the selected choice, the enabled state and the cover, which building
    // alone leaves unset.
    runAll(refreshes);
    return pane;
}
