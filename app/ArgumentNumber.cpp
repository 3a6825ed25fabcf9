/*
 * Turns the text of a command-line option into a 64-bit integer, or throws a UsageError naming the
 * option, what was expected and the start of what was given. Both entry points parse with one
 * template and fail through one function, so a value is returned only after its checks have
 * passed.
 */
#include "app/ArgumentNumber.h"

#include <charconv>
#include <limits>

#include "platform/BoundedJson.h"

namespace {

template <typename T>
bool readDecimal(const std::string& text, T& value) {
    // Digits only (a minus sign for signed values): no spaces, no plus, no hexadecimal.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops without an error at the first character it can't use, so "12x" yields 12
    // and only ptr == end rejects it. Overflow shows up in ec.
    return !text.empty() && text[0] != '+' && ec == std::errc() && ptr == end;
}

[[noreturn]] void refuse(const std::string& option, const std::string& expected, const std::string& text) {
    throw UsageError(option + ": expected " + expected + ", got \"" + platform::BoundedJson::shortText(text, 24) + "\"");
}

}  // namespace

int64_t ArgumentNumber::whole(const std::string& option, const std::string& text, int64_t minimum, int64_t maximum) {
    int64_t value = 0;
    if (!readDecimal(text, value) || value < minimum || value > maximum)
        refuse(option, "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum), text);
    return value;
}

uint64_t ArgumentNumber::seed(const std::string& option, const std::string& text) {
    uint64_t value = 0;
    if (!readDecimal(text, value))
        refuse(option, "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()), text);
    return value;
}
