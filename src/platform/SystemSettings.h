#pragma once

#include <QUrl>

// System Settings, opened at a pane by its "x-apple.systempreferences:" address. On the stand-in Mac each
// opening appends the address and a line break to <root>/private/var/stand-in/system-settings.log.
class SystemSettings
{
public:
    static QString logPath();
    static void open(const QUrl& url);
};
