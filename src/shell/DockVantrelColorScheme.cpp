#include "DockVantrelColorScheme.h"

#include "editor/kit/DockVantrelStyle.h"

#include <QApplication>
#include <QColor>

bool DockVantrelColorScheme::isDark(DockVantrelAppearance appearance, bool systemIsDark)
{
    switch (appearance) {
    case DockVantrelAppearance::light:
        return false;
    case DockVantrelAppearance::dark:
        return true;
    case DockVantrelAppearance::system:
        break;
    }
    return systemIsDark;
}

QPalette DockVantrelColorScheme::palette(bool dark)
{
    const QColor window = dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xec, 0xec, 0xec);
    const QColor base = dark ? QColor(0x2b, 0x2b, 0x2b) : QColor(0xff, 0xff, 0xff);
    const QColor text = dark ? QColor(0xf2, 0xf2, 0xf2) : QColor(0x1d, 0x1d, 0x1f);
    const QColor button = dark ? QColor(0x3a, 0x3a, 0x3c) : QColor(0xf6, 0xf6, 0xf6);
    // Dark enough for white text on it to read 4.5 : 1, light enough to stand 3 : 1 from a dark card as a focus ring.
    const QColor accent(0x0a, 0x72, 0xe8);
    QPalette palette(button, window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0x32, 0x32, 0x32) : QColor(0xf4, 0xf5, 0xf5));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    // Hairlines: the shade derived from a dark button would vanish on a dark card.
    if (dark)
        palette.setColor(QPalette::Mid, QColor(0x54, 0x54, 0x58));
    palette.setColor(QPalette::PlaceholderText, dark ? QColor(0x98, 0x98, 0x9d) : QColor(0x63, 0x63, 0x66));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, dark ? QColor(0x41, 0x9c, 0xff) : QColor(0x00, 0x60, 0xc7));
    const QColor disabled = dark ? QColor(0x6e, 0x6e, 0x73) : QColor(0xa1, 0xa1, 0xa6);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

void DockVantrelColorScheme::apply(bool dark)
{
    // The style first: a new style hands the widgets its own palette.
    if (!qobject_cast<DockVantrelStyle*>(QApplication::style()))
        QApplication::setStyle(new DockVantrelStyle);
    QApplication::setPalette(palette(dark));
}
