#pragma once

#include <QString>
#include <optional>

// Accessibility on the stand-in Mac. Its files live in <root>/private/var/stand-in/accessibility:
// - trust.plist: a dictionary whose Boolean "trusted" says whether Dock Vantrel is trusted to use the
//   Accessibility interface (missing, unreadable or not a Boolean: not trusted); each prompt adds one to its
//   integer "promptCount".
// - dock-tree.plist: the Dock process's element tree, read by AXUIElement.
class Accessibility
{
public:
    static QString directory();
    static QString trustPath();
    static QString dockTreePath();

    // Whether this process is trusted, without asking the user.
    static bool isProcessTrusted();
    // The same; when not trusted, the system's prompt is shown once more (it does not wait for the user).
    static bool isProcessTrustedWithPrompt();

    // The tree file of a process, when the stand-in keeps one: only the running Dock's for now.
    static std::optional<QString> treePath(qint32 processIdentifier);
};
