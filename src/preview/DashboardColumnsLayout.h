#pragma once

#include "DashboardColumns.h"

#include <QLayout>
#include <QList>

// A layout of two columns (usually two vertical stacks of cards) that stacks them when the width is too narrow.
class DashboardColumnsLayout : public QLayout
{
    Q_OBJECT

public:
    DashboardColumnsLayout(double spacing, double minimumColumnWidth, QWidget* parent = nullptr);
    ~DashboardColumnsLayout() override;

    const DashboardColumns& columns() const { return m_columns; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    QList<DashboardColumns::HeightForWidth> heights() const;

    DashboardColumns m_columns;
    QList<QLayoutItem*> m_items;
};
