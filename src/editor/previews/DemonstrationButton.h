#pragma once

#include <QAbstractButton>
#include <functional>

// A plain-style button of the window-preview demonstration: it draws what it is given, with nothing of a
// button's own look, and tells when the pointer comes onto it and leaves it.
class DemonstrationButton : public QAbstractButton
{
    Q_OBJECT

public:
    using Face = std::function<void(QPainter&, const QRectF&, bool highlighted)>;

    DemonstrationButton(Face face, const QSize& size, QWidget* parent = nullptr);

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    QSize sizeHint() const override { return m_size; }

Q_SIGNALS:
    void pointerEntered();
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Face m_face;
    QSize m_size;
    bool m_highlighted = false;
};
