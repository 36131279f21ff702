#pragma once

#include <QString>

// The Screen Recording permission. X11 lets every client read every window, so on the stand-in Mac the
// permission is the file <root>/private/var/stand-in/screen-capture.plist: a dictionary whose Boolean "granted"
// says whether Dock Vantrel may capture other apps' windows (missing, unreadable or not a Boolean: not
// granted). Each request while not granted adds one to its integer "requestCount".
class ScreenCaptureAccess
{
public:
    static QString path();
    // Whether capture is allowed, without asking the user.
    static bool preflight();
    // The same; when not granted, the system's prompt is shown (once more; it does not wait for the user).
    static bool request();
};
