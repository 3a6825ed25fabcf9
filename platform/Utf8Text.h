#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 as text from outside comes: possibly malformed. A malformed sequence (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a sequence cut
// off) counts as one byte of U+FFFD, as browsers and the JSON library's replace mode read it.
class Utf8Text {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point that starts at text[at]; length is set to its size in bytes.
    static char32_t decode(std::string_view text, size_t at, size_t& length);
    static void append(std::string& out, char32_t codePoint);
    // The text with each malformed byte replaced by U+FFFD.
    static std::string repaired(std::string_view text);
    // Code points in valid UTF-8.
    static size_t codePoints(std::string_view utf8);
};

}  // namespace platform
