/*
 * Leaves all drawing to the face function it was given, called with the full widget rectangle and
 * the highlight flag, and adds just a focus ring on top. Pointer crossings are passed on as
 * signals after the base class has handled them.
 */
#include "DemonstrationButton.h"

#include "editor/kit/DockVantrelStyle.h"

#include <QPainter>

DemonstrationButton::DemonstrationButton(Face face, const QSize& size, QWidget* parent)
    : QAbstractButton(parent), m_face(std::move(face)), m_size(size)
{
    setFixedSize(size);
    // Clicking doesn't take the focus, so the ring appears for keyboard use.
    setFocusPolicy(Qt::TabFocus);
}

void DemonstrationButton::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void DemonstrationButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_face(painter, QRectF(rect()), m_highlighted);
    if (hasFocus())
        DockVantrelStyle::drawFocusRing(&painter, QRectF(rect()), 8, palette());
}

void DemonstrationButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    Q_EMIT pointerEntered();
}

void DemonstrationButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    Q_EMIT pointerLeft();
}
