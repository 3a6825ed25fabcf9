#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// An environment variable's value, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
std::optional<std::string> systemEnvironment(const std::string& name);

}  // namespace platform
