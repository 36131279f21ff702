#include "EditorCard.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal radius = 9;

} // namespace

EditorCard::EditorCard(const QString& title, QWidget* parent)
    : QFrame(parent), m_title(new QLabel(title)), m_stack(new QVBoxLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stack->setContentsMargins(14, 14, 14, 14);
    m_stack->setSpacing(10);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 0.92);
    font.setWeight(QFont::DemiBold);
    m_title->setFont(font);
    m_stack->addWidget(m_title);
}

QString EditorCard::title() const
{
    return m_title->text();
}

void EditorCard::addContent(QWidget* content)
{
    const bool grows = content->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    m_stack->addWidget(content, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
}

void EditorCard::addContent(QLayout* content)
{
    m_stack->addLayout(content);
}

void EditorCard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.04f);
    QColor border = fill;
    border.setAlphaF(0.08f);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}
