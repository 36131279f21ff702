#include "Pointer.h"

#include "WindowServer.h"

#include <QCursor>
#include <QGuiApplication>

QPointF Pointer::location()
{
    return QCursor::pos();
}

bool Pointer::anyButtonPressed()
{
    return WindowServer::pointerButtonHeld().value_or(false) || QGuiApplication::mouseButtons() != Qt::NoButton;
}
