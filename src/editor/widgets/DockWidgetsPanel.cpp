#include "DockWidgetsPanel.h"

#include "AdaptiveGridLayout.h"
#include "DockWidgetCell.h"
#include "SampleDockWidgets.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SecondaryText.h"
#include "extras/DockWidgets.h"
#include "extras/ExtrasPanelRules.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

DockWidgetsPanel::Sources DockWidgetsPanel::Sources::standard()
{
    return {[] { return QDateTime::currentDateTime(); },
            [] {
                return BatteryStatus::current();
            }};
}

DockWidgetsPanel::DockWidgetsPanel(DockWidgets* widgets, const DockStyle& dockStyle, const DockLayout& dockLayout,
                                   bool dockIndicators, QWidget* parent, Sources sources)
    : QWidget(parent), m_widgets(widgets), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("dockWidgetsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 18);
    column->setSpacing(16);
    column->addWidget(new DockVantrelPageTitle(QStringLiteral("Dock Widgets"), this));
    column->addWidget(makeContent(dockStyle, dockLayout, dockIndicators));
    column->addStretch(1);

    m_minute.setSingleShot(true);
    connect(&m_minute, &QTimer::timeout, this, [this] {
        refreshMoment();
        scheduleMinute();
    });
    refresh();
}

QWidget* DockWidgetsPanel::makeContent(const DockStyle& dockStyle, const DockLayout& dockLayout, bool dockIndicators)
{
    auto* page = new QWidget(this);
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);

    m_sampleDock = new DockPreviewWidget(dockStyle, dockLayout, dockIndicators, page);
    m_sampleDock->setObjectName(QStringLiteral("widgetSampleDock"));
    content->addWidget(m_sampleDock);

    auto* grid = new AdaptiveGridLayout(235, 12);
    for (DockWidget widget : DockWidget::allCases()) {
        auto* cell = new DockWidgetCell(widget, page);
        connect(cell, &DockWidgetCell::switched, this, [this, widget](bool enabled) {
            if (m_widgets)
                m_widgets->set(widget, enabled);
            refresh();
        });
        m_cells.append(cell);
        grid->addWidget(cell);
    }
    content->addLayout(grid);

    content->addWidget(SecondaryText::label(
        QStringLiteral("Drag widgets to move them. Use Keep in Dock to pin one, or turn it off here to remove it."),
        QStringLiteral("widgetsFootnote"), 0.85, true, page));
    m_loginToggle = new ReadableToggle(QStringLiteral("Start enabled widgets at login"),
                                       {[this] { return m_widgets && m_widgets->startsAtLogin(); },
                                        [this](const bool& on) {
                                            if (m_widgets)
                                                m_widgets->setStartsAtLogin(on);
                                            refresh();
                                        }},
                                       page);
    m_loginToggle->setObjectName(QStringLiteral("widgetsAtLoginToggle"));
    content->addWidget(m_loginToggle);

    m_openLoginItems = new QPushButton(QStringLiteral("Open Login Items\u2026"), page);
    m_openLoginItems->setObjectName(QStringLiteral("openLoginItems"));
    connect(m_openLoginItems, &QPushButton::clicked, this, [this] {
        if (m_widgets)
            m_widgets->openLoginSettings();
    });
    content->addWidget(m_openLoginItems, 0, Qt::AlignLeft);

    m_notice = SecondaryText::label(QString(), QStringLiteral("widgetsNotice"), 0.85, true, page);
    content->addWidget(m_notice);

    if (m_widgets) {
        connect(m_widgets, &DockWidgets::selectedChanged, this, &DockWidgetsPanel::refresh);
        connect(m_widgets, &DockWidgets::startsAtLoginChanged, this, &DockWidgetsPanel::refresh);
        connect(m_widgets, &DockWidgets::noticeChanged, this, &DockWidgetsPanel::refresh);
        connect(m_widgets, &DockWidgets::needsLoginApprovalChanged, this, &DockWidgetsPanel::refresh);
    }
    refreshMoment();
    return page;
}

void DockWidgetsPanel::setSampleDock(const DockStyle& style, const DockLayout& layout, bool indicators)
{
    m_sampleDock->change([&](DockPreview& preview) {
        preview.setStyle(style);
        preview.setLayout(layout);
        preview.setIndicators(indicators);
    });
    fitSampleDock();
}

void DockWidgetsPanel::fitSampleDock()
{
    // A bottom Dock keeps its whole shelf in view: a narrow window scrolls the page rather than cut off tiles.
    const DockPreview& preview = m_sampleDock->preview();
    m_sampleDock->setMinimumWidth(preview.layout().edge == DockEdge::bottom
                                      ? int(std::ceil(preview.shelfLength() + 2 * preview.outerPadding()))
                                      : 0);
}

void DockWidgetsPanel::refresh()
{
    const QSet<DockWidget> selected = m_widgets ? m_widgets->selected() : QSet<DockWidget>();
    for (DockWidgetCell* cell : m_cells)
        cell->setSelected(selected.contains(cell->widget()));
    showMoment();
    m_loginToggle->refresh();
    m_loginToggle->setEnabled(ExtrasPanelRules::loginToggleEnabled(selected.size()));
    m_loginToggle->setToolTip(ExtrasPanelRules::loginToggleHelp(selected.size()));
    m_openLoginItems->setVisible(m_widgets && m_widgets->needsLoginApproval());
    const std::optional<QString> notice = m_widgets ? m_widgets->notice() : std::nullopt;
    m_notice->setText(notice.value_or(QString()));
    m_notice->setVisible(notice.has_value());
}

void DockWidgetsPanel::refreshMoment()
{
    m_moment = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    m_battery = m_sources.battery ? m_sources.battery() : std::nullopt;
    showMoment();
}

void DockWidgetsPanel::showMoment()
{
    if (!m_sampleDock)
        return;
    for (DockWidgetCell* cell : m_cells)
        cell->setMoment(m_moment, m_battery);
    const QList<DockWidget> selected = m_widgets ? m_widgets->selectedInOrder() : QList<DockWidget>();
    m_sampleDock->change([&](DockPreview& preview) {
        preview.setSampleWidgets(SampleDockWidgets::tiles(selected, m_moment, m_battery));
    });
    fitSampleDock();
}

void DockWidgetsPanel::scheduleMinute()
{
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const qint64 intoMinute = now.time().second() * 1000 + now.time().msec();
    m_minute.start(int(60000 - intoMinute));
}

void DockWidgetsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshMoment();
    scheduleMinute();
}

void DockWidgetsPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_minute.stop();
}
