/*
 * Builds the Dock settings pane from three cards (layout and behavior, startup, and spacer items),
 * along with the control groups that the first card embeds. Controls write straight into the
 * editor's draft and emit stateChanged, or go through a draft binding. To bring the widgets up to
 * date, each builder collects small refresh functions in a shared list and runs them all once
 * before it returns its widget. Value sliders stand apart, as each connects itself to
 * stateChanged. Signals are blocked while a slider is moved by a refresh, so that showing a value
 * is not mistaken for an edit.
 */
#include "DockViews.h"
#include "editor/dock/DockSettingsPanelRules.h"
#include "editor/frame/ActionControls.h"
#include "editor/frame/EditorCard.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/DisclosureGroup.h"
#include "editor/kit/NumberRule.h"
#include "editor/kit/NumericValue.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SegmentedPicker.h"
#include "editor/kit/ValueSlider.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <vector>

using namespace PanelPieces;

namespace {

QLabel* footnote(const QString& text, const QString& name)
{
    return note(text, name, 0.85);
}

// Rows that pass the same width line up their controls in a column. It is a minimum, so a longer
// title widens its own row instead of being cut off. Plain text keeps a title from being read as
// markup.
QLabel* fixedTitle(const QString& title, int width)
{
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(width);
    return label;
}

// The layout is installed on the owner, which must not have one yet. Margins start at zero so that
// nested groups do not add up their insets; a caller that needs one sets it afterwards.
QVBoxLayout* column(QWidget* owner, int spacing)
{
    auto* lines = new QVBoxLayout(owner);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(spacing);
    return lines;
}

} // namespace

