/*
 * Builds the panel's widgets once, then only pushes state into them. Controls write through the
 * editor, and its stateChanged and setupArrived signals lead to refresh(), which sets what is
 * visible, enabled and drawn in the sample Dock. Widgets without a member of their own leave a
 * callback in m_refreshes while they are built, and refresh() runs those callbacks too. Reading
 * the Dock's items takes a separate path: showing the panel, or an app change while it is visible,
 * starts a timer whose slot reads the items and then reconciles the selection.
 */
#include "DockIconsPanelView.h"

#include "DockIconIndividualPanel.h"
#include "DockIconsActions.h"
#include "DockIconsRules.h"
#include "IconShapeSlider.h"
#include "editor/frame/DraftBindings.h"
#include "editor/frame/LockedAppearanceCard.h"
#include "editor/frame/NativeFeatureControls.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/SecurityStatus.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/BoundCheckBox.h"
#include "editor/kit/DashboardCard.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/DockIconEffectControls.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "model/DockPreset.h"
#include "platform/WorkspaceApplicationWatch.h"
#include "preview/DashboardColumnsLayout.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Every part has to exist before the refresh() at the end, because refresh() uses the header, the
// locked card, the sample and both panes without null checks. The signals are connected after the
// parts are made for the same reason.
DockIconsPanelView::DockIconsPanelView(Varnokit* editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("dockIconsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeHeader());
    column->addWidget(makeLockedCard());
    m_sample = new DockPreviewWidget(DockStyle(), DockLayout::defaults(), true, this);
    m_sample->setObjectName(QStringLiteral("dockIconsSample"));
    m_sample->setAccessibleName(QStringLiteral("Dock icons sample"));
    column->addWidget(m_sample);
    m_all = makeAllIcons();
    column->addWidget(m_all);
    m_individual = new DockIconIndividualPanel(editor, this);
    column->addWidget(m_individual);
    column->addStretch(1);

    // Starting a running QTimer restarts it, so with an interval of 0 several triggers in one pass
    // of the event loop end in a single read. If the panel shows and two apps launch before
    // control returns to the loop, readItems() runs once, and outside the event handler that asked
    // for it.
    m_itemsRead.setSingleShot(true);
    m_itemsRead.setInterval(0);
    connect(&m_itemsRead, &QTimer::timeout, this, &DockIconsPanelView::readItems);
    // An app that launches or quits joins or leaves the Dock.
    connect(new WorkspaceApplicationWatch(this), &WorkspaceApplicationWatch::applicationsChanged, this, [this] {
        // A hidden panel can skip the change without losing it, since showEvent() starts a read of
        // its own.
        if (isVisible())
            m_itemsRead.start();
    });
    connect(editor, &Varnokit::stateChanged, this, &DockIconsPanelView::refresh);
    connect(editor, &Varnokit::setupArrived, this, &DockIconsPanelView::refresh);
    // Nothing here changes while an action runs: what it sends was taken when it started.
    connect(editor, &Varnokit::busyChanged, this, [this](bool busy) { setEnabled(!busy); });
    // busyChanged tells of later changes only, so a panel made while an action is already running
    // takes its first value here.
    setEnabled(!editor->busy());
    refresh();
}

QWidget* DockIconsPanelView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new DockVantrelPageTitle(DockIconsRules::pageTitle, header);
    title->setObjectName(QStringLiteral("dockIconsTitle"));
    // The picker's index is cast to and from DockIconsPane with no mapping in between, so the two
    // titles must stand in the order of the enum's values. A title added or moved here needs the
    // same change in the enum.
    m_scope = new SegmentedPicker(DockIconsRules::scopeTitle, {DockIconsRules::allIcons, DockIconsRules::perApp},
                                  {[this] { return static_cast<int>(m_editor->state().dockIcons.dockIconsPane); },
                                   [this](const int& index) {
                                       m_editor->changeState([index](VarnokitState& state) {
                                           state.dockIcons.dockIconsPane = DockIconsPane(index);
                                       });
                                   }},
                                  true, header);
    m_scope->setObjectName(QStringLiteral("dockIconScope"));
    m_iconTheme = PanelPieces::button(DockIconsRules::iconThemeButton, QStringLiteral("iconTheme"));
    connect(m_iconTheme, &QPushButton::clicked, this, [this] { DockIconsActions::showIconTheme(*m_editor, window()); });
    m_security = new SecurityStatus(m_editor, header);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addWidget(m_scope, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_iconTheme, 0, Qt::AlignVCenter);
    row->addWidget(m_security, 0, Qt::AlignVCenter);
    return header;
}

