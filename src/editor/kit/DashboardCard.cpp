#include "DashboardCard.h"

#include "preview/ContinuousRoundedRect.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

DashboardCard::DashboardCard(const QString& title, QWidget* parent)
    : QFrame(parent), m_title(new QLabel(title)), m_stack(new QVBoxLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stack->setContentsMargins(10, 10, 10, 10);
    m_stack->setSpacing(7);
    m_stack->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_title->setTextFormat(Qt::PlainText);
    // The content's default font is the title's size, so the controls come out compact.
    QFont content = font();
    content.setPointSizeF(content.pointSizeF() * 0.92);
    setFont(content);
    QFont bold = content;
    bold.setWeight(QFont::DemiBold);
    m_title->setFont(bold);
    m_stack->addWidget(m_title);
}

QString DashboardCard::title() const
{
    return m_title->text();
}

void DashboardCard::addContent(QWidget* content)
{
    const bool grows = content->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    m_stack->addWidget(content, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
}

void DashboardCard::addContent(QLayout* content)
{
    m_stack->addLayout(content);
}

void DashboardCard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.04f);
    QColor border = fill;
    border.setAlphaF(0.08f);
    const QRectF bounds(rect());
    painter.fillPath(ContinuousRoundedRect::path(bounds, 9), fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(bounds, 9, 1));
}
