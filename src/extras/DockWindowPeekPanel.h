#pragma once

#include <QImage>
#include <QWidget>

// The peek: a window's picture shown over the window's own place, above the windows and below the gallery.
// It takes no pointer events and no focus, and keeps the frame it is given even off the screen.
class DockWindowPeekPanel : public QWidget
{
    Q_OBJECT

public:
    // frame in Qt's global coordinates.
    explicit DockWindowPeekPanel(const QRect& frame);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
