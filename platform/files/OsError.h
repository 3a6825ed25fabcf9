#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Throws StorageError "<what> <path>: <the operating system's text for error>".
[[noreturn]] void throwOsError(const std::string& what, const std::filesystem::path& path, int error);

}  // namespace platform
