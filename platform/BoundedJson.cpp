/*
 * Parses JSON under a nesting limit and makes short, printable texts of values for messages.
 * BoundedJson::parse lets the library's event parser drive DepthLimitedBuilder, which hands the
 * events on to the library's own document builder and returns false to stop the parse. After a
 * failure the builder tells whether depth or syntax was the cause, and where() turns a character
 * count into the line and column of the JsonTextError.
 */
#include "platform/BoundedJson.h"

#include <algorithm>

namespace platform {

namespace {

using nlohmann::json;

// Builds the document through the library's own builder, refusing to go deeper than the limit
// and keeping where the text went wrong instead of throwing the library's exceptions.
class DepthLimitedBuilder : public nlohmann::json_sax<json> {
public:
    // false turns off the inner builder's exceptions, so errors are reported by return value.
    DepthLimitedBuilder(json& result, int maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    // The depth is counted first, so a container past the limit never reaches the document
    // builder.
    bool start_object(std::size_t n) override { return deeper() && dom_.start_object(n); }
    bool key(string_t& v) override { return dom_.key(v); }
    bool end_object() override { return --depth_, dom_.end_object(); }
    bool start_array(std::size_t n) override { return deeper() && dom_.start_array(n); }
    bool end_array() override { return --depth_, dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        position_ = position;
        // The library's text names the token read last, which can be any length: keep the reason.
        std::string what = e.what();
        // The number's position counts through its last character, so its length is taken off to
        // point at its start. For a 5-character number ending at position 12 that is 12 - 5 + 1 =
        // 8.
        if (e.id == 406) {
            what = "a number too large to read";
            if (position >= token.size()) position_ = position - token.size() + 1;  // where it starts
        } else {
            auto start = what.find(": ");
            what = start == std::string::npos ? "not valid JSON" : "not valid JSON: " + what.substr(start + 2);
            auto lastRead = what.find("; last read");
            if (lastRead != std::string::npos) what.erase(lastRead);
            const std::string prefix = "syntax error while parsing ";
            if (auto p = what.find(prefix); p != std::string::npos) what.erase(p, prefix.size());
        }
        error_ = what;
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    size_t position() const { return position_; }
    const std::string& error() const { return error_; }

private:
    // With a limit of 32 the 32nd level passes and the 33rd stops the parse. The parser doesn't
    // call parse_error for such a stop, so tooDeep_ is the only trace of it and position_ stays 0.
    bool deeper() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    size_t position_ = 0;
    std::string error_;
};

// Line and column (from 1) of the character before `consumed` characters were read.
std::string where(std::string_view text, size_t consumed) {
    // Counts of 0 and 1 both mean the first character, and a count past the end is held to the
    // text's size.
    size_t at = std::min(consumed > 0 ? consumed - 1 : 0, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(at), '\n'));
    size_t lineStart = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// The final true passed to sax_parse makes anything but white space after the document an error.
json BoundedJson::parse(std::string_view text, int maxDepth) {
    json result;
    DepthLimitedBuilder builder(result, maxDepth);
    // The position of a nesting error is where the parser stood: count what it consumed.
    bool ok = json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
    if (ok) return result;
    if (builder.tooDeep()) {
        // Find the opening bracket past the limit: the parser stopped right after it.
        int depth = 0;
        // Brackets inside strings don't nest, and escaped keeps a \" from ending the string early.
        // The parser has already accepted the text up to the bracket sought, so this simple scan
        // agrees with it.
        bool inString = false, escaped = false;
        size_t at = 0;
        for (; at < text.size(); ++at) {
            char c = text[at];
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                // The same comparison as in deeper(). With a limit of 2, "[[[" stops at index 2
                // and is reported as column 3.
                if (++depth > maxDepth) break;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        throw JsonTextError(where(text, at + 1) + ": nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    throw JsonTextError(where(text, builder.position()) + ": " + shortText(builder.error(), 120));
}

std::string BoundedJson::quote(const json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        std::string cut = s.size() > kQuoteChars ? s.substr(0, kQuoteChars) : s;
        // The cut counts bytes and may split a UTF-8 character. The replace handler writes a
        // substitute for it, where the default would throw.
        std::string text = json(cut).dump(-1, ' ', false, json::error_handler_t::replace);
        // Inserted before the closing quote, so the dots stand inside the quoted text.
        if (cut.size() < s.size()) text.insert(text.size() - 1, "...");
        return text;
    }
    // Numbers, booleans and null end up here.
    return shortText(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Each byte read adds one byte to out, so a shorter out means the text was cut. The dots come on
// top: the result can be maxChars + 3 long.
std::string BoundedJson::shortText(std::string_view text, size_t maxChars) {
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < maxChars; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : char(c);
    }
    if (out.size() < text.size()) out += "...";
    return out;
}

}  // namespace platform
