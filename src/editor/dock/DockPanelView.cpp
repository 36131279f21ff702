/*
 * Builds the whole widget tree once and from then on only changes what it shows. The controls
 * write to the editor's state; refresh, connected to stateChanged, reads that state and pushes it
 * into the title, pickers, cards, panes and sample. Both panes exist all the time and are switched
 * by visibility, and the appearance pane's show and hide events drive the deferred read of the
 * Dock's items.
 */
#include "DockPanelView.h"

#include "DockViews.h"
#include "editor/dock/DockPanelRules.h"
#include "editor/frame/LockedAppearanceCard.h"
#include "editor/frame/SecurityStatus.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/SegmentedPicker.h"
#include "preview/DashboardColumnsLayout.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Order matters at the end: refresh uses the widgets that the make functions store, so it runs
// after all four of them. The event filter is installed before it, so a show event caused by
// refresh is seen too.
DockPanelView::DockPanelView(Varnokit* editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("dockPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeHeader());
    column->addWidget(makeLockedCard());
    m_appearance = makeAppearancePane();
    m_settings = makeSettingsPane();
    column->addWidget(m_appearance);
    column->addWidget(m_settings);
    column->addStretch(1);

    // A zero-interval single shot runs on a later turn of the event loop, so the read doesn't
    // happen inside the show event, and repeated shows before that turn lead to one read.
    m_itemsRead.setSingleShot(true);
    m_itemsRead.setInterval(0);
    connect(&m_itemsRead, &QTimer::timeout, editor, &Varnokit::refreshDockIconItems);
    m_appearance->installEventFilter(this);

    connect(editor, &Varnokit::stateChanged, this, &DockPanelView::refresh);
    connect(editor, &Varnokit::busyChanged, this, [this](bool busy) { setEnabled(!busy); });
    // The signal reports later changes, so a panel made while an action is already running takes
    // its first value here.
    setEnabled(!editor->busy());
    refresh();
}

QWidget* DockPanelView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new DockVantrelPageTitle(DockPanelRules::title(std::nullopt), header);
    m_title->setObjectName(QStringLiteral("dockPageTitle"));
    QStringList panes;
    // Labels go in by allCases order while the picker's index is cast straight to DockPane, so
    // both orders must match: index 0 is appearance, 1 is settings.
    for (DockPane pane : DockPanes::allCases())
        panes.append(DockPanes::rawValue(pane));
    m_panePicker = new SegmentedPicker(
        DockPanelRules::paneTitle, panes,
        {[this] { return static_cast<int>(m_editor->state().dock.dockPane); },
         [this](const int& index) {
             m_editor->changeState([index](VarnokitState& state) { state.dock.dockPane = DockPane(index); });
         }},
        true, header);
    m_panePicker->setObjectName(QStringLiteral("dockPanePicker"));
    m_security = new SecurityStatus(m_editor, header);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addWidget(m_panePicker, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_security, 0, Qt::AlignVCenter);
    return header;
}

QWidget* DockPanelView::makeLockedCard()
{
    auto* explore = new QPushButton(DockPanelRules::explorePreview);
    explore->setObjectName(QStringLiteral("explorePreview"));
    connect(explore, &QPushButton::clicked, this, [this] {
        m_editor->changeState([](VarnokitState& state) { state.dock.samplePreset = DockPreset::apple; });
    });
    auto* customize = new QPushButton(DockPanelRules::customizeStandard);
    customize->setObjectName(QStringLiteral("customizeStandardSettings"));
    connect(customize, &QPushButton::clicked, this,
            [this] { m_editor->changeState([](VarnokitState& state) { state.dock.dockPane = DockPane::settings; }); });
    // With nothing locked the reason starts empty; refresh hides the card then and fills in the
    // text once there is a reason.
    m_locked = new LockedAppearanceCard(m_editor, DockPanelRules::lockedCardTitle,
                                        m_editor->lockedFeatures().value_or(QString()), {explore, customize}, this);
    return m_locked;
}

