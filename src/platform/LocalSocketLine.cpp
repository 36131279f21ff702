/*
 * Sends bytes over a fresh local connection, blocking the calling thread at each step.
 */
#include "LocalSocketLine.h"

std::optional<QLocalSocket::LocalSocketError> LocalSocketLine::send(const QString& socketPath, const QByteArray& line,
                                                                    int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return socket.error();
    socket.write(line);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    // The disconnect may finish at once, and Qt does not allow waiting on an unconnected socket.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return std::nullopt;
}
