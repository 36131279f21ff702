/*
 * Keeps a flat button's text in the palette's link colour by copying Link into ButtonText, once on
 * construction and again after each palette change.
 */
#include "LinkButton.h"

#include <QEvent>

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    takeLinkColour();
}

void LinkButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        takeLinkColour();
}

void LinkButton::takeLinkColour()
{
    QPalette colours = palette();
    bool changed = false;
    // The disabled group is left out. The palette change sent by setPalette() ends here on its
    // second pass, as the colours then match and nothing is set.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor link = colours.color(group, QPalette::Link);
        if (colours.color(group, QPalette::ButtonText) != link) {
            colours.setColor(group, QPalette::ButtonText, link);
            changed = true;
        }
    }
    // Setting the palette sends a change of its own: only when the colours differ.
    if (changed)
        setPalette(colours);
}
