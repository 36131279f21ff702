#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QString>
#include <optional>

// Hands one line to the local server listening at a socket path: connects, writes and disconnects, waiting at most
// the time given for each step.
class LocalSocketLine
{
public:
    // Nothing when the line was handed over, else why the connection failed (ConnectionRefusedError: no process
    // listens there any more).
    static std::optional<QLocalSocket::LocalSocketError> send(const QString& socketPath, const QByteArray& line,
                                                              int timeoutMs);
};
