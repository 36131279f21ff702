#pragma once

#include <QFrame>

class QLabel;
class QLayout;
class QVBoxLayout;

// The compact card of the pages: the title in a small semibold font above its content, 7 points apart and 10
// from the edges, on a faint fill of the text colour with a hairline border. It fills the width it is given and
// keeps its content at the top leading corner.
class DashboardCard : public QFrame
{
    Q_OBJECT

public:
    explicit DashboardCard(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void addContent(QWidget* content);
    void addContent(QLayout* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_stack;
};
