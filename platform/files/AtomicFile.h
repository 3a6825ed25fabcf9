#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A file replaced whole: the bytes go to a temporary file beside it, synced to the device, then
// renamed over it, so a reader finds the old file or the new one and never a part of either. A
// write that fails removes its temporary file only, leaves the old file as it was and throws
// StorageError naming the path and the operating system's reason.
class AtomicFile {
public:
    // A file the user asked for (a picture, a table), with the mode the user's umask gives new
    // files. The temporary file has a name of its own (created exclusively, never through a link);
    // a target that exists and is not a regular file (a symbolic link among them) is refused, and
    // the folder is synced after the rename.
    static void replace(const std::filesystem::path& path, std::string_view bytes);

    // In the folder open as folderFd (shown as folder): name replaced through temporaryName, a
    // fixed name the caller alone writes (a file left there by a crash is overwritten, a link is
    // not followed). The new file has the given mode; the folder is not synced.
    static void replaceAt(int folderFd, const std::filesystem::path& folder, const std::string& name,
                          const std::string& temporaryName, std::string_view bytes, mode_t mode);

    // Every byte written, through short writes and interruptions; false with errno set on failure.
    static bool writeAll(int fd, std::string_view bytes);
    // The file's data flushed down to the device; 0, or -1 with errno set.
    static int syncToDevice(int fd);
};

}  // namespace platform
