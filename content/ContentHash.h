#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Names a content file by its bytes (64-bit FNV-1a): a replay recorded with other content is
// told apart before it is played. Not a defence against a forger, who could pick any content.
class ContentHash {
public:
    static constexpr uint64_t of(std::string_view bytes) {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
        return hash;
    }
    // Sixteen hexadecimal digits, as lines and files show it.
    static std::string hex(uint64_t hash) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 15; i >= 0; --i, hash >>= 4) out[size_t(i)] = kDigits[hash & 15];
        return out;
    }
};
