#pragma once

#include <QColor>
#include <QRasterWindow>
#include <QRectF>

class QPainter;

// The tint overlay's window: frameless, never focused, and transparent for input, so clicks reach the Dock
// below it. It paints the tint as a rounded rectangle on a clear background.
class DockShelfTintPanel : public QRasterWindow
{
public:
    DockShelfTintPanel();

    // In AppKit coordinates; the window's geometry is the same rectangle in Qt's coordinates, whose origin is
    // the top left of the primary screen, the top of which is globalTop in AppKit coordinates.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame, double globalTop);

    QColor color() const { return m_color; }
    double cornerRadius() const { return m_cornerRadius; }
    void setTint(const QColor& color, double cornerRadius);

    // The whole drawing, into any painter: clear, then the colour in a rectangle with these corners.
    static void paint(QPainter& painter, const QSizeF& size, const QColor& color, double cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_frame;
    QColor m_color;
    double m_cornerRadius = 0;
};
