/*
 * One pass without recursion measures nesting, and long text is cut without splitting a UTF-8
 * character.
 */
#include "platform/JsonText.h"

#include <algorithm>

namespace platform {

size_t jsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket at depth zero is skipped, so the unsigned depth cannot wrap.
            --depth;
        }
    }
    return deepest;
}

std::string quotePrefix(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    // Cut before a UTF-8 continuation byte would be split.
    size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Sizes are bytes: "abcéd" with maxChars 4 would split the two-byte é, so cut steps back to 3
    // and gives "abc...".
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace platform
