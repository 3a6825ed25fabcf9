#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Standard base64 (RFC 4648, with padding) as a replay travels in JSON.
class Base64 {
public:
    // The bytes, or nothing when the text is not base64 or decodes to more than maxBytes.
    static std::optional<std::string> decode(std::string_view text, size_t maxBytes);
    static std::string encode(std::string_view bytes);
};

}  // namespace server
