/*
 * Draws a ring of fading spokes and advances the brightest one on a timer. Showing the widget
 * starts the timer and hiding it stops the timer, while the phase is kept, so the ring resumes
 * where it stopped. The static paint takes everything it needs as arguments, so the same ring can
 * be drawn without a spinner widget.
 */
#include "ProgressSpinner.h"

#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace {

constexpr int spokes = 12;

} // namespace

ProgressSpinner::ProgressSpinner(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(QStringLiteral("In progress"));
}

void ProgressSpinner::paint(QPainter& painter, const QRectF& bounds, int phase, const QColor& color)
{
    const double side = std::min(bounds.width(), bounds.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.center());
    QPen pen(color);
    pen.setWidthF(std::max(1.0, side / 9));
    pen.setCapStyle(Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The brightest spoke leads; the ones behind it fade.
        const int behind = (phase - spoke + spokes) % spokes;
        QColor shade = color;
        // The alpha falls evenly from the colour's own at 0 steps behind to a quarter of it at 11.
        shade.setAlphaF(float(color.alphaF() * (1.0 - 0.75 * behind / (spokes - 1))));
        pen.setColor(shade);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -side * 0.25), QPointF(0, -side * 0.45));
        painter.rotate(360.0 / spokes);
    }
    painter.restore();
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), m_phase, palette().color(QPalette::WindowText));
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Integer division gives 83 ms a step, so a full turn takes 996 ms.
    m_timer.start(1000 / spokes, this);
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void ProgressSpinner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_phase = (m_phase + 1) % spokes;
    update();
}
