#pragma once

#include "platform/FileError.h"
#include "platform/ShareableWindow.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class DockPreviewFrames;
class QTimer;
class WindowStream;

// The live picture of one gallery card: a stream of the window scaled to at most maximumDimension (560 for cards),
// and, when no frame has come within stillDelay of the start, one still picture. Main thread; images arrive
// only while it runs, so a stopped capture's late frames change nothing.
class DockWindowCapture : public QObject
{
    Q_OBJECT

public:
    static constexpr double cardMaximumDimension = 560;
    static constexpr int stillDelayMilliseconds = 400;

    explicit DockWindowCapture(const ShareableWindow& window, double maximumDimension = cardMaximumDimension,
                               QObject* parent = nullptr);
    // The wait for a first frame before the still, and whether the still is still wanted when the wait is over
    // (always, unless set); set before start().
    void setStill(int delayMilliseconds, std::function<bool()> wanted);
    ~DockWindowCapture() override;

    const ShareableWindow& window() const { return m_window; }
    // Starts the stream; a failure is reported with failed() before it returns.
    void start();
    // Stops the stream and the wait for the still; no signal follows.
    void stop();
    bool isRunning() const { return m_running; }
    bool hasImage() const { return !m_image.isNull(); }
    QImage image() const { return m_image; }

    // The error's domain and code, as the diagnostics log names them.
    static QString errorDomain(const FileError& error);
    static qint64 errorCode(const FileError& error);

Q_SIGNALS:
    // A new picture of the window, live or the still.
    void imageChanged(const QImage& image);
    // The stream could not start or the still could not be taken; the card has the image it had, if any.
    void failed(const FileError& error);
    // The live stream stopped by itself.
    void streamEnded(const FileError& error);

private:
    void show(const QImage& image);
    void takeStill();
    void endStream(WindowStream* stream, const FileError& error);

    ShareableWindow m_window;
    double m_maximumDimension;
    WindowStream* m_stream = nullptr;
    DockPreviewFrames* m_frames = nullptr;
    QTimer* m_stillTimer = nullptr;
    int m_stillDelay = stillDelayMilliseconds;
    std::function<bool()> m_stillWanted;
    QImage m_image;
    bool m_running = false;
};
