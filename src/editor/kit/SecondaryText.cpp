/*
 * Tints labels through a palette role, so the colour follows palette changes with nothing stored
 * here.
 */
#include "SecondaryText.h"

#include <QLabel>

namespace SecondaryText {

QLabel* shown(QLabel* label)
{
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* label(const QString& text, const QString& name, double scale, bool wrap, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    shown(label);
    if (scale != 1) {
        // Read after the parent is set: the inherited font is scaled, so 10 pt at 1.2 gives 12.
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        label->setFont(font);
    }
    return label;
}

} // namespace SecondaryText
