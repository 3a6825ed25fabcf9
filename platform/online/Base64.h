#pragma once
#include <string>
#include <string_view>

namespace platform {

// Standard base64 with padding (RFC 4648), as the board takes a replay.
std::string base64Encode(std::string_view bytes);

}  // namespace platform
