#pragma once

#include "editor/frame/EditorSection.h"

#include <QList>
#include <QString>
#include <optional>

// The Overview page's six cards in their order: symbol, title, the detail for whether native theming is blocked,
// and the page each opens; the last opens the profile browser instead.
namespace OverviewCards {

struct Card
{
    QString symbol;
    QString title;
    QString detail;
    // Nothing for "My Profiles", which opens the profile browser over the page.
    std::optional<EditorSection> section;
};

QList<Card> cards(bool nativeBlocked);
// The grid takes three columns from this width on, two below it.
constexpr int threeColumnWidth = 650;
int columns(int width);

} // namespace OverviewCards
