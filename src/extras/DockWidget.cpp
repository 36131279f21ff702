#include "DockWidget.h"

QString DockWidget::ownerIdentifier()
{
    return QStringLiteral("local.varnokit");
}
