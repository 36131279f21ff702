#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on the loopback address that answers every request with one configured response and
// keeps the requests it was sent.
class LocalReleaseServer : public QObject
{
public:
    enum class Mode
    {
        respond,
        hang,       // reads the request and never answers
        closeEarly, // closes the connection without an answer
    };

    LocalReleaseServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            }
        });
    }

    // The address to store as the release list host.
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    void setResponse(int status, QByteArray body, Mode mode = Mode::respond)
    {
        m_status = status;
        m_body = std::move(body);
        m_mode = mode;
    }

    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        m_requests.append(pending);
        pending.clear();
        if (m_mode == Mode::hang)
            return;
        if (m_mode == Mode::respond) {
            QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\n";
            response += "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body;
            socket->write(response);
        }
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
    int m_status = 200;
    QByteArray m_body = "[]";
    Mode m_mode = Mode::respond;
};
