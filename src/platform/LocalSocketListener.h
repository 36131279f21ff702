#pragma once

#include "FileDescriptor.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

// Listens on a Unix socket file and hands over each connection it accepts. Connections never take the last few
// descriptors the process may open: while they would, or when an accept fails for want of descriptors or memory,
// the waiting connections stay queued and it tries again shortly: the socket file stays and keeps taking
// connections. Main thread only.
class LocalSocketListener : public QObject
{
    Q_OBJECT

public:
    explicit LocalSocketListener(QObject* parent = nullptr);
    // Stops listening and removes the socket file.
    ~LocalSocketListener() override;

    // Binds a new socket file at the path; false when the path is taken, too long or cannot be bound.
    bool listen(const QString& path);

Q_SIGNALS:
    // A connected socket, owned by the receiver from now on.
    void accepted(QLocalSocket* socket);

private:
    void acceptPending();

    FileDescriptor m_fd;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_retry;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
