/*
 * Examines paths through stat calls without opening them, so a FIFO cannot block the check itself.
 * The two problem functions return the first reason found, or nothing; sameFile compares places
 * rather than spelling and also answers for files that do not exist yet.
 */
#include "platform/desktop/PathCheck.h"

#include <sys/stat.h>

#include <system_error>

namespace platform {
namespace {

// What kind of file st describes, for a line that refuses it.
std::string fileKind(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a file";
}

// A bare name such as "b.png" has an empty parent, which stat would refuse, so "." stands in for
// it.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The path with its folder resolved (links, "..", relative to here); the last name as it is.
std::filesystem::path resolvedPlace(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folderOf(path), ec), ec);
    // Without a resolved folder only the text is tidied: "a/../b" becomes "b", links not
    // consulted.
    if (ec) return path.lexically_normal();
    return folder / path.filename();
}

}  // namespace

std::optional<std::string> outputFileProblem(const std::filesystem::path& path, const std::string& shown) {
    struct stat st {};
    if (path.empty() || !path.has_filename()) return shown + " is not a file name";
    if (::stat(folderOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "cannot write " + shown + ": no such folder";
    // lstat looks at a link itself, even a dangling one, so the regular-file test below refuses
    // it.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;  // a new file
    if (S_ISDIR(st.st_mode)) return shown + " is a folder";
    if (!S_ISREG(st.st_mode)) return shown + " is not a regular file (" + fileKind(st) + ")";
    return std::nullopt;
}

std::optional<std::string> inputFileProblem(const std::filesystem::path& path, const std::string& shown) {
    struct stat st {};
    // stat follows links here, so a link to a regular file is accepted as input.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return "cannot read " + shown + " (missing or not accessible)";
    if (S_ISDIR(st.st_mode)) return shown + " is a folder";
    if (!S_ISREG(st.st_mode)) return shown + " is not a regular file (" + fileKind(st) + ")";
    return std::nullopt;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a == b) return true;
    struct stat sa {};
    struct stat sb {};
    // Device and inode together identify a file, whatever names or links lead to it.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // At least one path cannot be examined, so compare where they would lie: "./b.png" and "b.png"
    // match.
    return resolvedPlace(a) == resolvedPlace(b);
}

}  // namespace platform
