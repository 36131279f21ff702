#pragma once

#include <QColor>
#include <QIcon>

// The small rounded swatch that stands for a colour in menus and buttons.
class ColorSwatch
{
public:
    static QIcon icon(const QColor& color);
};
