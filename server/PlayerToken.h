#pragma once
#include <string>
#include <string_view>

namespace server {

// A player's secret: 32 random bytes sent once as 64 hex digits; the service keeps only its
// SHA-256, so a copy of the store signs nobody in.
class PlayerToken {
public:
    static constexpr size_t kBytes = 32;

    static std::string generate();                    // hex, from RAND_bytes
    static std::string hash(std::string_view token);  // SHA-256, hex
    // Whether two hashes are the same, in time that does not depend on where they differ.
    static bool sameHash(std::string_view a, std::string_view b);
    // Whether text has the shape of a token (64 lowercase hex digits).
    static bool wellFormed(std::string_view token);
};

}  // namespace server