QWidget* DockViews::dockSettingsPanel(Varnokit& editor, QWidget* parent)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("dockSettingsPanel"));
    QVBoxLayout* cards = column(pane, 12);
    // The list is shared by the builders below, which add to it as widgets are made. An entry may
    // use only widgets that live as long as the pane.
    const Refreshes refreshes = refreshesOf(&editor, pane);
    // The lambdas below capture this reference, so the editor's state must stay at the same
    // address while the pane exists. Replacing its contents is fine, as the next read sees the new
    // values.
    DockPageState& dock = editor.state().dock;

    auto* layoutCard = new EditorCard(QStringLiteral("Layout & Behavior"));
    layoutCard->setObjectName(QStringLiteral("layoutAndBehaviorCard"));
    layoutCard->addContent(layoutControls(editor));
    auto* options = new QWidget;
    QVBoxLayout* optionLines = column(options, 8);
    optionLines->setContentsMargins(0, 6, 0, 0);
    optionLines->addWidget(toggle(DockSettingsPanelRules::includeLayoutTitle, QStringLiteral("includeLayout"),
                                  {[&dock] { return dock.includeLayout; },
                                   [&editor, &dock](const bool& on) {
                                       dock.includeLayout = on;
                                       Q_EMIT editor.stateChanged();
                                   }},
                                  refreshes));
    // Unlike the layout switch, this one has no plain field of its own here. Both reading and
    // writing go through the rules, which derive the answer from the dock state.
    optionLines->addWidget(toggle(DockSettingsPanelRules::includeBehaviorTitle, QStringLiteral("includeBehavior"),
                                  {[&dock] { return DockSettingsPanelRules::includesBehavior(dock); },
                                   [&editor, &dock](const bool& on) {
                                       DockSettingsPanelRules::setIncludesBehavior(dock, on);
                                       Q_EMIT editor.stateChanged();
                                   }},
                                  refreshes));
    optionLines->addWidget(footnote(QStringLiteral("Editing the layout includes it automatically. Saving or exporting "
                                                   "a profile includes the selected options."),
                                    QStringLiteral("includeNote")));
    auto* optionsGroup = new DisclosureGroup(QStringLiteral("Apply and profile options"), options);
    optionsGroup->setObjectName(QStringLiteral("applyOptions"));
    layoutCard->addContent(optionsGroup);
    QWidget* behavior = behaviorControls(editor);
    refreshes->push_back([&dock, behavior] {
        // Calling setVisible(true) on a widget without a parent would open it as a separate
        // window. The rows are created without one and get it when they are put into the card, so
        // the check skips any refresh that comes before that.
        if (behavior->parentWidget())
            behavior->setVisible(DockSettingsPanelRules::showsBehaviorRows(dock));
    });
    layoutCard->addContent(behavior);
    cards->addWidget(layoutCard);

    auto* startupCard = new EditorCard(QStringLiteral("Startup"));
    startupCard->setObjectName(QStringLiteral("startupCard"));
    ReadableToggle* reapply = reapplyAtLogin(&editor, pane, refreshes);
    startupCard->addContent(reapply);
    QLabel* detail = footnote(QString(), QStringLiteral("startupDetail"));
    // The label is created empty and gets its text here, so it has something to show only after
    // the first run of the list.
    refreshes->push_back([&editor, detail] { detail->setText(editor.state().startup.detail); });
    startupCard->addContent(detail);
    startupCard->addContent(editor.startupRecovery());
    QLabel* preserved =
        footnote(QStringLiteral("macOS saves standard Dock preferences. After you log in, the helper restores your "
                                "last applied tint and any native Dock theme supported on your Mac. Finder "
                                "file-selection corners need to be applied again after Finder restarts."),
                 QStringLiteral("preservedText"));
    auto* preservedGroup = new DisclosureGroup(QStringLiteral("How settings are preserved"), preserved);
    preservedGroup->setObjectName(QStringLiteral("howPreserved"));
    startupCard->addContent(preservedGroup);
    // In a button's text a single ampersand marks a shortcut letter, so it is doubled to show one.
    // The accessible name is not parsed that way and keeps the single one.
    auto* loginItems = new QPushButton(QStringLiteral("Open Login Items && Extensions"));
    loginItems->setAccessibleName(QStringLiteral("Open Login Items & Extensions"));
    loginItems->setObjectName(QStringLiteral("openLoginItems"));
    QObject::connect(loginItems, &QPushButton::clicked, &editor, [] { DockStartup::openLoginItems(); });
    // The button is offered only while the startup state says approval is needed, and disappears
    // on the refresh after that changes.
    refreshes->push_back([&editor, loginItems] { loginItems->setVisible(editor.state().startup.needsApproval); });
    startupCard->addContent(loginItems);
    cards->addWidget(startupCard);

    auto* itemsCard = new EditorCard(QStringLiteral("Dock Items"));
    itemsCard->setObjectName(QStringLiteral("dockItemsCard"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("Add Spacer"));
    add->setObjectName(QStringLiteral("addSpacer"));
    add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button has to be the menu's parent, because setMenu does not take ownership.
    auto* menu = new QMenu(add);
    for (DockSpacer spacer : DockSpacers::allCases()) {
        QAction* item = menu->addAction(DockSpacers::title(spacer));
        item->setObjectName(QStringLiteral("addSpacer-") + DockSpacers::rawValue(spacer));
        // The spacer is captured by value, since the loop variable changes with each pass.
        // Choosing an entry only queues it in the draft, and choosing the same one twice queues
        // two.
        QObject::connect(item, &QAction::triggered, &editor, [&editor, spacer] {
            editor.state().dock.pendingSpacers.append(spacer);
            Q_EMIT editor.stateChanged();
        });
    }
    add->setMenu(menu);
    row->addWidget(add, 0, Qt::AlignVCenter);
    row->addWidget(toggle(QStringLiteral("Remove existing spacers on Apply"), QStringLiteral("removeSpacers"),
                          {[&dock] { return dock.removeSpacers; },
                           [&editor, &dock](const bool& on) {
                               dock.removeSpacers = on;
                               Q_EMIT editor.stateChanged();
                           }},
                          refreshes),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear queued additions"));
    clear->setObjectName(QStringLiteral("clearSpacers"));
    QFont small = clear->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    clear->setFont(small);
    // Empties the queue of additions only. The choice to remove existing spacers is a separate
    // setting and stays as it was.
    QObject::connect(clear, &QPushButton::clicked, &editor, [&editor] {
        editor.state().dock.pendingSpacers.clear();
        Q_EMIT editor.stateChanged();
    });
    row->addWidget(clear, 0, Qt::AlignVCenter);
    itemsCard->addContent(row);
    QLabel* queued = footnote(QString(), QStringLiteral("queuedSpacers"));
    itemsCard->addContent(queued);
    // One optional note decides everything: when there is one, the button and the text both show,
    // and when there is none, both hide and the text is emptied. Deriving both from the same count
    // keeps them from disagreeing.
    refreshes->push_back([&dock, clear, queued] {
        const std::optional<QString> note = DockSettingsPanelRules::queuedNote(dock.pendingSpacers.size());
        clear->setVisible(note.has_value());
        queued->setText(note.value_or(QString()));
        queued->setVisible(note.has_value());
    });
    cards->addWidget(itemsCard);
    // Takes up the spare height, so the cards stay together at the top of a tall pane.
    cards->addStretch(1);

    // Must come after the last entry has been added, because the widgets start without their draft
    // values. Entries added later would wait for the next refresh.
    runAll(refreshes);
    return pane;
}

QWidget* DockViews::layoutControls(Varnokit& editor, QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("layoutControls"));
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVBoxLayout* lines = column(view, 10);
    const Refreshes refreshes = refreshesOf(&editor, view);

    QStringList edges;
    // The labels are built in the order of allCases, and the binding below is given the same list.
    // The picker's positions match edges only while both use that order.
    for (DockEdge edge : DockEdges::allCases())
        edges.append(DockEdges::label(edge));
    // The layout fields here are edited through draftLayout rather than written directly as in the
    // pane above, so that each edit passes through the editor.
    EditorBinding<DockEdge> edge = editor.draftLayout(&DockLayout::edge);
    auto* position = new SegmentedPicker(QStringLiteral("Position"), edges,
                                         SegmentedPicker::choiceBinding(DockEdges::allCases(), edge), true);
    position->setObjectName(QStringLiteral("position"));
    refreshes->push_back([position] { position->refresh(); });
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(fixedTitle(QStringLiteral("Position"), 96));
    positionRow->addWidget(position, 1);
    lines->addLayout(positionRow);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(fixedTitle(QStringLiteral("Icon size"), 96));
    auto* size = new QSlider(Qt::Horizontal);
    size->setObjectName(QStringLiteral("iconSize"));
    size->setAccessibleName(QStringLiteral("Icon size"));
    // This has to happen before valueChanged is connected. A new slider stands at 0, so setting
    // the range moves it to 16 and emits the signal, which would write 16 into the draft as if the
    // user had chosen it.
    size->setRange(16, 128);
    size->setSingleStep(1);
    auto* sizeText = new QLabel;
    sizeText->setObjectName(QStringLiteral("iconSizeText"));
    sizeText->setMinimumWidth(48);
    sizeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeText->setFont(NumericValue::monospacedDigits(sizeText->font()));
    EditorBinding<int> sizeBinding = editor.draftLayout(&DockLayout::size);
    QObject::connect(size, &QSlider::valueChanged, &editor, [sizeBinding](int value) {
        // The rule may turn a position down, in which case nothing is written and the draft keeps
        // its last size.
        if (const std::optional<int> points = DockSettingsPanelRules::iconSize(value))
            sizeBinding.write(*points);
    });
    refreshes->push_back([&editor, size, sizeText] {
        // Without the blocker, setValue would emit valueChanged and send the shown size back as an
        // edit. A stored size of 200, for instance, would be clamped to 128 by the slider and
        // could then replace the 200. The text is taken from the draft, not from the slider, so it
        // shows what is stored.
        const QSignalBlocker blocker(size);
        size->setValue(editor.state().dock.layout.size);
        sizeText->setText(DockSettingsPanelRules::iconSizeText(editor.state().dock.layout.size));
    });
    sizeRow->addWidget(size, 1);
    sizeRow->addWidget(sizeText);
    lines->addLayout(sizeRow);

    lines->addWidget(toggle(QStringLiteral("Automatically hide"), QStringLiteral("autoHide"),
                            editor.draftLayout(&DockLayout::autoHide), refreshes));
    lines->addWidget(toggle(QStringLiteral("Magnify on hover"), QStringLiteral("magnify"),
                            editor.draftLayout(&DockLayout::magnify), refreshes));
    runAll(refreshes);
    return view;
}

