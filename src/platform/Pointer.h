#pragma once

#include <QPointF>

// The mouse pointer as the window system has it. Positions are Qt's global coordinates: origin at the top left
// of the primary screen, Y growing downwards, the space of Accessibility coordinates on the stand-in Mac.
class Pointer
{
public:
    static QPointF location();
    // Whether a mouse button is held down anywhere on the screen: the X server's pointer has one down, or Qt has seen
    // one pressed in this process's windows (all Qt sees, and all there is on a platform without the server's pointer).
    static bool anyButtonPressed();
};
