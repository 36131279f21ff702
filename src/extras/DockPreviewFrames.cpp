#include "DockPreviewFrames.h"

#include <QMetaObject>

DockPreviewFrames::DockPreviewFrames(Display display, QObject* parent) : QObject(parent), m_display(std::move(display))
{
}

void DockPreviewFrames::stream(WindowStream*, const StreamFrame& frame)
{
    if (frame.status != StreamFrame::Status::complete && frame.status != StreamFrame::Status::started)
        return;
    if (frame.image.isNull())
        return;
    // An opaque frame goes on as it is: its pixels 0xffRRGGBB are those the premultiplied format would hold, and
    // a pass over them costs as much as a tenth of the capture.
    QImage image = frame.image.format() == QImage::Format_RGB32
                       ? frame.image
                       : frame.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    // Posted to this object: a frame still under way when the output is deleted is dropped with it.
    QMetaObject::invokeMethod(
        this, [this, image = std::move(image)] { m_display(image); }, Qt::QueuedConnection);
}

WindowStream::Output DockPreviewFrames::output()
{
    return [this](WindowStream* stream, const StreamFrame& frame) {
        this->stream(stream, frame);
    };
}
