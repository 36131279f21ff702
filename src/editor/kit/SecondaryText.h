#pragma once

#include <QString>

class QLabel;
class QWidget;

// Text that stands back from the body of a page, a card or a sheet: the secondary colour of whichever scheme the
// application uses now.
namespace SecondaryText {

// Shows label in the secondary colour; returns it.
QLabel* shown(QLabel* label);
// A new plain-text label in the secondary colour, named; a scale other than 1 makes its font that much of the
// font it would inherit, and wrap wraps it.
QLabel* label(const QString& text, const QString& name = {}, double scale = 1, bool wrap = false,
              QWidget* parent = nullptr);

} // namespace SecondaryText
