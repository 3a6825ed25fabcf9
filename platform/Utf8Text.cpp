/*
 * Decodes and encodes UTF-8 one code point at a time. decode reports malformed input as
 * kReplacement with length 1, so a caller that steps by length always moves forward and resumes at
 * the very next byte; repaired is such a loop.
 */
#include "platform/Utf8Text.h"

namespace platform {

// at must be below text.size(), as the lead byte is read without a check.
char32_t Utf8Text::decode(std::string_view text, size_t at, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    size_t extra = 0;
    char32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    // at + extra is the index of the last byte needed: a three-byte lead at index 4 needs a text
    // of at least 7 bytes.
    if (at + extra >= text.size()) return kReplacement;
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    // least refuses overlong forms: the bytes C0 AF give 0x2F, below 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    length = extra + 1;
    return cp;
}

void Utf8Text::append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Utf8Text::repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t cp = decode(text, i, length);
        // A U+FFFD properly encoded in the text has length 3, so it is copied like any valid
        // sequence.
        if (cp == kReplacement && length == 1)
            append(out, cp);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

size_t Utf8Text::codePoints(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace platform
