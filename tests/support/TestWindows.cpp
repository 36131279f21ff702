/*
 * Runs the window program as a child process and drives it over its standard streams. The windows
 * go in as command-line arguments, the ids come back on a first "ready" line, and after that each
 * request is one line written and one line "done" read back. The constructor therefore reads the
 * ready line before a command can be sent. Nothing is thrown: a failed start leaves the ids empty,
 * and a failed command returns false.
 */
#include "TestWindows.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <algorithm>

TestWindows::TestWindows(const QList<Window>& windows) : m_windows(windows)
{
    QStringList arguments;
    for (const Window& window : windows) {
        // Three arguments a window. The alpha byte is masked off and the hex is not padded here:
        // 0xff00ff00 goes out as "ff00".
        arguments << window.title << QString::number(window.colour & 0xffffff, 16)
                  << QStringLiteral("%1,%2,%3,%4")
                         .arg(window.frame.x())
                         .arg(window.frame.y())
                         .arg(window.frame.width())
                         .arg(window.frame.height());
    }
    m_process.setProgram(QStringLiteral(DV_TEST_WINDOWS_PROGRAM));
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return;
    // "ready <id> <id> …" once every window is mapped.
    QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    const QList<QByteArray> words = m_process.readLine().trimmed().split(' ');
    if (words.value(0) != "ready")
        return;
    // "ready 7 9" gives the ids 7 and 9; a word that is no number would be stored as 0.
    for (qsizetype i = 1; i < words.size(); ++i)
        m_ids.append(words.at(i).toUInt());
}

TestWindows::~TestWindows()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // End of input is the child's cue to leave by itself; it is killed only after three seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool TestWindows::setMapped(int index, bool mapped)
{
    return command((mapped ? QByteArray("map ") : QByteArray("unmap ")) + QByteArray::number(index) + '\n');
}

bool TestWindows::paint(int index, QRgb colour)
{
    return command("paint " + QByteArray::number(index) + ' ' +
                   QByteArray::number(colour & 0xffffff, 16).rightJustified(6, '0') + '\n');
}

bool TestWindows::pressButton(int button)
{
    return command("press " + QByteArray::number(button) + '\n');
}

bool TestWindows::releaseButton(int button)
{
    return command("release " + QByteArray::number(button) + '\n');
}

bool TestWindows::manage(const QList<int>& indexes)
{
    QByteArray line("manage");
    for (int index : indexes)
        line += ' ' + QByteArray::number(index);
    return command(line + '\n');
}

bool TestWindows::command(const QByteArray& line)
{
    m_process.write(line);
    m_process.waitForBytesWritten(3000);
    QDeadlineTimer deadline(5000);
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    // With nothing to read the line is empty, so a timeout or an exited child gives false.
    return m_process.readLine().trimmed() == "done";
}
