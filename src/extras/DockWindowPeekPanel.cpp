/*
 * Paints the last image it was given over its whole area, in a frameless top-level window that
 * lets input through to what lies below.
 */
#include "DockWindowPeekPanel.h"

#include <QPainter>

// Bypassing the window manager keeps it from moving or resizing the frame, which has to match the
// window's own place.
DockWindowPeekPanel::DockWindowPeekPanel(const QRect& frame)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("windowPeek"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame);
}

void DockWindowPeekPanel::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void DockWindowPeekPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Filled on both axes: the picture takes the window's place exactly.
    painter.drawImage(QRectF(rect()), m_image);
}
