/*
 * Reads a process environment variable, keeping unset (nullopt) apart from set but empty.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> systemEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace platform
