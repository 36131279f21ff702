/*
 * Words the question and the outcome of turning password-free reapply on or off, with no state of
 * its own. title, message and button belong to the question, status to the result; pass the same
 * allow to all four, or the sentences will speak of different choices.
 */
#include "DeveloperAccessChoice.h"

QString DeveloperAccessChoice::title(bool allow)
{
    return allow ? QStringLiteral("Reapply without a password?") : QStringLiteral("Ask for a password again?");
}

QString DeveloperAccessChoice::message(bool allow)
{
    if (!allow)
        return QStringLiteral("Turns off the macOS Developer mode that Dock Vantrel turned on. An administrator "
                              "approves this change.");
    return QStringLiteral("Turns on macOS Developer mode (the same setting Xcode turns on), so Dock Vantrel can "
                          "reapply your Dock look after login without asking. Debugging tools you run can then "
                          "inspect your own apps without a password too. An administrator approves this once.");
}

QString DeveloperAccessChoice::button(bool allow)
{
    return allow ? QStringLiteral("Continue") : QStringLiteral("Ask for a Password");
}

QString DeveloperAccessChoice::status(bool ok, bool allow)
{
    // A failure reads the same in both directions, so allow matters only when ok is true.
    if (!ok)
        return QStringLiteral("The change wasn’t made. macOS needs an administrator to approve it.");
    return allow ? QStringLiteral("Dock Vantrel will reapply your Dock look without a password from now on.")
                 : QStringLiteral("macOS will ask for a password again when your Dock look is reapplied.");
}
