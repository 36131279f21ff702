/*
 * Lets a test drive the running application over standard input and output. Commands arrive as
 * lines through a socket notifier, are cut out of a buffer and run on the event loop, while an
 * event filter on the application reports each window when it is shown. Reports and answers leave
 * through one function that writes a whole line and flushes it. The hook exists only when an
 * environment variable asks for it, and it belongs to the application object.
 */
#include "ShellTestHook.h"

#include "editor/frame/Varnokit.h"
#include "platform/ActivationPolicy.h"
#include "shell/DockVantrelApp.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

void ShellTestHook::installIfAsked(DockVantrelApp& app)
{
    if (qEnvironmentVariable("DOCK_VANTREL_TEST_HOOK") == QLatin1String("1"))
        new ShellTestHook(app);
}

ShellTestHook::ShellTestHook(DockVantrelApp& app)
    : QObject(&app), m_app(app), m_input(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    qApp->installEventFilter(this);
    connect(m_input, &QSocketNotifier::activated, this, &ShellTestHook::readCommands);
    // The zero timer holds the report back until the event loop runs, so it describes the
    // application after start-up rather than halfway through it.
    QTimer::singleShot(0, this, [this] {
        const bool accessory = ActivationPolicy::current() == ActivationPolicy::Policy::accessory;
        write("launched " + QByteArray(m_app.launchesAtLogin() ? "login-window" : "editor") + ' ' +
              QByteArray(accessory ? "accessory" : "regular") +
              " menu=" + QByteArray(m_app.loginDelegate().statusItem() ? "1" : "0"));
    });
}

bool ShellTestHook::eventFilter(QObject* watched, QEvent* event)
{
    // The set keeps a window that is hidden and shown again from being reported twice.
    if (event->type() == QEvent::Show && watched->isWidgetType() && !m_shown.contains(watched)) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            m_shown.insert(watched);
            // Without this, a new window created at a freed address would pass for one already
            // reported.
            connect(watched, &QObject::destroyed, this, [this, watched] { m_shown.remove(watched); });
            write("shown " + widget->objectName().toUtf8() + ' ' +
                  QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        }
    }
    // The event is only observed, so it still reaches its widget.
    return QObject::eventFilter(watched, event);
}

void ShellTestHook::readCommands()
{
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // At end of input the descriptor stays readable, and an enabled notifier would fire without
    // end.
    if (count <= 0) {
        m_input->setEnabled(false);
        return;
    }
    m_pending.append(buffer, static_cast<qsizetype>(count));
    qsizetype end;
    // One read may bring several commands or part of one: "close\nqu" runs close and keeps "qu"
    // for the next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray command = m_pending.left(end).trimmed();
        // Removed before it runs, so a command that spins the event loop and lets more input in is
        // not run twice.
        m_pending.remove(0, end + 1);
        run(command);
    }
}

// An unknown command is ignored without an answer.
void ShellTestHook::run(const QByteArray& command)
{
    if (command == "windows") {
        QByteArrayList names;
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (const QWidget* window : windows) {
            if (window->isVisible())
                names.append(window->objectName().toUtf8());
        }
        // topLevelWidgets() promises no order, so sorting keeps the answer stable.
        std::sort(names.begin(), names.end());
        write("windows " + names.join(' '));
    } else if (command.startsWith("menu ")) {
        static const QList<QPair<QByteArray, MenuBarItem::Action>> actions{{"open", MenuBarItem::Action::open},
                                                                           {"settings", MenuBarItem::Action::settings},
                                                                           {"update", MenuBarItem::Action::update},
                                                                           {"reapply", MenuBarItem::Action::reapply},
                                                                           {"quit", MenuBarItem::Action::quit}};
        MenuBarItem* item = m_app.loginDelegate().statusItem();
        for (const auto& [name, action] : actions) {
            if (item && command.mid(5) == name)
                item->trigger(action);
        }
    } else if (command == "status") {
        const MainWindow* window = MainWindow::of(m_app);
        // Without a window the line still goes out with an empty status, so a waiting reader is
        // not left hanging.
        write("status " + (window ? window->editor()->state().status.toUtf8() : QByteArray()));
    } else if (command == "close") {
        if (QWidget* window = m_app.mainWindow())
            window->close();
    } else if (command == "reopen") {
        m_app.reopen();
    } else if (command == "quit") {
        m_app.loginDelegate().quitFromMenu();
    }
}

void ShellTestHook::write(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered in blocks, so an unflushed line could stay unseen while the
    // test waits for it.
    std::fflush(stdout);
}
