#include "SheetFit.h"

#include <QLayout>
#include <QWidget>

void SheetFit::fitHeight(QWidget& sheet, int width)
{
    QLayout* layout = sheet.layout();
    if (!layout)
        return;
    for (QWidget* widget : sheet.findChildren<QWidget*>())
        widget->updateGeometry();
    for (QLayout* inner : sheet.findChildren<QLayout*>())
        inner->invalidate();
    // Activating sets the sheet's new minimum size first, so a shorter sheet is not held at the old one.
    layout->activate();
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    sheet.resize(width, height);
}
