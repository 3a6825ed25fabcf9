#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Bounds for JSON that the player's files hold. The library parses without limits and prints
// recursively, so a hostile file is checked against these before it is parsed or quoted.
inline constexpr size_t kMaxJsonNesting = 64;
inline constexpr size_t kQuoteChars = 40;

// The deepest nesting of arrays and objects in the text, counted outside strings. It stops
// counting once past limit, so the answer is at most limit + 1.
size_t jsonNestingDepth(std::string_view text, size_t limit = kMaxJsonNesting);

// The first maxChars characters of a text, with "..." when there was more.
std::string quotePrefix(std::string_view text, size_t maxChars = kQuoteChars);

// A value as compact JSON for a log line, cut to maxChars. It prints no more than it shows, so
// a value of any size or depth costs at most maxChars levels of printing.
template <class Json>
std::string quoteJson(const Json& value, size_t maxChars = kQuoteChars);

namespace detail {
template <class Json>
void printCapped(const Json& value, std::string& out, size_t cap) {
    if (out.size() > cap) return;
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (out.size() > cap) return;
            if (!first) out += ',';
            first = false;
            printCapped(item, out, cap);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > cap) return;
            if (!first) out += ',';
            first = false;
            out += Json(it.key()).dump();
            out += ':';
            printCapped(it.value(), out, cap);
        }
        out += '}';
    } else if (value.is_string()) {
        const auto& text = value.template get_ref<const typename Json::string_t&>();
        out +=
            Json(std::string(text.substr(0, cap + 1))).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}
}  // namespace detail

template <class Json>
std::string quoteJson(const Json& value, size_t maxChars) {
    std::string out;
    detail::printCapped(value, out, maxChars);
    return quotePrefix(out, maxChars);
}

}  // namespace platform
