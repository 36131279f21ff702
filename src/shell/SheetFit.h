#pragma once

class QWidget;

// Sheets of a fixed width whose height follows their content: wrapped texts that change, groups that open.
namespace SheetFit {

// Resizes the sheet to the height its layout needs at the given width, after dropping the sizes its layouts and
// layout items keep from before (a layout item caches its widget's height for a width until told otherwise).
void fitHeight(QWidget& sheet, int width);

} // namespace SheetFit
