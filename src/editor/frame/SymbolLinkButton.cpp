/*
 * Implements a link-like button that paints a shield and its text itself, either elided on one
 * line or wrapped over several. The size functions and paintEvent share the same margin and
 * indent, so the space asked for matches the space drawn in; a change to one side has to be made
 * on the other. The shield's size follows the font that the constructor scales.
 */
#include "SymbolLinkButton.h"

#include "ShieldSymbol.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <climits>
#include <cmath>

namespace {

constexpr int gap = 4;
constexpr int margin = 1;

} // namespace

SymbolLinkButton::SymbolLinkButton(bool wraps, qreal scale, QFont::Weight weight, QWidget* parent)
    : QAbstractButton(parent), m_wraps(wraps)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A wrapping button takes the height its lines need at the width it is given.
    QSizePolicy policy(QSizePolicy::Preferred, wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    setFont(font);
}

int SymbolLinkButton::indent() const
{
    // Rounded up to whole pixels so that the text starts clear of the shield: a line height of 16
    // gives 12.8, so 13 + 4 = 17.
    return int(std::ceil(ShieldSymbol::width(fontMetrics().height()))) + gap;
}

QSize SymbolLinkButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // This is the size on a single line, also for a wrapping button, whose real height comes from
    // heightForWidth.
    return {margin * 2 + indent() + metrics.horizontalAdvance(text()), margin * 2 + metrics.height()};
}

QSize SymbolLinkButton::minimumSizeHint() const
{
    // One wide letter and an ellipsis is the least width; paintEvent elides whatever does not fit.
    if (!m_wraps)
        return {margin * 2 + indent() + fontMetrics().horizontalAdvance(QStringLiteral("W…")), sizeHint().height()};
    // Wrapping: as narrow as its longest word.
    int widest = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    return {margin * 2 + indent() + widest, sizeHint().height()};
}

int SymbolLinkButton::heightForWidth(int width) const
{
    if (!m_wraps)
        return sizeHint().height();
    // At least one pixel, so a width smaller than the margins and indent still gives a valid
    // rectangle to wrap in.
    const int textWidth = std::max(1, width - margin * 2 - indent());
    // The practically unlimited height lets the result cover all the wrapped lines.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, textWidth, INT_MAX), Qt::TextWordWrap, text());
    // The floor of one line keeps room for the shield when the text is empty.
    return margin * 2 + std::max(bounds.height(), fontMetrics().height());
}

void SymbolLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The group follows the enabled state alone, so the link keeps its active colour in a window
    // that is not active.
    QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Link);
    if (isDown())
        color = color.darker(130);
    const QRect content = rect().adjusted(margin, margin, -margin, -margin);
    const int line = fontMetrics().height();
    // indent() less the gap is the shield's rounded-up width, so its box ends exactly where the
    // gap begins.
    ShieldSymbol::paint(painter, QRectF(content.left(), content.top(), indent() - gap, line), color);

    painter.setPen(color);
    const QRect textRect = content.adjusted(indent(), 0, 0, 0);
    if (m_wraps)
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    else
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