QWidget* DockViews::behaviorControls(Varnokit& editor, QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("behaviorControls"));
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVBoxLayout* lines = column(view, 10);
    const Refreshes refreshes = refreshesOf(&editor, view);
    // Captured by reference in the lambdas below, under the same condition as the dock state in
    // the pane: the object must stay in place as long as these controls exist.
    DockBehavior& behavior = editor.state().dock.behavior;

    for (const DockSettingsPanelRules::ValueRow& row : DockSettingsPanelRules::valueRows()) {
        // Each row names its setting by a pointer to a member of the behavior, so one pair of
        // lambdas serves all the rows. The pointer is copied into the lambdas because they outlive
        // the loop's row. These sliders are not added to the refresh list, as valueSlider connects
        // them itself.
        QWidget* slider = valueSlider(editor, row.title,
                                      {[&behavior, field = row.field] { return behavior.*field; },
                                       [&editor, &behavior, field = row.field](const double& value) {
                                           behavior.*field = value;
                                           Q_EMIT editor.stateChanged();
                                       }},
                                      row.lower, row.upper, row.step, row.suffix);
        lines->addWidget(slider);
    }
    for (const DockSettingsPanelRules::ToggleRow& row : DockSettingsPanelRules::toggleRows()) {
        // The title serves as both the visible label and the object name, so rewording a row also
        // changes the name by which the widget is found.
        lines->addWidget(toggle(row.title, row.title,
                                {[&behavior, field = row.field] { return behavior.*field; },
                                 [&editor, &behavior, field = row.field](const bool& on) {
                                     behavior.*field = on;
                                     Q_EMIT editor.stateChanged();
                                 }},
                                refreshes));
    }
    using Effect = DockBehavior::MinimizeEffect;
    // Titles and binding both follow this list, so an effect added here gets its segment and its
    // choice together.
    const QList<Effect> effects{Effect::genie, Effect::scale};
    QStringList titles;
    for (Effect effect : effects) {
        QString raw = DockBehavior::rawValue(effect);
        // Only the first letter is raised and the rest is kept, so a raw value of "genie" is shown
        // as "Genie".
        titles.append(raw.left(1).toUpper() + raw.mid(1));
    }
    const EditorBinding<Effect> minimizeEffect{[&behavior] { return behavior.minimizeEffect; },
                                               [&editor, &behavior](const Effect& chosen) {
                                                   behavior.minimizeEffect = chosen;
                                                   Q_EMIT editor.stateChanged();
                                               }};
    auto* effect = new SegmentedPicker(QStringLiteral("Minimize animation"), titles,
                                       SegmentedPicker::choiceBinding(effects, minimizeEffect), true);
    effect->setObjectName(QStringLiteral("minimizeEffect"));
    refreshes->push_back([effect] { effect->refresh(); });
    auto* effectRow = new QHBoxLayout;
    effectRow->addWidget(fixedTitle(QStringLiteral("Minimize animation"), 168));
    effectRow->addWidget(effect, 1);
    lines->addLayout(effectRow);
    runAll(refreshes);
    return view;
}

