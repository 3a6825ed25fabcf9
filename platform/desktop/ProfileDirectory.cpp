/*
 * Finds the folder for the player's profile and makes it exist. Resolving builds an absolute path
 * from the explicit option, XDG_DATA_HOME or HOME, in that order, and creates nothing; creating
 * then walks that path from the root and makes each missing folder. prepareProfileDirectory runs
 * the two in that order.
 */
#include "platform/desktop/ProfileDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/StorageError.h"
#include "platform/files/OsError.h"
#include "platform/files/UniqueFd.h"

namespace platform {
namespace {

// Makes the new directory entry itself durable, as syncing a directory covers only its own entries.
void syncParent(const std::filesystem::path& directory) {
    UniqueFd parent(::open(directory.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A parent that cannot be opened or synced does not stop the creation.
    if (parent) ::fsync(parent.get());
}

// Absolute, without "." and ".." steps, doubled slashes or a trailing slash.
std::filesystem::path tidy(const std::filesystem::path& path) {
    std::filesystem::path clean = std::filesystem::absolute(path).lexically_normal();
    // A trailing slash leaves an empty last name, so "/a/b/" becomes "/a/b"; the root has no
    // relative part and stays "/".
    if (!clean.has_filename() && clean.has_relative_path()) clean = clean.parent_path();
    return clean;
}

}  // namespace

std::filesystem::path resolveProfileDirectory(const std::optional<std::string>& explicitDir,
                                              const EnvironmentLookup& environment) {
    if (explicitDir) {
        if (explicitDir->empty()) throw StorageError("--profile-dir needs a directory");
        return tidy(*explicitDir);
    }
    std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over like an unset one, not reported, and HOME
    // decides.
    if (dataHome && std::filesystem::path(*dataHome).is_absolute()) {
        return tidy(std::filesystem::path(*dataHome) / "corvalin");
    }
    std::optional<std::string> home = environment("HOME");
    if (!home || home->empty()) {
        throw StorageError(
            "cannot find the profile directory: HOME is not set (give one with --profile-dir DIR)");
    }
    if (!std::filesystem::path(*home).is_absolute()) {
        throw StorageError("cannot find the profile directory: HOME (" + *home +
                           ") is not an absolute path (give one with --profile-dir DIR)");
    }
    return tidy(std::filesystem::path(*home) / ".local" / "share" / "corvalin");
}

void createProfileDirectory(const std::filesystem::path& directory) {
    // With no trailing slash left, the last component is the profile folder itself, which isTarget
    // relies on.
    const std::filesystem::path target = tidy(directory);
    std::filesystem::path prefix;
    for (auto it = target.begin(); it != target.end(); ++it) {
        prefix /= *it;
        const bool isTarget = std::next(it) == target.end();
        // Only the profile folder is closed to other users (0700); missing parents get 0755, both
        // subject to the umask. A folder that already exists keeps its mode.
        if (::mkdir(prefix.c_str(), isTarget ? 0700 : 0755) == 0) {
            syncParent(prefix);
            continue;
        }
        // Trying mkdir first means a folder made meanwhile by another process gives EEXIST and is
        // accepted.
        if (errno != EEXIST) throwOsError("cannot create directory", prefix, errno);
        struct stat info {};
        // EEXIST also comes for files and links. stat follows links, so a link to a directory
        // passes, while a plain file ends in ENOTDIR.
        if (::stat(prefix.c_str(), &info) < 0) throwOsError("cannot create directory", prefix, errno);
        if (!S_ISDIR(info.st_mode)) throwOsError("cannot create directory", prefix, ENOTDIR);
    }
}

std::filesystem::path prepareProfileDirectory(const std::optional<std::string>& explicitDir,
                                              const EnvironmentLookup& environment) {
    std::filesystem::path directory = resolveProfileDirectory(explicitDir, environment);
    createProfileDirectory(directory);
    return directory;
}

}  // namespace platform
