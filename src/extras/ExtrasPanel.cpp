/*
 * Builds the page of one section and keeps it current by pulling. Change signals, the page's own
 * switches and refresh() lead to refreshWindowPreviews() or refreshWidgets(), which read the
 * engine or the widget set again. Time takes its own path: refreshMoment() stores a clock and
 * battery reading, showMoment() draws the stored pair, and a one-shot timer repeats this at each
 * minute while the page is shown. Showing the page starts the timer or the permission watch, and
 * hiding it stops both. The widget pointers of the section that was not built stay null, and the
 * engine and the widget set may be null too.
 */
#include "ExtrasPanel.h"

#include "AdaptiveGridLayout.h"
#include "DockHoverPreviews.h"
#include "DockWidgetCell.h"
#include "DockWidgets.h"
#include "ExtrasGroupBox.h"
#include "ExtrasPanelRules.h"
#include "PermissionRow.h"
#include "SampleDockWidgets.h"
#include "WindowPreviewDemonstration.h"
#include "editor/kit/ReadableToggle.h"
#include "editor/kit/SecondaryText.h"
#include "preview/DockPreviewWidget.h"
#include "preview/DockVantrelPageTitle.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* footnote(const QString& text, const QString& name, QWidget* parent)
{
    return SecondaryText::label(text, name, 0.85, true, parent);
}

// A hairline in a faint tint of the text colour, visible in light and dark alike.
class Divider : public QWidget
{
public:
    explicit Divider(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.14f);
        QPainter(this).fillRect(rect(), line);
    }
};

} // namespace

QString ExtrasPanel::title(Section section)
{
    return section == Section::widgets ? QStringLiteral("Dock Widgets") : QStringLiteral("Window Previews");
}

// The default readings: the system clock and the machine's current battery state, each read anew
// on every call.
ExtrasPanel::Sources ExtrasPanel::Sources::standard()
{
    return {[] { return QDateTime::currentDateTime(); },
            [] {
                return BatteryStatus::current();
            }};
}

// The members are set before the page is built, because makeWidgetsPage() already reads m_sources
// through refreshMoment(). The closing refresh() needs the finished page, since it writes to the
// widgets made there. Neither the timer nor the permission watch runs yet; showEvent() starts
// them.
ExtrasPanel::ExtrasPanel(Section section, DockWidgets* widgets, EditorBinding<bool> showHoverPreviews,
                         DockHoverPreviews* hoverPreviews, const DockStyle& dockStyle, const DockLayout& dockLayout,
                         bool dockIndicators, QWidget* parent, Sources sources)
    : QWidget(parent), m_section(section), m_widgets(widgets), m_showHoverPreviews(std::move(showHoverPreviews)),
      m_hoverPreviews(hoverPreviews), m_sources(std::move(sources))
{
    setObjectName(section == Section::widgets ? QStringLiteral("dockWidgetsPage")
                                              : QStringLiteral("windowPreviewsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(16);
    column->addWidget(new DockVantrelPageTitle(title(section), this));
    column->addWidget(section == Section::widgets ? makeWidgetsPage(dockStyle, dockLayout, dockIndicators)
                                                  : makeWindowPreviewsPage());
    column->addStretch(1);

    // Each firing works out the next delay from the clock instead of repeating a fixed 60 seconds,
    // so small delays do not add up.
    m_minute.setSingleShot(true);
    connect(&m_minute, &QTimer::timeout, this, [this] {
        refreshMoment();
        scheduleMinute();
    });
    refresh();
}

// Ends a watch that is still running when the page is destroyed while shown: hideEvent() of this
// class can no longer be reached once this destructor is done. The engine must still exist at that
// point if a watch is running.
ExtrasPanel::~ExtrasPanel()
{
    stopPermissionWatch();
}

// Fills the page from top to bottom and connects it to the engine. The status line and the
// permission rows start without a state; the constructor's refresh() gives them one.
QWidget* ExtrasPanel::makeWindowPreviewsPage()
{
    auto* page = new QWidget(this);
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);

    m_demonstration = new WindowPreviewDemonstration(page);
    content->addWidget(m_demonstration);

    auto* hover = new ExtrasGroupBox(QStringLiteral("Dock Hover"), page);
    hover->setObjectName(QStringLiteral("dockHoverBox"));
    auto* hoverStack = new QVBoxLayout;
    hoverStack->setSpacing(10);
    // The toggle reads and writes through the binding, so it holds no second copy of the setting.
    // The status line depends on the setting too, and no signal connected here reports a change of
    // it, hence the refresh after the write.
    m_hoverToggle = new ReadableToggle(QStringLiteral("Show live previews when hovering over Dock icons"),
                                       {m_showHoverPreviews.get,
                                        [this](const bool& on) {
                                            m_showHoverPreviews.write(on);
                                            refreshWindowPreviews();
                                        }},
                                       hover->box());
    m_hoverToggle->setObjectName(QStringLiteral("hoverPreviewsToggle"));
    m_statusLine = footnote(QString(), QStringLiteral("hoverStatusLine"), hover->box());
    hoverStack->addWidget(m_hoverToggle);
    hoverStack->addWidget(m_statusLine);
    hover->setContent(hoverStack);
    content->addWidget(hover);

    auto* permissions = new ExtrasGroupBox(QStringLiteral("Permissions"), page);
    permissions->setObjectName(QStringLiteral("permissionsBox"));
    auto* permissionStack = new QVBoxLayout;
    permissionStack->setSpacing(10);
    m_accessibility = new PermissionRow(
        QStringLiteral("Accessibility"), QStringLiteral("Recognizes which Dock icon you\u2019re hovering over."),
        [this] {
            if (m_hoverPreviews)
                m_hoverPreviews->requestAccessibility();
        },
        permissions->box());
    m_screenRecording = new PermissionRow(
        QStringLiteral("Screen Recording"), QStringLiteral("Captures thumbnails of open windows."),
        [this] {
            if (m_hoverPreviews)
                m_hoverPreviews->requestScreenRecording();
        },
        permissions->box());
    permissionStack->addWidget(m_accessibility);
    permissionStack->addWidget(new Divider(permissions->box()));
    permissionStack->addWidget(m_screenRecording);
    permissions->setContent(permissionStack);
    content->addWidget(permissions);

    // The three signals share one slot that reads everything again, so it does not matter in which
    // order they arrive.
    if (m_hoverPreviews) {
        connect(m_hoverPreviews, &DockHoverPreviews::statusChanged, this, &ExtrasPanel::refreshWindowPreviews);
        connect(m_hoverPreviews, &DockHoverPreviews::hasAccessibilityChanged, this,
                &ExtrasPanel::refreshWindowPreviews);
        connect(m_hoverPreviews, &DockHoverPreviews::hasScreenRecordingChanged, this,
                &ExtrasPanel::refreshWindowPreviews);
    }
    // A change of the application's state starts the watch again at the pace of the new state.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // A hidden page has no watch to restart; showEvent() picks up the state that holds when
        // the page is shown again.
        if (isVisible() && m_section == Section::windowPreviews) {
            stopPermissionWatch();
            startPermissionWatch(state);
        }
    });
    return page;
}

