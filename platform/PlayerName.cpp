/*
 * Turns a name from any source into one the game can keep. clean decodes and re-encodes it code
 * point by code point; orDefault and fromLogin build on it and fall back to kDefault, so neither
 * returns an empty string.
 */
#include "platform/PlayerName.h"

#include "platform/Utf8Text.h"

namespace platform {
namespace {

bool isControlCharacter(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string PlayerName::clean(std::string_view raw) {
    std::string out;
    size_t kept = 0;
    // Stops at the limit: of a name of a megabyte only the first few bytes are read.
    for (size_t i = 0; i < raw.size() && kept < kMaxCodePoints;) {
        size_t length = 1;
        const char32_t cp = Utf8Text::decode(raw, i, length);
        i += length;
        // Dropped characters do not count towards the limit: 40 tabs before "Ann" still give
        // "Ann".
        if (isControlCharacter(cp)) continue;
        Utf8Text::append(out, cp);
        ++kept;
    }
    return out;
}

std::string PlayerName::orDefault(std::string_view raw) {
    std::string name = clean(raw);
    return name.empty() ? kDefault : name;
}

std::string PlayerName::fromLogin(const EnvironmentLookup& environment) {
    for (const char* variable : {"USER", "LOGNAME"}) {
        std::optional<std::string> value = environment(variable);
        if (!value) continue;
        // A USER of control characters alone cleans to nothing, so LOGNAME gets its turn.
        if (std::string name = clean(*value); !name.empty()) return name;
    }
    return kDefault;
}

}  // namespace platform