QWidget* DockIconsPanelView::makeLockedCard()
{
    auto* preview = PanelPieces::button(DockIconsRules::previewShapes, QStringLiteral("previewShapes"));
    connect(preview, &QPushButton::clicked, this, [this] {
        // Only the sample preset in the editor's state is written; the draft's details are not
        // touched by this button.
        m_editor->changeState([](VarnokitState& state) { state.dock.samplePreset = DockPreset::apple; });
    });
    auto* appIcons = PanelPieces::button(DockIconsRules::customizeAppIcons, QStringLiteral("customizeAppIcons"));
    connect(appIcons, &QPushButton::clicked, this, [this] { m_editor->selectSection(EditorSection::appIcons); });
    // While nothing is locked the card starts with an empty reason. It is hidden then, and
    // refresh() sets the real reason whenever there is one.
    m_locked = new LockedAppearanceCard(m_editor, DockIconsRules::lockedTitle,
                                        m_editor->lockedFeatures().value_or(QString()), {preview, appIcons}, this);
    m_locked->setObjectName(QStringLiteral("dockIconsLocked"));
    return m_locked;
}

// Returns the pane with two cards, which refresh() shows in the All Icons scope. The shape slider
// and the effect controls become members because refresh() and the accessors need them; the two
// NativeFeatureControls stay local and are reached through m_refreshes.
QWidget* DockIconsPanelView::makeAllIcons()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("allIconsPane"));
    auto* cards = new DashboardColumnsLayout(12, 236);
    pane->setLayout(cards);

    DashboardCard* shapeCard = m_editor->dashboardCard(DockIconsRules::shapeCardTitle, {}, pane);
    shapeCard->setObjectName(QStringLiteral("shapeAndColorCard"));
    auto* native = new NativeFeatureControls(m_editor, DockIconsRules::shapeCardTitle, false, false);
    Varnokit* editor = m_editor;
    // The binding holds the editor and not a value: its first function reads the draft anew at
    // each call, and its second turns a pick into a draft edit. A pick of 0 goes through
    // setGlobalShape() and leaves the draft without a global radius.
    m_shape = new IconShapeSlider(DockIconsRules::globalShapeTitle,
                                  {[editor] { return DockIconsRules::globalShape(editor->state().dock.details); },
                                   [editor](const int& value) {
                                       editor->editDraftDetails([value](DockThemeDetails& details) {
                                           DockIconsRules::setGlobalShape(details, value);
                                       });
                                   }},
                                  std::nullopt);
    m_shape->setObjectName(QStringLiteral("globalShape"));
    native->addControl(m_shape);
    native->addControl(PanelPieces::divider());
    m_effect = new DockIconEffectControls({[editor] { return DockIconsRules::effect(editor->state().dock.details); },
                                           [editor](const IconTheme& theme) {
                                               // The theme is captured by reference to spare a
                                               // copy, which relies on editDraftDetails running the
                                               // edit before it returns.
                                               editor->editDraftDetails([&theme](DockThemeDetails& details) {
                                                   DockIconsRules::setEffect(details, theme);
                                               });
                                           }});
    native->addControl(m_effect);
    shapeCard->addContent(native);
    m_refreshes.append([native] { native->refresh(); });
    cards->addWidget(shapeCard);

    DashboardCard* detailsCard = m_editor->dashboardCard(DockIconsRules::detailsCardTitle, {}, pane);
    detailsCard->setObjectName(QStringLiteral("labelsBadgesShadowsCard"));
    auto* detailsNative = new NativeFeatureControls(m_editor, DockIconsRules::detailsCardTitle, false, false);
    detailsNative->addControl(iconDetailControls());
    detailsCard->addContent(detailsNative);
    m_refreshes.append([detailsNative] { detailsNative->refresh(); });
    // The wrapper's stretch takes up surplus height, so the details card keeps its natural height
    // if the layout gives this column more room than it needs.
    auto* detailsColumn = new QWidget(pane);
    auto* stack = new QVBoxLayout(detailsColumn);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(detailsCard);
    stack->addStretch(1);
    cards->addWidget(detailsColumn);
    return pane;
}

