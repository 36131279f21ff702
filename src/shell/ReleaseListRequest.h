#pragma once

#include "ReleaseUpdates.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// One fetch of the release list and the selection of a newer release, on the calling (main) thread. Uses one
// network session per process: no cache, no cookies, no stored credentials, timeLimitMs for the whole request.
class ReleaseListRequest : public QObject
{
    Q_OBJECT

public:
    static constexpr int timeLimitMs = 6000;

    // Starts at once; finished is emitted exactly once, never before the constructor returns.
    ReleaseListRequest(QString version, qint64 build, ReleaseUpdates::Channel channel, QObject* parent = nullptr);
    ~ReleaseListRequest() override;

    // Ends the request with the cancelled error (at once, when it still runs).
    void cancel();

Q_SIGNALS:
    void finished(const ReleaseUpdates::Outcome& outcome);

private:
    static QNetworkAccessManager& session();
    void replyFinished();
    void finish(const ReleaseUpdates::Outcome& outcome);

    QString m_version;
    qint64 m_build;
    ReleaseUpdates::Channel m_channel;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeLimit;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_finished = false;
};
