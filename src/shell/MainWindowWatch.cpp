#include "MainWindowWatch.h"

#include "DockVantrelApp.h"
#include "model/TrashIconState.h"

#include <QGuiApplication>
#include <QTimer>

MainWindowWatch::MainWindowWatch(DockVantrelApp& app, QObject* parent)
    : QObject(parent), m_app(app), m_trashPoll(new QTimer(this)), m_appearance(new QTimer(this))
{
    m_trashPoll->setInterval(app.timing().trashPollMs);
    connect(m_trashPoll, &QTimer::timeout, this, &MainWindowWatch::readTrash);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindowWatch::stateChanged);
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
}

bool MainWindowWatch::pollsTrash() const
{
    return m_trashPoll->isActive();
}

void MainWindowWatch::stateChanged(Qt::ApplicationState state)
{
    m_trashPoll->stop();
    if (state != Qt::ApplicationActive)
        return;
    m_app.dockWidgets().refreshLoginApproval();
    readTrash();
    m_trashPoll->start();
}

void MainWindowWatch::readTrash()
{
    m_app.setTrashAppearance(DockTrashAppearance::current());
}
