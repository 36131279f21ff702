/*
 * Puts a custom icon into an app bundle or takes it out, working through an open folder descriptor
 * rather than by full path. setIcon and removeIcon both go through openBundle, which tests the
 * path as text, opens the root as a folder of the approving user and walks down to the bundle; the
 * descriptor it gives is theirs to close. Both then clear stale temporary files before touching
 * the icon. setIcon fills a temporary file in the bundle and renames it, so temporaryName and
 * isTemporaryName have to agree on the naming.
 */
#include "PrivilegedIconWrite.h"

#include "platform/StaleTemporaryFiles.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const iconFileName = "Icon\r";
const std::string temporaryPrefix = ".Icon.";
constexpr std::size_t temporaryLetters = 12;

// Empty parts are kept, so leading, doubled and trailing slashes stay visible to the caller:
// "/Applications/X.app" gives "", "Applications", "X.app". An empty path gives one empty part.
std::vector<std::string> split(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

bool endsWithAppExtension(const std::string& name)
{
    // Without this test size() - 4 would wrap round and substr would throw.
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".app";
}

// The caller makes sure that at + 3 lies inside bytes. The casts to unsigned char keep bytes from
// 0x80 up from being sign-extended over the higher bits.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint32_t crc32(const std::string& bytes, std::size_t at, std::size_t length)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = at; i < at + length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// write may take fewer bytes than offered, so the loop goes on from done. On false the file may be
// partly written, and setIcon unlinks it.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string temporaryName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string name = temporaryPrefix;
    // The - 1 leaves out the array's terminating null, which would cut the name short in c_str().
    for (std::size_t i = 0; i < temporaryLetters; ++i)
        name += letters[device() % (sizeof letters - 1)];
    return name;
}

bool isTemporaryName(std::string_view name)
{
    const std::string text(name);
    // The length must match exactly, 6 + 12 = 18 characters, so "Icon\r" itself is never taken for
    // a leftover.
    if (text.size() != temporaryPrefix.size() + temporaryLetters ||
        text.compare(0, temporaryPrefix.size(), temporaryPrefix) != 0)
        return false;
    for (std::size_t i = temporaryPrefix.size(); i < text.size(); ++i) {
        if (!std::islower(static_cast<unsigned char>(text[i])) && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

void removeStaleTemporaryFiles(int bundle)
{
    StaleTemporaryFiles::remove(bundle, isTemporaryName, PrivilegedIconWrite::staleTemporaryAge);
}

// The user who asked for the approval: pkexec names them in PKEXEC_UID; without it, whoever runs the writer.
bool approvingUser(uid_t& user)
{
    const char* text = std::getenv("PKEXEC_UID");
    if (!text) {
        user = ::getuid();
        return true;
    }
    // A variable that is set but empty is refused rather than replaced by getuid(), which under
    // pkexec would be root.
    if (!*text)
        return false;
    unsigned long value = 0;
    for (const char* c = text; *c; ++c) {
        // The bound is tested before multiplying, so value stays small however many digits follow.
        if (!std::isdigit(static_cast<unsigned char>(*c)) || value > 0xffffffffUL / 10)
            return false;
        value = value * 10 + static_cast<unsigned long>(*c - '0');
    }
    // 4294967295 is uid_t's -1, which Unix calls use for "no user", so 4294967294 is the highest
    // number accepted.
    if (value > 0xfffffffeUL)
        return false;
    user = static_cast<uid_t>(value);
    return true;
}

// Opens the root folder one component at a time without following links; it must belong to the approving user.
int openRoot(const std::string& root)
{
    uid_t user = 0;
    if (root.empty() || root[0] != '/' || !approvingUser(user))
        return -1;
    int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    for (const std::string& part : split(root.substr(1))) {
        // Doubled and trailing slashes do no harm here: "/home//user/" opens the same folder as
        // "/home/user".
        if (part.empty())
            continue;
        if (part == "." || part == "..") {
            ::close(folder);
            return -1;
        }
        const int next = ::openat(folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        if (next < 0)
            return -1;
        folder = next;
    }
    // The owner is read from the open descriptor, so the folder tested is the one used. Only the
    // last folder has to belong to the user; those above it may be root's.
    struct stat info;
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user) {
        ::close(folder);
        return -1;
    }
    return folder;
}

} // namespace

bool PrivilegedIconWrite::acceptablePath(const std::string& macPath)
{
    const std::vector<std::string> parts = split(macPath);
    // "", "Applications", at least the bundle's name.
    if (parts.size() < 3 || !parts[0].empty() || parts[1] != "Applications")
        return false;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == "." || part == "..")
            return false;
        const bool last = i + 1 == parts.size();
        // One comparison holds two rules: the last part must end in ".app" and the earlier ones
        // must not. "/Applications/A.app/B.app" fails at A.app.
        if (endsWithAppExtension(part) != last)
            return false;
    }
    // The bundle's name is more than its extension.
    return parts.back().size() > 4;
}

