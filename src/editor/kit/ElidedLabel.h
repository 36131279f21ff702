#pragma once

#include <QLabel>

// One line of plain text, shortened with "…" in the given place to the width it is given instead of widening
// its row, placed by its alignment; the whole text stays in text().
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    // The text as drawn in the current width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};
