#pragma once

#include <QString>
#include <optional>

// Paths as the Mac sees them ("/Applications/Safari.app") and the file-system questions asked about them. Every
// call looks at the file through MacRoot::path, so the answers are the stand-in Mac's.
class MacPath
{
public:
    // "/Users/<login name>", the Mac path of MacRoot::home().
    static QString homePath();

    // Without ".", ".." and repeated or trailing slashes; a relative path is taken from "/". ".." never climbs
    // above "/".
    static QString standardized(const QString& macPath);

    // Symbolic links resolved, then standardized. An absolute link target inside the root's folder stands for
    // the Mac path of that place; any other absolute target is read as a Mac path. Components that do not exist
    // are kept as they are.
    static QString resolvingSymlinks(const QString& macPath);

    // The Mac path of a real path inside the root; nothing for a path outside it.
    static std::optional<QString> fromRealPath(const QString& realPath);

    // The name the Finder shows: the last component; "Macintosh HD" for "/".
    static QString displayName(const QString& macPath);
    static QString lastComponent(const QString& macPath);
    // The text after the last "." of the last component; "" when there is none. Trailing slashes do not count, so
    // a folder's file URL path ("/Applications/Notes.app/") has its folder's extension.
    static QString extension(const QString& macPath);
    // Whether the path names an app bundle by its extension: "app", without case, whatever the trailing slashes. The
    // file itself is not looked at.
    static bool hasApplicationExtension(const QString& path);

    // Both follow a final symlink, as the file manager does.
    static bool exists(const QString& macPath);
    static bool isDirectory(const QString& macPath);
    // Writable by the current user, with the process's effective identity.
    static bool isWritable(const QString& macPath);
    // A folder that the Finder shows as one item: a directory whose extension is one of the package extensions
    // (app, bundle, framework, plugin and the like), compared without case.
    static bool isPackage(const QString& macPath);
};
