#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Environment.h"

namespace platform {

// A player's name as the game keeps, stores and draws it, wherever it came from (the login name,
// a leaderboard file, the page): valid UTF-8 (each malformed byte becomes U+FFFD, so the JSON
// library can always write it), no control characters, at most kMaxCodePoints code points (a
// name of any length costs the same to lay out and stays short on the board).
class PlayerName {
public:
    static constexpr size_t kMaxCodePoints = 32;
    static constexpr const char* kDefault = "Player";

    static std::string clean(std::string_view raw);
    // clean, or kDefault when nothing is left of it.
    static std::string orDefault(std::string_view raw);
    // The login name, as login tools find it: USER, else LOGNAME, else kDefault.
    static std::string fromLogin(const EnvironmentLookup& environment = systemEnvironment);
};

}  // namespace platform