// Builds one row of title, slider and value text around a binding. The slider works in whole
// positions, so valueAt and positionOf translate between these and the real numbers, while the
// rule built from the bounds and step decides what may be stored.
QWidget* DockViews::valueSlider(Varnokit& editor, const QString& title, EditorBinding<double> value, double lower,
                                double upper, double step, const QString& suffix, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(fixedTitle(title, 168));
    const NumberRule rule(lower, upper, step);
    auto* slider = new ValueSlider(rule, suffix);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setAccessibleName(title);
    slider->setShown(value);
    auto* shown = new QLabel;
    shown->setObjectName(QStringLiteral("value"));
    shown->setMinimumWidth(54);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setForegroundRole(QPalette::PlaceholderText);
    shown->setFont(NumericValue::monospacedDigits(shown->font()));
    QObject::connect(slider, &QSlider::valueChanged, &editor, [value, rule, slider](int at) {
        // The new position is turned into a value and offered to the rule, and only an accepted
        // result is written. The binding, rule and slider pointer are captured by value because
        // this function has returned long before the user drags.
        if (const std::optional<double> stored = rule.commit(slider->valueAt(at)))
            value.write(*stored);
    });
    const auto refresh = [value, suffix, slider, shown] {
        // Moving the slider to the stored value may land on the nearest position it can show. With
        // signals on, that position would come back as an edit and could overwrite the exact
        // value. The label reads the binding, so it does not depend on where the slider lands.
        const QSignalBlocker blocker(slider);
        slider->setValue(slider->positionOf(value()));
        shown->setText(NumberRule::text(value(), shown->locale()) + suffix);
        // Comes after the new position is set, so that what is announced belongs to the current
        // value.
        slider->announce();
    };
    // The row is the context, so the connection goes away with the row that owns the captured
    // slider and label.
    QObject::connect(&editor, &Varnokit::stateChanged, row, refresh);
    line->addWidget(slider, 1);
    line->addWidget(shown);
    // Runs after the slider and label have joined the row's layout, and gives them their first
    // values without waiting for a change in the editor.
    refresh();
    return row;
}
