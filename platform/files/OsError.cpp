/*
 * Turns an error number the caller has saved from errno into a StorageError with readable text.
 */
#include "platform/files/OsError.h"

#include <cstring>

#include "platform/StorageError.h"

namespace platform {

void throwOsError(const std::string& what, const std::filesystem::path& path, int error) {
    throw StorageError(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace platform
