#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// JSON text that cannot be used: the message is one short line, "line L, column C: what".
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads JSON that comes from outside (files, stored records) with limits, so that no text can
// crash the reader or whoever prints a value from it: nesting is bounded, a number past the
// range of a double is an error, and every failure is a JsonTextError. Values and texts quoted
// in messages are cut to a short prefix on one line.
class BoundedJson {
public:
    static constexpr int kDefaultMaxDepth = 32;
    static constexpr size_t kQuoteChars = 40;

    static nlohmann::json parse(std::string_view text, int maxDepth = kDefaultMaxDepth);
    // A value as JSON text, at most about kQuoteChars long; lists and objects by their kind.
    static std::string quote(const nlohmann::json& value);
    // Raw text made printable (no control bytes) and cut to about maxChars.
    static std::string shortText(std::string_view text, size_t maxChars = kQuoteChars);
};

}  // namespace platform
