// dock-vantrel-icon-writer set|remove <root> <Mac path of the app>
// Run by the administrator's approval (pkexec). For "set" the PNG comes on standard input. Prints "ok" or
// "failed".
#include "PrivilegedIconWrite.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// At most limit bytes; false when there are more or the read fails.
bool readInput(std::string& bytes, std::size_t limit)
{
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit)
            return false;
    }
}

int answer(bool ok)
{
    std::fputs(ok ? "ok\n" : "failed\n", stdout);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return answer(false);
    const std::string mode = argv[1];
    const std::string root = argv[2];
    const std::string path = argv[3];
    if (mode == "remove")
        return answer(PrivilegedIconWrite::removeIcon(root, path));
    if (mode != "set")
        return answer(false);
    std::string png;
    if (!readInput(png, PrivilegedIconWrite::maximumIconSize))
        return answer(false);
    return answer(PrivilegedIconWrite::setIcon(root, path, png));
}
