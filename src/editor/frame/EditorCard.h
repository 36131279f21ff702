#pragma once

#include <QFrame>

class QLabel;
class QLayout;
class QVBoxLayout;

// The titled card of the editor's pages: the title in a small semibold font above its content, on a faint fill
// of the text colour with a hairline border. It fills the width it is given; content that does not grow keeps to
// the leading edge.
class EditorCard : public QFrame
{
    Q_OBJECT

public:
    explicit EditorCard(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void addContent(QWidget* content);
    void addContent(QLayout* content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QVBoxLayout* m_stack;
};
