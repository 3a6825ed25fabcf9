/*
 * Turns bytes into text by cutting each group of three, 24 bits, into four 6-bit indexes of the
 * alphabet.
 */
#include "platform/online/Base64.h"

#include <cstdint>

namespace platform {

std::string base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the uint8_t casts, bytes from 0x80 up could sign-extend and overwrite their
        // neighbours' bits.
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
    }
    // "M" gives "TQ==" and "Ma" gives "TWE=".
    if (const size_t left = bytes.size() - i; left > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (left == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += left == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace platform
