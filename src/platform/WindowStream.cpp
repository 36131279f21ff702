/*
 * Runs a capture thread that grabs one window at a paced interval, scales the picture and hands it
 * to the output callback. startCapture launches the thread, which loops until stopCapture sets the
 * stopping flag or the window is found gone. The output has to be set before the start, since the
 * thread reads it without a lock. The mutex in Worker guards just the two flags, and it is
 * released before the output is called or the signal sent, so both may call isRunning or
 * stopCapture.
 */
#include "WindowStream.h"

#include "AtomicFile.h"
#include "MacRoot.h"
#include "PropertyList.h"
#include "ScreenCaptureAccess.h"
#include "WindowServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr qint64 settingsLimit = 64 * 1024;

StreamFrame::Status frameStatus()
{
    Result<QByteArray> bytes = AtomicFile::read(WindowStream::settingsPath(), settingsLimit);
    if (!bytes)
        return StreamFrame::Status::complete;
    const std::optional<QVariant> root = PropertyList::fromXml(*bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return StreamFrame::Status::complete;
    const QString name = root->toMap().value(QStringLiteral("frameStatus")).toString();
    // The comparison is case-sensitive, and a missing key gives an empty name that matches none of
    // these. "Idle" therefore falls through to complete, as "complete" itself does.
    static const std::pair<const char*, StreamFrame::Status> names[] = {
        {"idle", StreamFrame::Status::idle},           {"blank", StreamFrame::Status::blank},
        {"suspended", StreamFrame::Status::suspended}, {"started", StreamFrame::Status::started},
        {"stopped", StreamFrame::Status::stopped},
    };
    for (const auto& [text, status] : names) {
        if (name == QLatin1String(text))
            return status;
    }
    return StreamFrame::Status::complete;
}

} // namespace

class WindowStream::Worker
{
public:
    // Guards stopping and running, which the owner's side and the capture thread both read and
    // write.
    std::mutex mutex;
    std::condition_variable wake;
    // Asks the loop to end; set by stopCapture, or by the thread itself when the window is gone,
    // and cleared by startCapture.
    bool stopping = false;
    // Set before the thread is created and cleared as its last step, so it stays true while the
    // final frame or the error signal is being delivered.
    bool running = false;
    std::thread thread;
};

WindowStream::WindowStream(const ShareableWindow& window, const StreamConfiguration& configuration, QObject* parent)
    : QObject(parent), m_window(window), m_configuration(configuration), m_worker(std::make_unique<Worker>())
{
}

QString WindowStream::settingsPath()
{
    return MacRoot::path(QStringLiteral("/private/var/stand-in/window-streams.plist"));
}

WindowStream::~WindowStream()
{
    stopCapture();
}

Result<void> WindowStream::addStreamOutput(Output output)
{
    if (isRunning())
        return FileError::system(QStringLiteral("The stream is already running."));
    m_output = std::move(output);
    return {};
}

bool WindowStream::isRunning() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->running;
}

Result<void> WindowStream::startCapture()
{
    if (!ScreenCaptureAccess::preflight())
        return FileError::described(FileError::Code::NoPermission,
                                    QStringLiteral("Dock Vantrel isn’t allowed to record the screen."));
    if (!WindowServer::window(m_window.windowID))
        return FileError::system(QStringLiteral("The window is gone."));
    {
        std::lock_guard lock(m_worker->mutex);
        // A second start during a capture succeeds without launching another thread.
        if (m_worker->running)
            return {};
        m_worker->running = true;
        m_worker->stopping = false;
    }
    // The interval is in seconds; anything below 0.001, zero and negative values included, becomes
    // one millisecond so the loop can't spin without a pause.
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(m_configuration.minimumFrameInterval, 0.001)));
    // Read once per start, so a changed settings file takes effect at the next start.
    const StreamFrame::Status status = frameStatus();
    m_worker->thread = std::thread([this, interval, status] {
        Worker& worker = *m_worker;
        auto next = std::chrono::steady_clock::now();
        for (;;) {
            {
                std::unique_lock lock(worker.mutex);
                // Doubles as the frame timer and the stop signal: a stop ends the wait at once,
                // even one set before the wait began.
                worker.wake.wait_until(lock, next, [&] { return worker.stopping; });
                if (worker.stopping)
                    break;
            }
            // Missed times are dropped. With a 100 ms interval and a due time of 0, a grab that
            // lasts until 450 ms makes the next due time 450, not 200.
            next = std::max(next + interval, std::chrono::steady_clock::now());
            std::optional<QImage> picture = WindowServer::grab(m_window.windowID, WindowServer::PadByte::asRead);
            if (!picture) {
                if (WindowServer::window(m_window.windowID))
                    continue; // unmapped for now: no frame until it shows again
                {
                    // A stop requested during the grab wins, and then no error is sent.
                    std::lock_guard lock(worker.mutex);
                    if (worker.stopping)
                        break;
                    worker.stopping = true;
                }
                Q_EMIT didStopWithError(this, FileError::system(QStringLiteral("The window is gone.")));
                break;
            }
            StreamFrame frame;
            frame.status = status;
            frame.image = frameImage(*picture, QSize(m_configuration.width, m_configuration.height));
            if (m_output)
                m_output(this, frame);
        }
        std::lock_guard lock(worker.mutex);
        worker.running = false;
    });
    return {};
}

QImage WindowStream::frameImage(const QImage& picture, const QSize& size)
{
    // A smooth scaling down writes every pixel anew, opaque; otherwise the pad bytes are set on the result.
    const bool smaller = size.width() < picture.width() && size.height() < picture.height();
    // The aspect ratio isn't kept, so the picture is stretched to the exact size. Both sides must
    // shrink to skip makeOpaque: 800x600 to 400x600 still goes through it.
    QImage image = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!smaller)
        WindowServer::makeOpaque(image);
    return image;
}

void WindowStream::stopCapture()
{
    {
        // Setting the flag under the mutex keeps the thread from missing the notification between
        // testing the flag and going to sleep.
        std::lock_guard lock(m_worker->mutex);
        m_worker->stopping = true;
    }
    m_worker->wake.notify_all();
    // From the stream's own thread (its output or a direct slot) the thread ends by itself after this frame.
    if (m_worker->thread.joinable()) {
        // A thread can't join itself. From any other thread the join waits for a frame in
        // progress, so the caller must not hold a lock that the output needs.
        if (m_worker->thread.get_id() == std::this_thread::get_id())
            m_worker->thread.detach();
        else
            m_worker->thread.join();
    }
}
