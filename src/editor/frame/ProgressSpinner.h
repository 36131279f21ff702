#pragma once

#include <QBasicTimer>
#include <QWidget>

// The small indeterminate progress indicator: twelve spokes whose brightness turns once a second while the
// spinner is shown.
class ProgressSpinner : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressSpinner(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {14, 14}; }
    // The spoke drawn brightest, 0 to 11.
    int phase() const { return m_phase; }
    static void paint(QPainter& painter, const QRectF& bounds, int phase, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_phase = 0;
};
