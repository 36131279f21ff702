#include "DockCalendarFace.h"

#include "FittedText.h"
#include "LocaleDateText.h"
#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewText.h"

#include <QPainter>

namespace {

constexpr double minimumScale = 0.55;

} // namespace

DockCalendarFace::DockCalendarFace(double side, const QDateTime& date) : m_side(side), m_date(date) {}

QString DockCalendarFace::weekdayText() const
{
    return QLocale().toUpper(LocaleDateText::format(m_date, QStringLiteral("EEE")));
}

QString DockCalendarFace::dayText() const
{
    return LocaleDateText::format(m_date, QStringLiteral("d"));
}

QColor DockCalendarFace::pageColor()
{
    return QColor::fromRgbF(0.99f, 0.95f, 0.88f);
}

QColor DockCalendarFace::borderColor()
{
    return QColor::fromRgbF(0.63f, 0.41f, 0.25f);
}

QColor DockCalendarFace::weekdayColor()
{
    return QColor::fromRgbF(0.58f, 0.22f, 0.17f);
}

QColor DockCalendarFace::dayColor()
{
    return QColor::fromRgbF(0.16f, 0.13f, 0.12f);
}

void DockCalendarFace::paint(QPainter& painter, const QPointF& topLeft) const
{
    const double s = m_side;
    const QRectF page(topLeft, QSizeF(s, s));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(page, 0.22 * s), pageColor());

    const double stackWidth = s - 2 * 0.065 * s;
    const QFont weekdayFont = PreviewText::font(0.165 * s, QFont::Bold, painter.device());
    QFont dayFont = PreviewText::font(0.52 * s, QFont::DemiBold, painter.device());
    dayFont.setFamily(QStringLiteral("serif"));
    dayFont.setStyleHint(QFont::Serif);
    const FittedText weekday(weekdayText(), weekdayFont, stackWidth - 2 * 0.075 * s, minimumScale, painter.device());
    const FittedText day(dayText(), dayFont, stackWidth, minimumScale, painter.device());

    const double spacing = 0.018 * s;
    double y = page.top() + (s - (weekday.height() + spacing + day.height())) / 2;
    const double left = page.left() + 0.065 * s;
    weekday.draw(painter, QRectF(left, y, stackWidth, weekday.height()), weekdayColor());
    y += weekday.height() + spacing;
    day.draw(painter, QRectF(left, y, stackWidth, day.height()), dayColor());

    QColor border = borderColor();
    border.setAlphaF(0.42f);
    const double line = 0.025 * s;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, line));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(page, 0.22 * s, line));
    painter.restore();
}
