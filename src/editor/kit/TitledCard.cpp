/*
 * Stacks a title and any added content in one vertical layout over a painted card. The style is
 * used up in the constructor except for its compact flag, which painting needs later.
 */
#include "TitledCard.h"

#include "CardSurface.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TitledCard::TitledCard(const QString& title, const Style& style, QWidget* parent)
    : QFrame(parent), m_title(new QLabel(title)), m_stack(new QVBoxLayout(this)), m_compact(style.compact)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stack->setContentsMargins(style.padding, style.padding, style.padding, style.padding);
    m_stack->setSpacing(style.spacing);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    if (m_compact) {
        m_stack->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The content's default font is the title's size, so the controls come out compact.
        QFont content = font();
        content.setPointSizeF(content.pointSizeF() * 0.92);
        setFont(content);
        // The title label has no parent until it joins the stack, so it is given the card's font
        // by hand.
        titleFont = content;
    } else {
        m_title->setWordWrap(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 0.92);
    }
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_stack->addWidget(m_title);
}

QString TitledCard::title() const
{
    return m_title->text();
}

void TitledCard::setTitle(const QString& title)
{
    m_title->setText(title);
}

void TitledCard::addContent(QWidget* content)
{
    // Expanding and MinimumExpanding carry the flag, Preferred does not. Without an alignment a
    // widget fills the card's width; with AlignLeft it keeps to its size hint.
    const bool grows = content->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    m_stack->addWidget(content, 0, grows ? Qt::Alignment() : Qt::AlignLeft);
}

void TitledCard::addContent(QLayout* content)
{
    m_stack->addLayout(content);
}

void TitledCard::paintEvent(QPaintEvent* event)
{
    // The frame comes first, the card surface over it; child widgets are painted later and so lie
    // on top.
    QFrame::paintEvent(event);
    QPainter painter(this);
    CardSurface::paint(painter, QRectF(rect()), palette(), {0.04f, 0.08f}, m_compact);
}