// Fills the page from top to bottom, with one cell per known widget, and connects it to the widget
// set. The refreshMoment() at the end needs the sample Dock and the cells in place.
QWidget* ExtrasPanel::makeWidgetsPage(const DockStyle& dockStyle, const DockLayout& dockLayout, bool dockIndicators)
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
        // The cell is set from the widget set afterwards, not from the click. Without a widget set
        // the selection reads as empty, so the switch goes back to off.
        connect(cell, &DockWidgetCell::switched, this, [this, widget](bool enabled) {
            if (m_widgets)
                m_widgets->set(widget, enabled);
            refreshWidgets();
        });
        m_cells.append(cell);
        grid->addWidget(cell);
    }
    content->addLayout(grid);

    content->addWidget(footnote(
        QStringLiteral("Drag widgets to move them. Use Keep in Dock to pin one, or turn it off here to remove it."),
        QStringLiteral("widgetsFootnote"), page));
    // Reads as off without a widget set. As with the cells, the refresh after a write shows what
    // the set really holds.
    m_loginToggle = new ReadableToggle(QStringLiteral("Start enabled widgets at login"),
                                       {[this] { return m_widgets && m_widgets->startsAtLogin(); },
                                        [this](const bool& on) {
                                            if (m_widgets)
                                                m_widgets->setStartsAtLogin(on);
                                            refreshWidgets();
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

    m_notice = footnote(QString(), QStringLiteral("widgetsNotice"), page);
    content->addWidget(m_notice);

    if (m_widgets) {
        connect(m_widgets, &DockWidgets::selectedChanged, this, &ExtrasPanel::refreshWidgets);
        connect(m_widgets, &DockWidgets::startsAtLoginChanged, this, &ExtrasPanel::refreshWidgets);
        connect(m_widgets, &DockWidgets::noticeChanged, this, &ExtrasPanel::refreshWidgets);
        connect(m_widgets, &DockWidgets::needsLoginApprovalChanged, this, &ExtrasPanel::refreshWidgets);
    }
    refreshMoment();
    return page;
}

void ExtrasPanel::refresh()
{
    if (m_section == Section::widgets)
        refreshWidgets();
    else
        refreshWindowPreviews();
}

// Does nothing on the Window Previews page, which has no sample Dock. The three values are set in
// one change() call, and the minimum width is worked out afterwards because it depends on them.
void ExtrasPanel::setSampleDock(const DockStyle& style, const DockLayout& layout, bool indicators)
{
    if (!m_sampleDock)
        return;
    m_sampleDock->change([&](DockPreview& preview) {
        preview.setStyle(style);
        preview.setLayout(layout);
        preview.setIndicators(indicators);
    });
    fitSampleDock();
}

// Needs a sample Dock; both callers check for it first. The width is rounded up so that no
// fraction of a pixel is cut off: a shelf of 400.3 with a padding of 10 on each side gives 420.3,
// so 421. For a Dock on another edge, 0 lifts a minimum left over from the bottom edge.
void ExtrasPanel::fitSampleDock()
{
    // A bottom Dock keeps its whole shelf in view: a narrow window scrolls the page rather than cut off tiles.
    const DockPreview& preview = m_sampleDock->preview();
    m_sampleDock->setMinimumWidth(preview.layout().edge == DockEdge::bottom
                                      ? int(std::ceil(preview.shelfLength() + 2 * preview.outerPadding()))
                                      : 0);
}

// Without an engine both permissions count as missing. The ready status put in its place is then
// never shown, since hoverStatusLine() uses the status only when both permissions are granted.
void ExtrasPanel::refreshWindowPreviews()
{
    const bool accessibility = m_hoverPreviews && m_hoverPreviews->hasAccessibility();
    const bool screenRecording = m_hoverPreviews && m_hoverPreviews->hasScreenRecording();
    const DockHoverPreviews::Status status =
        m_hoverPreviews ? m_hoverPreviews->status() : DockHoverPreviews::Status::ready;
    m_hoverToggle->refresh();
    m_statusLine->setText(
        ExtrasPanelRules::hoverStatusLine(m_showHoverPreviews(), accessibility, screenRecording, status));
    m_accessibility->setGranted(accessibility);
    m_screenRecording->setGranted(screenRecording);
}

// Only for the Dock Widgets page, as the login toggle and the notice are null on the other one.
// Every part is set from the current selection, so repeated calls do no harm.
void ExtrasPanel::refreshWidgets()
{
    const QSet<DockWidget> selected = m_widgets ? m_widgets->selected() : QSet<DockWidget>();
    for (DockWidgetCell* cell : m_cells)
        cell->setSelected(selected.contains(cell->widget()));
    // Redraws with the stored moment, so switching a widget changes the tiles without taking a new
    // clock or battery reading.
    showMoment();
    m_loginToggle->refresh();
    m_loginToggle->setEnabled(ExtrasPanelRules::loginToggleEnabled(selected.size()));
    m_loginToggle->setToolTip(ExtrasPanelRules::loginToggleHelp(selected.size()));
    m_openLoginItems->setVisible(m_widgets && m_widgets->needsLoginApproval());
    // Without a notice the label is hidden as well as emptied, so that it takes no room in the
    // column.
    const std::optional<QString> notice = m_widgets ? m_widgets->notice() : std::nullopt;
    m_notice->setText(notice.value_or(QString()));
    m_notice->setVisible(notice.has_value());
}

// An empty now function falls back to the system clock and an empty battery function to no
// reading. The clock is read once here, so the cells and the sample Dock show the same moment.
void ExtrasPanel::refreshMoment()
{
    m_moment = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    m_battery = m_sources.battery ? m_sources.battery() : std::nullopt;
    showMoment();
}

// The check matters because the public refreshMoment() can also be called on a Window Previews
// page. The width is fitted again at the end, since the number of tiles changes the length of the
// shelf.
void ExtrasPanel::showMoment()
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

// Starts the timer for what is left of the current minute. At 12:34:56.250 the minute is 56250 ms
// old, so it waits 3750 ms; exactly on the minute it waits the full 60000. The result lies between
// 1 and 60000, and a firing that comes early just waits out the remainder. Starting a running
// timer restarts it, so there is never a second one.
void ExtrasPanel::scheduleMinute()
{
    const QDateTime now = m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
    const qint64 intoMinute = now.time().second() * 1000 + now.time().msec();
    m_minute.start(int(60000 - intoMinute));
}

// The timer stood still while the page was hidden, so the moment is read at once rather than at
// the next minute.
void ExtrasPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_section == Section::widgets) {
        refreshMoment();
        scheduleMinute();
    } else {
        startPermissionWatch(QGuiApplication::applicationState());
    }
}

// Both stops run for either section: stopping an idle timer does nothing, and
// stopPermissionWatch() returns when no watch is on.
void ExtrasPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_minute.stop();
    stopPermissionWatch();
}

// Reads the permissions once straight away, then has the engine monitor Accessibility, telling it
// whether the application is active. m_watching is set only past the null check.
void ExtrasPanel::startPermissionWatch(Qt::ApplicationState state)
{
    if (!m_hoverPreviews)
        return;
    m_watching = true;
    m_hoverPreviews->refreshPermissions();
    m_hoverPreviews->monitorAccessibility(state == Qt::ApplicationActive);
}

// m_watching being true implies an engine, which is why the pointer is used without a check.
// Clearing the flag makes a second stop do nothing, as when a hidden page is destroyed.
void ExtrasPanel::stopPermissionWatch()
{
    if (!m_watching)
        return;
    m_watching = false;
    m_hoverPreviews->stopMonitoringAccessibility();
}
