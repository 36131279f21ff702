/*
 * Supplies the Overview grid's contents and column count from its arguments alone, with no state
 * kept. The flag changes some detail texts but not the number or order of the cards, so a list
 * fetched later can be matched by index with widgets built from an earlier one.
 */
#include "OverviewCards.h"

QList<OverviewCards::Card> OverviewCards::cards(bool nativeBlocked)
{
    // The choice falls at run time, and QStringLiteral accepts only a literal, hence the
    // conversion.
    const auto either = [nativeBlocked](const char* blocked, const char* available) {
        return QString::fromUtf8(nativeBlocked ? blocked : available);
    };
    return {
        {QStringLiteral("dock.rectangle"), QStringLiteral("Dock Appearance"),
         either("Standard settings and advanced previews", "Glass, colors, and corners"), EditorSection::dock},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("Icon Customization"),
         either("Replace supported app icons", "Shape and color Dock icons, or replace app artwork"),
         EditorSection::appIcons},
        {QStringLiteral("rectangle.on.rectangle"), QStringLiteral("Window Previews"),
         QStringLiteral("Switch windows from the Dock"), EditorSection::windowPreviews},
        {QStringLiteral("macwindow"), QStringLiteral("System Appearance"),
         either("App window and Finder sidebar corners", "Adjust Finder and app windows"),
         EditorSection::systemAppearance},
        {QStringLiteral("square.grid.2x2.fill"), QStringLiteral("Dock Widgets"),
         QStringLiteral("Add a clock, calendar, or battery indicator"), EditorSection::widgets},
        {QStringLiteral("square.on.square"), QStringLiteral("My Profiles"), QStringLiteral("Reuse saved Dock settings"),
         std::nullopt},
    };
}

int OverviewCards::columns(int width)
{
    // 649 gives two columns, 650 three; a narrow width never goes below two.
    return width >= threeColumnWidth ? 3 : 2;
}