QWidget* DockPanelView::makeAppearancePane()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("dockAppearancePane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The getter and setter depend on the label order: index 0 is the customized look and 1 the
    // applied one.
    m_comparison = new SegmentedPicker(
        DockPanelRules::comparisonTitle, {DockPanelRules::customized, DockPanelRules::appliedLabel},
        {[this] { return m_editor->state().dock.showAppliedComparison ? 1 : 0; },
         [this](const int& index) {
             m_editor->changeState([index](VarnokitState& state) { state.dock.showAppliedComparison = index == 1; });
         }},
        false, pane);
    m_comparison->setObjectName(QStringLiteral("dockComparison"));
    column->addWidget(m_comparison, 0, Qt::AlignLeft);

    // These arguments are placeholders: the constructor's closing refresh replaces style, layout
    // and indicators from the editor's state.
    m_sample = new DockPreviewWidget(DockStyle(), DockLayout::defaults(), true, pane);
    m_sample->setObjectName(QStringLiteral("dockSample"));
    column->addWidget(m_sample);

    auto* caption = new QLabel(DockPanelRules::caption, pane);
    caption->setObjectName(QStringLiteral("dockSampleCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    caption->setForegroundRole(QPalette::PlaceholderText);
    // Works on a copy of the label's font and scales its point size, so a 13-point font becomes
    // 11.05 points.
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    column->addWidget(caption);

    auto* presets = new QVBoxLayout;
    presets->setSpacing(8);
    presets->addWidget(DockViews::dockPresetGallery(*m_editor, pane));
    column->addLayout(presets);

    auto* cards = new DashboardColumnsLayout(12, 236);
    cards->addWidget(DockViews::dockBackgroundCard(*m_editor, pane));
    auto* details = new QWidget(pane);
    auto* detailsColumn = new QVBoxLayout(details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->setSpacing(10);
    detailsColumn->addWidget(DockViews::dockDetailsCards(*m_editor, details));
    detailsColumn->addStretch(1);
    cards->addWidget(details);
    column->addLayout(cards);
    return pane;
}

QWidget* DockPanelView::makeSettingsPane()
{
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("dockSettingsPane"));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(DockViews::dockSettingsPanel(*m_editor, pane));
    return pane;
}

void DockPanelView::refresh()
{
    const VarnokitState& state = m_editor->state();
    const DockPane pane = state.dock.dockPane;
    const std::optional<DockProfile> active = m_editor->activeProfile();
    m_title->setText(DockPanelRules::title(active ? std::optional<QString>(active->name) : std::nullopt));
    m_title->setAccessibleName(m_title->text());
    m_panePicker->refresh();
    m_comparison->refresh();

    const std::optional<QString> locked = m_editor->lockedFeatures();
    m_security->setVisible(DockPanelRules::showsSecurityStatus(pane));
    m_locked->setVisible(DockPanelRules::showsLockedCard(pane, locked));
    if (locked)
        m_locked->setReason(*locked);
    // Exactly one pane is left visible. Changing the appearance pane's visibility can also reach
    // eventFilter, which starts or cancels the item read.
    m_appearance->setVisible(pane == DockPane::appearance);
    m_settings->setVisible(pane == DockPane::settings);

    const DockPanelRules::Sample sample =
        DockPanelRules::sample(state.dock, m_editor->currentStyle(), m_editor->appliedDockPreviewStyle(),
                               locked.has_value(), state.dockIcons.dockIconItems);
    // The callback holds sample by reference, so change must run it before refresh returns. All
    // four values go in through a single change.
    m_sample->change([&sample](DockPreview& preview) {
        preview.setStyle(sample.style);
        preview.setLayout(sample.layout);
        preview.setIndicators(sample.indicators);
        preview.setInventory(sample.inventory);
    });
    m_sample->setAccessibleName(sample.accessibleName);
}

bool DockPanelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_appearance) {
        // Hiding before the timer fires cancels the read, so switching quickly away from the pane
        // causes none until it is shown again.
        if (event->type() == QEvent::Show)
            m_itemsRead.start();
        else if (event->type() == QEvent::Hide)
            m_itemsRead.stop();
    }
    // The event is only observed: the base result is passed on, so the pane still handles it.
    return QWidget::eventFilter(watched, event);
}
