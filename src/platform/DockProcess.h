#pragma once

#include <QString>
#include <optional>

// The running Dock's process. On the stand-in Mac launchd keeps it: the stand-in launchctl writes the decimal
// process identifier of com.apple.Dock.agent, with a line break, to
// <root>/private/var/stand-in/launchd/com.apple.Dock.agent.pid and gives it a new one on each restart.
class DockProcess
{
public:
    static QString identifierPath();
    // Nothing when the file is missing or holds anything but a positive decimal identifier: no Dock runs.
    static std::optional<qint32> processIdentifier();
};