bool PrivilegedIconWrite::isPng(const std::string& bytes)
{
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // Signature, chunk length and type, 13 bytes of IHDR data and the CRC make 33 bytes, so every
    // fixed offset read below lies inside bytes.
    if (bytes.size() < 8 + 8 + 13 + 4 || bytes.compare(0, 8, signature) != 0)
        return false;
    if (bigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return false;
    const int depth = static_cast<unsigned char>(bytes[24]);
    const int colour = static_cast<unsigned char>(bytes[25]);
    // PNG allows each colour type only certain depths: a palette image (3) stops at 8 bits, and
    // truecolour (2) with depth 4 is refused.
    const bool depthFits = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                           (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                           ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
    if (!depthFits || bytes[26] != 0 || bytes[27] != 0 || static_cast<unsigned char>(bytes[28]) > 1)
        return false;
    // The CRC covers the chunk's type and data but not its length: 17 bytes from offset 12, which
    // puts the stored value at 29.
    return crc32(bytes, 12, 4 + 13) == bigEndian32(bytes, 29);
}

int PrivilegedIconWrite::openBundle(const std::string& root, const std::string& macPath)
{
    if (!acceptablePath(macPath))
        return -1;
    int folder = openRoot(root);
    if (folder < 0)
        return -1;
    const std::vector<std::string> parts = split(macPath);
    // Starts at 1 because parts[0] is the empty text before the leading slash; "Applications" is
    // looked up inside the root.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const int next = ::openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        if (next < 0)
            return -1;
        folder = next;
    }
    struct stat info;
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        ::close(folder);
        return -1;
    }
    return folder;
}

bool PrivilegedIconWrite::setIcon(const std::string& root, const std::string& macPath, const std::string& png)
{
    // Tested before anything is opened, so refused bytes leave the bundle untouched.
    if (png.size() > maximumIconSize || !isPng(png))
        return false;
    const int bundle = openBundle(root, macPath);
    if (bundle < 0)
        return false;
    removeStaleTemporaryFiles(bundle);
    // A new file renamed over the old one: an existing "Icon\r" that is a link (hard or symbolic) is replaced,
    // never written through.
    std::string name;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        name = temporaryName();
        fd = ::openat(bundle, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; any other error would come back with a
        // new name too.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        ::close(bundle);
        return false;
    }
    // fchmod sets the mode again because the umask may have narrowed the one given to openat.
    // fsync comes before the rename, so the icon's name is not given to bytes still waiting to be
    // written.
    bool ok = writeAll(fd, png) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::renameat(bundle, name.c_str(), bundle, iconFileName) == 0;
    if (!ok)
        ::unlinkat(bundle, name.c_str(), 0);
    ::close(bundle);
    return ok;
}

bool PrivilegedIconWrite::removeIcon(const std::string& root, const std::string& macPath)
{
    const int bundle = openBundle(root, macPath);
    if (bundle < 0)
        return false;
    removeStaleTemporaryFiles(bundle);
    // errno is looked at only when unlinkat failed, and before close can change it.
    const bool ok = ::unlinkat(bundle, iconFileName, 0) == 0 || errno == ENOENT;
    ::close(bundle);
    return ok;
}
