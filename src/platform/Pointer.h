#pragma once

#include <QPointF>

// The mouse pointer as the window system has it. Positions are Qt's global coordinates: origin at the top left
// of the primary screen, Y growing downwards, the space of Accessibility coordinates on the stand-in Mac.
class Pointer
{
public:
    static QPointF location();
    // Whether a mouse button is held down, as far as this process's windows have seen.
    static bool anyButtonPressed();
};
