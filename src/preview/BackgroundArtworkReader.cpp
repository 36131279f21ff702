/*
 * Runs the reader on a pool thread, then queues the outcome back to the owner's thread, where it
 * is reported as one of two signals. Each request has its own cancelled flag, shared with its
 * task, so dropping one request leaves a newer one untouched.
 */
#include "BackgroundArtworkReader.h"

#include "model/DockThemeDetails.h"

#include <QMetaObject>

BackgroundArtworkReader::BackgroundArtworkReader(QObject* parent)
    : QObject(parent),
      m_reader([](const QString& path) { return DockThemeDetails::readArtwork(path, maximumPixelSize); })
{
    m_pool.setMaxThreadCount(2);
}

BackgroundArtworkReader::~BackgroundArtworkReader()
{
    cancel();
    // A reader already running is not interrupted, so the wait lasts until it returns.
    m_pool.waitForDone();
}

void BackgroundArtworkReader::read(const QString& path)
{
    cancel();
    auto request = std::make_shared<Request>();
    m_current = request;
    const Reader reader = m_reader;
    m_pool.start([this, request, reader, path] {
        Result<QByteArray> result = reader(path);
        if (request->cancelled.load())
            return;
        // The destructor waits for this task, so the object is alive when the call is queued.
        QMetaObject::invokeMethod(
            this,
            [this, request, path, result = std::move(result)] {
                if (request != m_current || request->cancelled.load())
                    return;
                // Cleared before the signal, so a slot finds isReading() false and may start the
                // next read.
                m_current.reset();
                if (result)
                    Q_EMIT artworkRead(path, *result);
                else
                    Q_EMIT readFailed(path, result.error());
            },
            Qt::QueuedConnection);
    });
}

void BackgroundArtworkReader::cancel()
{
    if (m_current)
        m_current->cancelled.store(true);
    m_current.reset();
}
