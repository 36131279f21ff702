#pragma once

#include "Result.h"
#include "ShareableWindow.h"
#include "StreamConfiguration.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

// One frame of a window stream.
struct StreamFrame
{
    enum class Status
    {
        complete = 0,
        idle = 1,
        blank = 2,
        suspended = 3,
        started = 4,
        stopped = 5,
    };

    QImage image;
    Status status = Status::complete;
};

// A live stream of one window's picture: while started it grabs the window at most once per minimum frame
// interval, on a thread of its own, scaled to the configuration's size (WindowServer::grab). Frames reach the
// output one at a time on that thread; a grab that takes longer than the interval delays the next one instead of
// queueing frames. The stream stops with an error when the window goes away or the X server does.
//
// Every frame is complete, unless <root>/private/var/stand-in/window-streams.plist names another status for all
// frames of the streams started while it does: a dictionary whose string "frameStatus" is "idle", "blank",
// "suspended", "started" or "stopped" (how a Mac's stream stalls). Missing or unreadable: complete.
class WindowStream : public QObject
{
    Q_OBJECT

public:
    using Output = std::function<void(WindowStream* stream, const StreamFrame& frame)>;

    static QString settingsPath();
    // A grab whose pad bytes are as read, scaled smoothly to the frame's size and opaque in every pixel.
    static QImage frameImage(const QImage& picture, const QSize& size);

    WindowStream(const ShareableWindow& window, const StreamConfiguration& configuration, QObject* parent = nullptr);
    ~WindowStream() override;

    const ShareableWindow& window() const { return m_window; }
    const StreamConfiguration& configuration() const { return m_configuration; }

    // The one output; set before the start.
    Result<void> addStreamOutput(Output output);
    // Fails without an X server, without Screen Recording, or when the window is gone.
    Result<void> startCapture();
    // Idempotent; no frame reaches the output once it returns.
    void stopCapture();
    bool isRunning() const;

Q_SIGNALS:
    // Sent on the stream's own thread when it stops by itself; the error names why.
    void didStopWithError(WindowStream* stream, const FileError& error);

private:
    class Worker;

    ShareableWindow m_window;
    StreamConfiguration m_configuration;
    Output m_output;
    std::unique_ptr<Worker> m_worker;
};
