#pragma once

#include <QProxyStyle>

class QScrollArea;
class QStyleOptionSlider;

// The application's style: Fusion, with the kit's controls drawn so they can be seen and read in both schemes.
// A control that has the focus is drawn inside a 2-pixel ring of the accent colour, 3 pixels in from its edge, so
// the ring stands apart from a fill of the same colour; checkboxes, fields, buttons and slider tracks outline
// themselves in the boundary colour; a disabled slider loses its accent and its handle fades;
// a scroll bar's thumb is filled in the boundary colour.
class DockVantrelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    DockVantrelStyle();

    // The outline of a control in a scheme: window colour and text colour mixed, dark or light enough to stand
    // out 3 : 1 from the window, the cards and fields.
    static QColor boundary(const QPalette& palette);
    static QColor focusRing(const QPalette& palette);
    // The room a focused control leaves for its ring.
    static constexpr int focusInset = 3;
    // A 2-pixel ring along the inside of rect.
    static void drawFocusRing(QPainter* painter, const QRectF& rect, qreal radius, const QPalette& palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool holdsControls(const QScrollArea* area);
    void drawCheckBox(const QStyleOption* option, QPainter* painter) const;
    void drawButtonPanel(const QStyleOption* option, QPainter* painter) const;
    void drawFieldFrame(const QStyleOption* option, QPainter* painter) const;
    void drawSlider(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const;
    void drawScrollBarThumb(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const;
};
