#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The displays, in the system's order with the primary screen first, in AppKit coordinates: origin at the
// bottom left of the primary screen, Y growing upwards. On the stand-in Mac they are the property list
// <root>/private/var/stand-in/screens.plist: an array of dictionaries with "frame" and optionally
// "visibleFrame" (the frame without menu bar and Dock; the frame when absent), each a dictionary of the numbers
// "x", "y", "width" and "height". When the file is missing, a GUI process takes Qt's screens.
class Screens
{
public:
    struct Screen
    {
        QRectF frame;
        QRectF visibleFrame;

        bool operator==(const Screen&) const = default;
    };

    static QString listPath();
    // Empty when the file cannot be read or any entry is malformed (a width or height not above 0 included),
    // and when there is no file and no Qt screen.
    static QList<Screen> list();
    static bool write(const QList<Screen>& screens);
};
