#pragma once

#include <QString>

// The Screen Recording permission on the stand-in Mac: <root>/private/var/stand-in/screen-capture.plist, a
// dictionary whose Boolean "granted" says whether Dock Vantrel may capture other apps' windows (missing,
// unreadable or not a Boolean: not granted). Each request while not granted adds one to its integer
// "requestCount", which stands for the system's prompt; an unreadable file is never rewritten.
class ScreenCaptureAccess
{
public:
    static QString path();

    // Whether capture is allowed, without asking the user.
    static bool preflight();
    // The same; when not allowed, the system's prompt is shown (it does not wait for the user).
    static bool request();
};
