#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads what is left of fd to its end, or to one byte past limit (a file that long is read no
// further); nothing, with errno set, when a read fails.
std::optional<std::string> readAtMost(int fd, size_t limit);

// The bytes of the regular file at path, at most maxBytes + 1 of them (one more than the caller
// takes tells it the file is too long). It is opened without waiting, so that a FIFO in its place
// cannot hold the reader, and anything but a regular file is refused. Throws StorageError:
// "cannot read <path>: <the operating system's reason>" or "<path> is not a regular file".
std::string readRegularFile(const std::filesystem::path& path, size_t maxBytes);

}  // namespace platform
