#pragma once

#include "Result.h"

#include <QString>

// The stand-in Mac: a folder that stands for the Mac's file system. Every absolute Mac path the program uses
// goes through path(); no other code joins the root by hand.
class MacRoot
{
public:
    // DOCK_VANTREL_ROOT, else $XDG_DATA_HOME/dock-vantrel/mac (~/.local/share/dock-vantrel/mac).
    static QString root();
    static bool usesDefaultRoot();

    // "/Applications/Safari.app" -> "<root>/Applications/Safari.app"; "~/Library" -> "<home>/Library".
    static QString path(const QString& macPath);

    static QString loginName();
    static QString home();
    static QString temporaryDirectory();
    static QString applicationSupportDirectory();
    static QString preferencesDirectory();

    // The folder of the template of a plain Mac, found beside the executable.
    static QString templateDirectory();
    // Fills the root from the template when it does not exist yet, makes a new home folder from the Mac's user
    // template, and makes sure the home's Preferences, Application Support and the temporary folder exist.
    static Result<void> prepare();
};
