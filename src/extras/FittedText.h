#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;

// One line of text that shrinks to fit a width, down to a smallest scale of its font; what still does not fit
// is cut with "…".
class FittedText
{
public:
    FittedText(const QString& text, const QFont& font, double width, double minimumScale, const QPaintDevice* device);

    const QString& text() const { return m_text; }
    const QFont& font() const { return m_font; }
    // The scale of the font that was needed, 1 when the text fits at its size.
    double scale() const { return m_scale; }
    double height() const { return m_height; }
    double width() const { return m_width; }

    // Draws the line centred in the box.
    void draw(QPainter& painter, const QRectF& box, const QColor& color) const;

private:
    QString m_text;
    QFont m_font;
    double m_scale = 1;
    double m_height = 0;
    double m_width = 0;
};
