#pragma once

#include "EditorPage.h"

#include <QString>

class QScrollArea;

// A page whose view is made anew each time the page is selected and dropped when it is left, so that leaving ends
// the view's watches and coming back starts them afresh. The view fills a scroll area named as given.
class RemadePage : public EditorPage
{
public:
    explicit RemadePage(const QString& scrollName) : m_scrollName(scrollName) {}

    QWidget* makeContent(QWidget* parent) override;
    void selected() override;
    void left() override;

protected:
    // The view, owned by the scroll area once made.
    virtual QWidget* makeView() = 0;
    // The scroll area: a context for connections that end with the page's content.
    QScrollArea* scroll() const { return m_scroll; }

private:
    QString m_scrollName;
    QScrollArea* m_scroll = nullptr;
};