// Builds the controls without a parent; makeAllIcons() hands the result to its
// NativeFeatureControls. It must run once per panel, because it also appends a callback to
// m_refreshes that holds these very widgets.
QWidget* DockIconsPanelView::iconDetailControls()
{
    using DraftBindings::detail;
    Varnokit& editor = *m_editor;
    auto* controls = new QWidget;
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The draft stores the opposite of what the switch says, so both directions negate: hideLabels
    // true shows the switch off, and turning it on stores hideLabels false. Changing one negation
    // without the other would make the switch jump back.
    ReadableToggle* labels = editor.readableToggle(
        QStringLiteral("Show hover labels"),
        {[&editor] { return !editor.state().dock.details.hideLabels; },
         [&editor](const bool& on) {
             editor.editDraftDetails([on](DockThemeDetails& details) { details.hideLabels = !on; });
         }});
    labels->setObjectName(QStringLiteral("showHoverLabels"));
    column->addWidget(labels);

    auto* badgeRow = new QWidget;
    auto* badgeLine = new QHBoxLayout(badgeRow);
    badgeLine->setContentsMargins(0, 0, 0, 0);
    auto* badge =
        new BoundCheckBox(QStringLiteral("Custom badge color"), detail(editor, &DockThemeDetails::customBadge));
    badge->setObjectName(QStringLiteral("customBadgeColor"));
    DashboardColor* badgeColor =
        editor.dashboardColor(QStringLiteral("Badge color"), detail(editor, &DockThemeDetails::badgeColor));
    badgeColor->setObjectName(QStringLiteral("badgeColor"));
    badgeLine->addWidget(badge, 0, Qt::AlignVCenter);
    badgeLine->addSpacing(4);
    badgeLine->addStretch(1);
    badgeLine->addWidget(badgeColor, 0, Qt::AlignVCenter);
    column->addWidget(badgeRow);

    auto* shadows =
        new BoundCheckBox(QStringLiteral("Custom icon shadows"), detail(editor, &DockThemeDetails::iconShadow));
    shadows->setObjectName(QStringLiteral("customIconShadows"));
    column->addWidget(shadows);
    DashboardSlider* opacity =
        editor.dashboardSlider(QStringLiteral("Shadow opacity"), detail(editor, &DockThemeDetails::shadowOpacity), 0,
                               100, 1, QStringLiteral("%"));
    opacity->setObjectName(QStringLiteral("shadowOpacity"));
    column->addWidget(opacity);
    DashboardSlider* blur =
        editor.dashboardSlider(QStringLiteral("Shadow blur"), detail(editor, &DockThemeDetails::shadowRadius), 0, 12,
                               0.5, QStringLiteral(" pt"));
    blur->setObjectName(QStringLiteral("shadowBlur"));
    column->addWidget(blur);

    // The callback keeps raw pointers, so these controls must not be deleted while the panel can
    // still refresh. The color follows the badge checkbox and both sliders follow the shadow
    // checkbox, but only in being enabled: no value is written or cleared here.
    m_refreshes.append([&editor, badge, badgeColor, shadows, opacity, blur] {
        const DockThemeDetails& details = editor.state().dock.details;
        badge->refresh();
        shadows->refresh();
        badgeColor->setEnabled(details.customBadge);
        opacity->setEnabled(details.iconShadow);
        blur->setEnabled(details.iconShadow);
    });
    return controls;
}

// Brings all parts in line with the editor's state and can be called at any time after
// construction. It reads the state and writes to widgets and the sample's cache, not back to the
// state.
void DockIconsPanelView::refresh()
{
    const VarnokitState& state = m_editor->state();
    const bool perApp = state.dockIcons.dockIconsPane == DockIconsPane::individual;
    const std::optional<QString> locked = m_editor->lockedFeatures();
    m_scope->refresh();
    // The theme button belongs to the All Icons scope, so it is hidden per app; within its scope a
    // lock disables it but leaves it in view.
    m_iconTheme->setVisible(!perApp);
    m_iconTheme->setEnabled(!locked);
    m_security->refresh();
    m_locked->setVisible(locked.has_value());
    if (locked)
        m_locked->setReason(*locked);
    m_all->setVisible(!perApp);
    m_individual->setVisible(perApp);
    m_shape->refresh();
    m_effect->refresh();
    for (const std::function<void()>& refreshOne : m_refreshes)
        refreshOne();

    // This is a reference into m_sampleMerge, so nothing between here and the end of the change
    // below may reset or rebuild that cache.
    const DockStyle& style = sampleStyle(m_editor->appliedDockPreviewStyle(), state.dock.details, locked.has_value());
    // The selected id may outlast the Per App scope in the state, so the highlight is dropped
    // explicitly in All Icons. Per app it is also empty when the id no longer matches a choice.
    const std::optional<DockIconItem> focused =
        perApp ? DockIconsRules::selected(state.dockIcons, state.dock.details) : std::nullopt;
    m_sample->change([&](DockPreview& preview) {
        preview.setStyle(style);
        preview.setLayout(state.dock.applied.appliedDockLayout);
        preview.setIndicators(state.dock.applied.appliedDockIndicators);
        preview.setInventory({});
        preview.setFocusedItem(focused);
    });
}

// Compares all three inputs with those of the stored merge. A new global radius changes the draft
// and forces a merge, while switching the scope changes none of the three and gets the stored
// style back. The returned reference holds until the next rebuild or until showEvent() drops the
// cache.
const DockStyle& DockIconsPanelView::sampleStyle(const DockStyle& applied, const DockThemeDetails& draft, bool blocked)
{
    if (!m_sampleMerge || m_sampleMerge->applied != applied || m_sampleMerge->draft != draft ||
        m_sampleMerge->blocked != blocked)
        m_sampleMerge = SampleMerge{applied, draft, blocked, DockIconsRules::sampleStyle(applied, draft, blocked)};
    return m_sampleMerge->style;
}

void DockIconsPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An installed app's icon can change while the applied style and the draft stay equal, which
    // the comparison in sampleStyle() cannot notice. Dropping the cache makes the next refresh()
    // merge again.
    m_sampleMerge.reset();
    m_itemsRead.start();
}

// The items are read first so that the selection is reconciled against the new list and not the
// one from before an app joined or left.
void DockIconsPanelView::readItems()
{
    m_editor->refreshDockIconItems();
    DockIconsActions::reconcileIndividualIconSelection(*m_editor);
}
