#pragma once

#include <QObject>
#include <QSet>

class DockVantrelApp;
class QSocketNotifier;

// What a test that starts the application as a child process reads and drives: built only into the tests' copy of
// the program, dock-vantrel-testable, and switched on there only by the environment variable
// DOCK_VANTREL_TEST_HOOK=1. It writes one line to standard output for each top-level window when it is first shown
// ("shown <object name> <milliseconds since 1970>") and one once launching is done ("launched <editor|login-window>
// <regular|accessory> menu=<0|1>"). It reads commands from standard input, one a line: "windows" (answers "windows"
// and the object names of the visible top-level windows), "menu <open|settings|update|reapply|quit>" (picks that
// item of the menu-bar item), "status" (answers "status" and the main window's status line), "close" (closes the
// main window), "reopen" (as a second launch asks), "quit".
class ShellTestHook : public QObject
{
    Q_OBJECT

public:
    static void installIfAsked(DockVantrelApp& app);

    explicit ShellTestHook(DockVantrelApp& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readCommands();
    void run(const QByteArray& command);
    static void write(const QByteArray& line);

    DockVantrelApp& m_app;
    QSocketNotifier* m_input;
    QByteArray m_pending;
    QSet<QObject*> m_shown;
};
