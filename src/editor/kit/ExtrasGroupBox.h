#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// A group box of the extras pages: an optional title above a box on the cards' surface (CardSurface) that holds
// the content with a padding of 8 points. An outlined box carries an accent outline.
class ExtrasGroupBox : public QWidget
{
    Q_OBJECT

public:
    explicit ExtrasGroupBox(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QWidget* box() const { return m_box; }
    // Lays the content out in the box.
    void setContent(QLayout* content);
    bool outlined() const { return m_outlined; }
    void setOutlined(bool outlined);

private:
    QLabel* m_title = nullptr;
    QWidget* m_box;
    bool m_outlined = false;
};
