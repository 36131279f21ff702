#pragma once

#include "platform/WindowStream.h"

#include <QImage>
#include <QObject>
#include <functional>

// The frame output of a window stream: takes each complete (or just started) frame on the stream's thread (the
// stream's own serial thread stands for the queue "com.dockvantrel.hover-preview"), turns it into an image and hands
// it to display on this object's thread. Frames of other states and empty ones are dropped.
class DockPreviewFrames : public QObject
{
    Q_OBJECT

public:
    using Display = std::function<void(const QImage& image)>;

    static constexpr const char* queueLabel = "com.dockvantrel.hover-preview";

    explicit DockPreviewFrames(Display display, QObject* parent = nullptr);

    // The stream output: called on the stream's thread.
    void stream(WindowStream* stream, const StreamFrame& frame);
    // The output to hand to WindowStream::addStreamOutput. The stream must be stopped before this object goes.
    WindowStream::Output output();

private:
    Display m_display;
};
