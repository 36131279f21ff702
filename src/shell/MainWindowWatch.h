#pragma once

#include <QObject>

class DockVantrelApp;
class QTimer;

// What the main window's content keeps watching while it exists: the Trash's state while the application is
// active (read at once when it becomes active, then every poll interval), the system's light or dark appearance,
// and the widgets' login approval each time the application becomes active.
class MainWindowWatch : public QObject
{
    Q_OBJECT

public:
    MainWindowWatch(DockVantrelApp& app, QObject* parent);

    bool pollsTrash() const;

private:
    void stateChanged(Qt::ApplicationState state);
    void readTrash();

    DockVantrelApp& m_app;
    QTimer* m_trashPoll;
    QTimer* m_appearance;
};
