#pragma once

#include <QLabel>

// The heading at the top of a page: the title as given (never translated or read as rich text), in the
// second-level title font, semibold, announced to accessibility as a heading.
class DockVantrelPageTitle : public QLabel
{
    Q_OBJECT

public:
    explicit DockVantrelPageTitle(const QString& title, QWidget* parent = nullptr);

    QString title() const { return text(); }
};
