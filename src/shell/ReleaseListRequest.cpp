/*
 * Fetches the release list with one GET and reports one outcome through finished. The constructor
 * starts the request, replyFinished() sorts the answer into an error or hands the body to
 * newerRelease(), and every ending goes through finish(). Cancelling and the time limit only set a
 * flag and abort the reply; the abort then leads into replyFinished(), which reads the flags.
 */
#include "ReleaseListRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

ReleaseListRequest::ReleaseListRequest(QString version, qint64 build, ReleaseUpdates::Channel channel, QObject* parent)
    : QObject(parent), m_version(std::move(version)), m_build(build), m_channel(channel)
{
    const std::optional<QUrl> endpoint = ReleaseUpdates::endpoint();
    if (!endpoint) {
        // The zero timer waits for the event loop, so the caller can connect to finished first. If
        // cancel() comes before it fires, m_finished makes this later finish() do nothing.
        QTimer::singleShot(0, this, [this] {
            finish(ReleaseUpdates::Error{ReleaseUpdates::Error::Code::badEndpoint,
                                         QStringLiteral("The release list address is not an HTTPS address.")});
        });
        return;
    }
    QNetworkRequest request(*endpoint);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Accept", "application/vnd.github+json");
    // This limit starts over whenever data moves, so an answer trickling in every 5 seconds would
    // never reach it. m_timeLimit below ends the whole request after 6000 ms regardless.
    request.setTransferTimeout(timeLimitMs);
    m_reply = session().get(request);
    connect(m_reply, &QNetworkReply::finished, this, &ReleaseListRequest::replyFinished);
    m_timeLimit.setSingleShot(true);
    m_timeLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_timeLimit, &QTimer::timeout, this, [this] {
        // Set before abort(), which emits the reply's finished signal at once and so runs
        // replyFinished() inside this call.
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    m_timeLimit.start(timeLimitMs);
}

ReleaseListRequest::~ReleaseListRequest()
{
    if (m_reply) {
        // Disconnected first, or abort() would call replyFinished() on an object that is being
        // destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void ReleaseListRequest::cancel()
{
    if (m_finished)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
    else
        finish(
            ReleaseUpdates::Error{ReleaseUpdates::Error::Code::cancelled, QStringLiteral("The check was cancelled.")});
}

QNetworkAccessManager& ReleaseListRequest::session()
{
    // The application owns the manager; the QPointer turns null when it is destroyed, so a later
    // call makes a new one instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void ReleaseListRequest::replyFinished()
{
    using Code = ReleaseUpdates::Error::Code;
    m_timeLimit.stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // The flags come before the reply's error, because an aborted reply reports an error of its
    // own that would hide the reason.
    if (m_cancelled) {
        finish(ReleaseUpdates::Error{Code::cancelled, QStringLiteral("The check was cancelled.")});
        return;
    }
    if (m_timedOut || reply->error() == QNetworkReply::TimeoutError) {
        finish(ReleaseUpdates::Error{Code::transport, QStringLiteral("The request timed out.")});
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked before the network error: Qt also reports a status such as 404 as an error, and the
    // status says more.
    if (status.isValid() && status.toInt() != 200) {
        finish(ReleaseUpdates::Error{Code::badServerResponse,
                                     QStringLiteral("The server answered with status %1.").arg(status.toInt())});
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        finish(ReleaseUpdates::Error{Code::transport, reply->errorString()});
        return;
    }
    if (!status.isValid()) {
        finish(ReleaseUpdates::Error{Code::badServerResponse, QStringLiteral("The answer is not an HTTP response.")});
        return;
    }
    finish(ReleaseUpdates::newerRelease(reply->readAll(), m_version, m_build, m_channel));
}

void ReleaseListRequest::finish(const ReleaseUpdates::Outcome& outcome)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls cancel() finds the request already ended.
    m_finished = true;
    Q_EMIT finished(outcome);
}
