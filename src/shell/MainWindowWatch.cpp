/*
 * Runs two timers and one Accessibility monitor for the window's content, passing what they read
 * to the application. Changes of application state drive the Trash timer, while changes of state,
 * section or editor all meet in followMonitor(), which compares them with the last start.
 */
#include "MainWindowWatch.h"

#include "DockVantrelApp.h"
#include "editor/frame/Varnokit.h"
#include "extras/DockHoverPreviews.h"
#include "model/TrashIconState.h"

#include <QGuiApplication>
#include <QTimer>

MainWindowWatch::MainWindowWatch(DockVantrelApp& app, Varnokit& editor, QObject* parent)
    : QObject(parent), m_app(app), m_editor(editor), m_trashPoll(new QTimer(this)), m_appearance(new QTimer(this)),
      m_applicationState(QGuiApplication::applicationState())
{
    m_trashPoll->setInterval(app.timing().trashPollMs);
    connect(m_trashPoll, &QTimer::timeout, this, &MainWindowWatch::readTrash);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindowWatch::stateChanged);
    // applicationStateChanged reports only later changes, so an application that is already active
    // gets its first reading here.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        readTrash();
        m_trashPoll->start();
    }

    // The system's appearance has no signal on the stand-in Mac: it is read now and on the same beat.
    m_app.setMacOSUsesDarkAppearance(TrashIconStates::systemIsDark());
    m_appearance->setInterval(app.timing().trashPollMs);
    connect(m_appearance, &QTimer::timeout, this,
            [this] { m_app.setMacOSUsesDarkAppearance(TrashIconStates::systemIsDark()); });
    m_appearance->start();

    connect(&editor, &Varnokit::stateChanged, this, &MainWindowWatch::followMonitor);
    connect(&app, &DockVantrelApp::sectionChanged, this, &MainWindowWatch::followMonitor);
    followMonitor();
}

MainWindowWatch::~MainWindowWatch()
{
    // The editor may be gone already; the engine is the application's.
    if (m_monitor && m_monitor->first)
        m_app.hoverPreviews().stopMonitoringAccessibility();
}

bool MainWindowWatch::pollsTrash() const
{
    return m_trashPoll->isActive();
}

void MainWindowWatch::stateChanged(Qt::ApplicationState state)
{
    // Stored first, because followMonitor() below takes the monitor's pace from it.
    m_applicationState = state;
    // Stopped for every new state and started again only for the active one, so inactive, hidden
    // and suspended need no cases of their own.
    m_trashPoll->stop();
    if (state == Qt::ApplicationActive) {
        m_app.dockWidgets().refreshLoginApproval();
        m_editor.refreshOnActivation();
        readTrash();
        m_trashPoll->start();
    }
    followMonitor();
}

void MainWindowWatch::readTrash()
{
    m_app.setTrashAppearance(DockTrashAppearance::current());
}

void MainWindowWatch::followMonitor()
{
    DockHoverPreviews* previews = &m_app.hoverPreviews();
    const bool wanted = m_editor.monitorsDockPreviewAccessibility() || m_app.section() == EditorSection::windowPreviews;
    const std::pair<bool, bool> now{wanted, m_applicationState == Qt::ApplicationActive};
    // Editor changes come often, and this keeps them from restarting a monitor that already fits.
    // Going from active to inactive turns {true, true} into {true, false} and restarts it at the
    // other pace. An empty m_monitor equals no pair, so the first call always passes.
    if (m_monitor == now)
        return;
    m_monitor = now;
    previews->stopMonitoringAccessibility();
    if (wanted)
        previews->monitorAccessibility(now.second);
}
