#include "DistributedNotificationCenter.h"

#include "LocalSocketLine.h"
#include "MacRoot.h"
#include "UserSocketFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>
#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 500;
constexpr qsizetype maximumNameBytes = 1024;
const QString socketSuffix = QStringLiteral(".socket");

} // namespace

DistributedNotificationCenter::DistributedNotificationCenter(QObject* parent) : QObject(parent) {}

DistributedNotificationCenter::~DistributedNotificationCenter()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString DistributedNotificationCenter::folder()
{
    const QString runtime = UserSocketFolder::runtimeFolder();
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/dock-vantrel-notifications-") + UserSocketFolder::rootKey(16);
    return MacRoot::temporaryDirectory() + QStringLiteral("/.dock-vantrel-notifications-") +
           QString::number(static_cast<unsigned>(::getuid()));
}

void DistributedNotificationCenter::post(const QString& name)
{
    const QString path = folder();
    if (!UserSocketFolder::prepare(path))
        return;
    const QByteArray line = name.toUtf8() + '\n';
    const QDir dir(path);
    for (const QString& entry : dir.entryList({QStringLiteral("*") + socketSuffix}, QDir::System | QDir::Files)) {
        const QString socketPath = dir.filePath(entry);
        if (LocalSocketLine::send(socketPath, line, connectTimeoutMs) == QLocalSocket::ConnectionRefusedError)
            QFile::remove(socketPath); // its process is gone
    }
}

bool DistributedNotificationCenter::observe(const QString& name)
{
    if (!m_server) {
        const QString path = folder();
        if (!UserSocketFolder::prepare(path))
            return false;
        auto* server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        const QString socketPath = path + QLatin1Char('/') + QString::number(::getpid()) + QLatin1Char('-') +
                                   QUuid::createUuid().toString(QUuid::Id128).left(12) + socketSuffix;
        if (!server->listen(socketPath)) {
            delete server;
            return false;
        }
        connect(server, &QLocalServer::newConnection, this, &DistributedNotificationCenter::accept);
        m_server = server;
    }
    m_names.insert(name);
    return true;
}

void DistributedNotificationCenter::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto drain = [this, socket]() {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(maximumNameBytes + 2);
                if (!line.endsWith('\n')) {
                    socket->abort();
                    return;
                }
                const QString name = QString::fromUtf8(line.chopped(1));
                if (m_names.contains(name))
                    Q_EMIT notified(name);
            }
            if (socket->bytesAvailable() > maximumNameBytes)
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, drain);
        drain();
    }
}
