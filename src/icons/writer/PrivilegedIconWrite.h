#pragma once

#include <string>

// The part of the icon writer that runs as the administrator. It takes no one's word for the path: the root must
// be a folder of the user who asked for the approval, the Mac path must name an app bundle under /Applications
// that is not inside another bundle, every folder from "/" on is opened without following symlinks, and the icon file
// is written relative to the opened bundle, so nothing can be swapped in between the test and the write. The icon's
// bytes are only checked to be a PNG, never decoded.
class PrivilegedIconWrite
{
public:
    static constexpr std::size_t maximumIconSize = 4 * 1024 * 1024;
    // A temporary icon file unchanged for longer (in seconds) is a leftover of a writer that was stopped.
    static constexpr long staleTemporaryAge = 5 * 60;

    // The path's own tests: "/Applications/…/<name>.app" (extension in any case), no empty, "." or ".."
    // component, and no folder on the way that ends in ".app".
    static bool acceptablePath(const std::string& macPath);
    // The PNG signature followed by a well-formed IHDR chunk.
    static bool isPng(const std::string& bytes);

    // Writes the PNG as the bundle's custom icon ("Icon\r"), replacing any that is there.
    static bool setIcon(const std::string& root, const std::string& macPath, const std::string& png);
    // Removes the bundle's custom icon; true when none is left.
    static bool removeIcon(const std::string& root, const std::string& macPath);

private:
    // An open descriptor of the bundle folder, or -1.
    static int openBundle(const std::string& root, const std::string& macPath);
};
