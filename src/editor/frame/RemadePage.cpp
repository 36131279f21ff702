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

// The view goes once the event that changed the page has been handled, which may have come from the view itself.
void RemadePage::selected()
{
    if (QWidget* view = m_scroll->takeWidget())
        view->deleteLater();
    m_scroll->setWidget(makeView());
}

void RemadePage::left()
{
    if (QWidget* view = m_scroll->takeWidget())
        view->deleteLater();
}
