/*
 * Shows a symbol pixmap beside a text and keeps the two alike. The text label follows font and
 * palette by itself, but a pixmap is fixed once drawn, so new symbols, font or palette changes and
 * each showing lead to paintSymbol, which reads the current values.
 */
#include "SymbolLabel.h"

#include "ExtrasSymbol.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, QPalette::ColorRole role, QWidget* parent)
    : QWidget(parent), m_role(role), m_icon(new QLabel(this)), m_text(new QLabel(this))
{
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    // Set on the whole widget: the text label inherits it and paintSymbol measures it. The
    // FontChange it sends can reach paintSymbol at once, so m_icon must exist by now.
    setFont(caption);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setForegroundRole(role);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_icon);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setContent(symbol, text);
}

QString SymbolLabel::text() const
{
    return m_text->text();
}

void SymbolLabel::setContent(const QString& symbol, const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
    if (symbol != m_symbol) {
        m_symbol = symbol;
        paintSymbol();
    }
}

void SymbolLabel::paintSymbol()
{
    // Whole points, a little under the line height: 16 gives 14.4, so 14.
    const double side = std::round(QFontMetricsF(font()).height() * 0.9);
    m_icon->setPixmap(ExtrasSymbol::pixmap(m_symbol, side, palette().color(m_role), devicePixelRatioF()));
}

void SymbolLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        paintSymbol();
}

void SymbolLabel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The screen's pixel ratio is known once shown.
    paintSymbol();
}
