#pragma once

#include <QString>

// The confirmation of password-free reapply at login, for turning it on (allow) or off, and the status sentence of
// the change.
class DeveloperAccessChoice
{
public:
    static QString title(bool allow);
    static QString message(bool allow);
    static QString button(bool allow);
    // After DeveloperAccess::set: what changed, or that an administrator did not approve it.
    static QString status(bool ok, bool allow);
};
