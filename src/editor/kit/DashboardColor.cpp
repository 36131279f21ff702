/*
 * Keeps no colour of its own: painting and the dialog both read the bound hex text, and a pick
 * writes it. A click therefore runs from choose through pick to the binding and ends in a repaint.
 */
#include "DashboardColor.h"

#include "ColorHex.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/HexColor.h"

#include <QColorDialog>
#include <QPainter>

DashboardColor::DashboardColor(const QString& title, EditorBinding<QString> hex, QWidget* parent)
    : QToolButton(parent), m_title(title), m_hex(std::move(hex))
{
    setAccessibleName(title);
    setFixedSize(38, 22);
    connect(this, &QToolButton::clicked, this, &DashboardColor::choose);
}

QColor DashboardColor::color() const
{
    return HexColor::color(m_hex());
}

void DashboardColor::pick(const QColor& color)
{
    if (const std::optional<QString> hex = ColorHex::hex(color))
        m_hex.write(*hex);
    // Enough to show the new colour, since paintEvent reads the binding again.
    update();
}

void DashboardColor::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves the button's own frame visible around the colour: 38 × 22 becomes a well of 30 × 14.
    const QRectF well = QRectF(rect()).adjusted(4, 4, -4, -4);
    // A disabled well shows its colour faded, as the platform's does.
    if (!isEnabled())
        painter.setOpacity(0.4);
    painter.fillPath(ContinuousRoundedRect::path(well, 4), color());
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.25f);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(well, 4, 1));
}

void DashboardColor::choose()
{
    // The dialog blocks until it is closed and gives an invalid colour when cancelled, in which
    // case nothing is written.
    const QColor chosen = QColorDialog::getColor(color(), this, m_title);
    if (chosen.isValid())
        pick(chosen);
}
