/*
 * Reads whole files into memory under a size cap, for callers that must not hang or run out of
 * memory on an odd file. The path version opens and checks the file, then leaves the reading to
 * the descriptor version.
 */
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/StorageError.h"
#include "platform/files/OsError.h"
#include "platform/files/UniqueFd.h"

namespace platform {

std::optional<std::string> readAtMost(int fd, size_t limit) {
    std::string bytes;
    char buffer[16384];
    for (;;) {
        // With limit 10 and 8 bytes held, want is 3; an eleventh byte shows the file is too long,
        // and want then becomes 0.
        size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        if (want == 0) return bytes;
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

std::string readRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) throwOsError("cannot read", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) < 0) throwOsError("cannot read", path, errno);
    // Checked on the open descriptor, so the file tested is the one read.
    if (!S_ISREG(st.st_mode)) throw StorageError(path.string() + " is not a regular file");
    std::optional<std::string> bytes = readAtMost(fd.get(), maxBytes);
    if (!bytes) throwOsError("cannot read", path, errno);
    return *bytes;
}

}  // namespace platform
