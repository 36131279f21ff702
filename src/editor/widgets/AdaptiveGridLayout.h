#pragma once

#include <QLayout>
#include <QList>

// A grid of as many equal columns of at least the minimum width as the width holds (one at least), filled row by
// row, each row as high as its highest item.
class AdaptiveGridLayout : public QLayout
{
    Q_OBJECT

public:
    AdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget* parent = nullptr);
    ~AdaptiveGridLayout() override;

    static int columns(int width, int minimumColumnWidth, int spacing);
    int columns(int width) const { return columns(width, m_minimumColumnWidth, m_spacing); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (only measuring when apply is false) and gives the height taken.
    int arrange(const QRect& rect, bool apply) const;

    int m_minimumColumnWidth;
    int m_spacing;
    QList<QLayoutItem*> m_items;
};
