#include "ShieldLabel.h"

#include "ShieldSymbol.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr int gap = 5;

} // namespace

ShieldLabel::ShieldLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The secondary colour of whichever scheme the application uses now.
    setForegroundRole(QPalette::PlaceholderText);
    updateIndent();
}

void ShieldLabel::updateIndent()
{
    setContentsMargins(int(std::ceil(ShieldSymbol::width(fontMetrics().height()))) + gap, 0, 0, 0);
}

void ShieldLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const int line = fontMetrics().height();
    // Level with the first line, however many lines the text takes.
    ShieldSymbol::paint(painter, QRectF(0, contentsRect().top(), ShieldSymbol::width(line), line),
                        palette().color(foregroundRole()));
}

void ShieldLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateIndent();
}
