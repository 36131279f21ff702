#include "RemadePage.h"

#include <QScrollArea>

QWidget* RemadePage::makeContent(QWidget* parent)
{
    m_scroll = new QScrollArea(parent);
    m_scroll->setObjectName(m_scrollName);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    return m_scroll;
}

void RemadePage::selected()
{
    delete m_scroll->takeWidget();
    m_scroll->setWidget(makeView());
}

void RemadePage::left()
{
    delete m_scroll->takeWidget();
}
