#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/StorageError.h"
#include "platform/files/OsError.h"
#include "platform/files/UniqueFd.h"

namespace platform {
namespace {

// Writes, syncs and closes the temporary file, then renames it over name; on failure the temporary
// file goes and the error names shownPath (the temporary file where only it is at fault).
void commitTemporary(int folderFd, UniqueFd fd, const std::string& temporaryName, const std::string& name,
                     std::string_view bytes, const std::filesystem::path& shownTemporary,
                     const std::filesystem::path& shownTarget) {
    auto fail = [&](const std::string& what, const std::filesystem::path& path) {
        int error = errno;
        ::unlinkat(folderFd, temporaryName.c_str(), 0);
        throwOsError(what, path, error);
    };
    if (!AtomicFile::writeAll(fd.get(), bytes)) fail("cannot write", shownTemporary);
    if (AtomicFile::syncToDevice(fd.get()) < 0) fail("cannot sync", shownTemporary);
    if (fd.close() < 0) fail("cannot write", shownTemporary);
    if (::renameat(folderFd, temporaryName.c_str(), folderFd, name.c_str()) < 0)
        fail("cannot replace", shownTarget);
}

// A name beside the target that no other write of this process or another uses at the same time.
std::string temporaryNameFor(const std::string& name, unsigned attempt) {
    static std::atomic<unsigned> writes{0};
    return "." + name.substr(0, 64) + "." + std::to_string(::getpid()) + "-" + std::to_string(writes++) +
           "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace

bool AtomicFile::writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int AtomicFile::syncToDevice(int fd) {
    // On macOS fsync stops at the drive's cache.
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
    int result;
    do result = ::fsync(fd);
    while (result < 0 && errno == EINTR);
    return result;
}

void AtomicFile::replaceAt(int folderFd, const std::filesystem::path& folder, const std::string& name,
                           const std::string& temporaryName, std::string_view bytes, mode_t mode) {
    const std::filesystem::path temporaryPath = folder / temporaryName;
    UniqueFd fd(::openat(folderFd, temporaryName.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!fd) {
        int error = errno;
        ::unlinkat(folderFd, temporaryName.c_str(), 0);
        throwOsError("cannot write", temporaryPath, error);
    }
    commitTemporary(folderFd, std::move(fd), temporaryName, name, bytes, temporaryPath, folder / name);
}

void AtomicFile::replace(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename())
        throw StorageError("cannot write " + path.string() + ": not a file name");
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = path.filename().string();
    UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd) throwOsError("cannot write", path, errno);

    // The rename would put the picture in place of a device, a FIFO or a link (not where it points).
    struct stat st {};
    if (::fstatat(folderFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
        throw StorageError("cannot write " + path.string() + ": " +
                           (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file"));

    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temporaryName = temporaryNameFor(name, attempt);
        // 0666 less the umask, as any program makes a file the user asked for.
        UniqueFd fd(::openat(folderFd.get(), temporaryName.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd) {
            if (errno == EEXIST) continue;
            throwOsError("cannot write", path, errno);
        }
        commitTemporary(folderFd.get(), std::move(fd), temporaryName, name, bytes, path, path);
        // The rename reaches the device with the folder.
        if (syncToDevice(folderFd.get()) < 0) throwOsError("cannot sync the folder of", path, errno);
        return;
    }
    throw StorageError("cannot write " + path.string() + ": every temporary name beside it is taken");
}

}  // namespace platform
