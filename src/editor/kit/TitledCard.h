#pragma once

#include <QFrame>

class QLabel;
class QLayout;
class QVBoxLayout;

// A card of the editor's pages: the title in a small semibold font above its content, on a faint fill of the text
// colour with a hairline border. It fills the width it is given; content that does not grow keeps to the leading
// edge. The editor card and the compact dashboard card differ only in their Style.
class TitledCard : public QFrame
{
    Q_OBJECT

public:
    struct Style
    {
        int padding = 14;
        int spacing = 10;
        // The compact card: content at the top leading corner, in the title's size; the title on one line; the
        // outline a continuous rounded rectangle.
        bool compact = false;
    };

    TitledCard(const QString& title, const Style& style, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    void addContent(QWidget* content);
    void addContent(QLayout* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_stack;
    bool m_compact;
};
