#include "Pointer.h"

#include <QCursor>
#include <QGuiApplication>

QPointF Pointer::location()
{
    return QCursor::pos();
}

bool Pointer::anyButtonPressed()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}
