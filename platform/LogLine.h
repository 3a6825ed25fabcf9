#pragma once

#include <functional>
#include <string>

namespace platform {

// Where the platform layer sends its one-line messages; the game's log (engine::Log::line) unless a
// caller passes another.
using LogLine = std::function<void(const std::string& line)>;

}  // namespace platform
