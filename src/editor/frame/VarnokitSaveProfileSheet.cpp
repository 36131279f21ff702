#include "SaveProfileSheet.h"
#include "Varnokit.h"

QWidget* Varnokit::saveProfileSheet(QWidget* parent)
{
    return new SaveProfileSheet(this, parent);
}
