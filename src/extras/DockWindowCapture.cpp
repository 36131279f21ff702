/*
 * Runs one window stream at a time and passes its frames on as images. start() builds the stream,
 * the frame receiver and the still timer; stop() tears them down and is shared by the destructor,
 * a failed start and a stream that ends by itself. m_running and the current stream pointer decide
 * whether a late callback still counts.
 */
#include "DockWindowCapture.h"

#include "DockPreviewConfiguration.h"
#include "DockPreviewFrames.h"
#include "platform/ScreenshotManager.h"
#include "platform/WindowStream.h"

#include <QTimer>

DockWindowCapture::DockWindowCapture(const ShareableWindow& window, double maximumDimension, QObject* parent)
    : QObject(parent), m_window(window), m_maximumDimension(maximumDimension)
{
}

DockWindowCapture::~DockWindowCapture()
{
    stop();
}

QString DockWindowCapture::errorDomain(const FileError& error)
{
    return error.code == FileError::Code::NoPermission ? QStringLiteral("local.varnokit.screen-capture")
                                                       : QStringLiteral("local.varnokit.window-server");
}

qint64 DockWindowCapture::errorCode(const FileError& error)
{
    return static_cast<qint64>(error.code);
}

void DockWindowCapture::setStill(int delayMilliseconds, std::function<bool()> wanted)
{
    m_stillDelay = delayMilliseconds;
    m_stillWanted = std::move(wanted);
}

void DockWindowCapture::start()
{
    if (m_running)
        return;
    m_running = true;
    const StreamConfiguration configuration = dockPreviewConfiguration(m_window.frame.size(), m_maximumDimension);
    m_stream = new WindowStream(m_window, configuration, this);
    m_frames = new DockPreviewFrames(
        [this, stream = m_stream](const QImage& image) {
            // A frame queued by an earlier stream must not show up after a stop or restart.
            if (m_running && m_stream == stream)
                show(image);
        },
        this);
    // Queued, because endStream() deletes the stream, which must not happen inside the stream's
    // own signal.
    connect(
        m_stream, &WindowStream::didStopWithError, this,
        [this](WindowStream* stream, const FileError& error) { endStream(stream, error); }, Qt::QueuedConnection);
    m_stream->addStreamOutput(m_frames->output());
    if (const Result<void> started = m_stream->startCapture(); !started) {
        // Torn down before the signal, so that receivers find the capture stopped.
        stop();
        Q_EMIT failed(started.error());
        return;
    }
    m_stillTimer = new QTimer(this);
    m_stillTimer->setSingleShot(true);
    m_stillTimer->setTimerType(Qt::PreciseTimer);
    connect(m_stillTimer, &QTimer::timeout, this, &DockWindowCapture::takeStill);
    m_stillTimer->start(m_stillDelay);
}

void DockWindowCapture::stop()
{
    // Cleared first, so late callbacks are ignored during the teardown. The pointers are reset to
    // null, which makes a second stop() harmless; the last image is kept.
    m_running = false;
    delete m_stillTimer;
    m_stillTimer = nullptr;
    if (m_stream)
        m_stream->stopCapture();
    // The stream's thread has ended: nothing reaches the frames any more.
    delete m_frames;
    m_frames = nullptr;
    delete m_stream;
    m_stream = nullptr;
}

void DockWindowCapture::show(const QImage& image)
{
    m_image = image;
    Q_EMIT imageChanged(image);
}

void DockWindowCapture::takeStill()
{
    if (!m_running || hasImage() || !m_stream || (m_stillWanted && !m_stillWanted()))
        return;
    // Uses the stream's own configuration, so the still is set up like the live frames.
    const Result<QImage> still = ScreenshotManager::captureImage(m_window, m_stream->configuration());
    // A stop or a live frame during the capture takes precedence over the still.
    if (!m_running || hasImage())
        return;
    if (!still) {
        Q_EMIT failed(still.error());
        return;
    }
    show(*still);
}

void DockWindowCapture::endStream(WindowStream* stream, const FileError& error)
{
    if (!m_running || stream != m_stream)
        return;
    stop();
    // Unlike stop(), a stream that ends by itself also drops the picture.
    m_image = {};
    Q_EMIT streamEnded(error);
}
