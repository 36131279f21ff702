#pragma once

#include <QObject>
#include <optional>
#include <utility>

class DockVantrelApp;
class QTimer;
class Varnokit;

// What the main window's content keeps watching while it exists: the Trash's state while the application is
// active (read at once when it becomes active, then every poll interval), the system's light or dark appearance,
// the widgets' login approval and the editor's activation refresh each time the application becomes active, and
// the one Accessibility monitor of the window: on while the page shown needs the grant kept current (the editor's
// rule, and the Window Previews page), at the pace of the application's state, started again when either changes.
class MainWindowWatch : public QObject
{
    Q_OBJECT

public:
    MainWindowWatch(DockVantrelApp& app, Varnokit& editor, QObject* parent);
    ~MainWindowWatch() override;

    bool pollsTrash() const;
    // The window's monitor runs.
    bool monitorsAccessibility() const { return m_monitor && m_monitor->first; }

private:
    void stateChanged(Qt::ApplicationState state);
    void readTrash();
    void followMonitor();

    DockVantrelApp& m_app;
    Varnokit& m_editor;
    QTimer* m_trashPoll;
    QTimer* m_appearance;
    Qt::ApplicationState m_applicationState;
    // Whether the monitor runs and at the active pace, as last started.
    std::optional<std::pair<bool, bool>> m_monitor;
};
