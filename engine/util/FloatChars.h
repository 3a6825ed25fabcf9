#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars for float and double with the same contract: no leading space or '+', decimal
// or exponent form, inf and nan, errc::invalid_argument when nothing is a number,
// errc::result_out_of_range (value untouched) when it does not fit. The page's standard library
// (libc++ 14) has no floating-point from_chars; there strtod, in the C locale the game keeps,
// does the reading.
template <class T>
std::from_chars_result floatFromCharsByStrtod(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    const std::string text(first, last);
    std::from_chars_result invalid{first, std::errc::invalid_argument};
    const char* digits = text.c_str() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (text.empty() || *digits == '+' || *digits == '-' || std::isspace(static_cast<unsigned char>(*digits)) ||
        std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return invalid;
    std::string readable = text;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))  // no hex here: only the 0 is read
        readable.resize(std::size_t(digits - text.c_str()) + 1);
    errno = 0;
    char* end = nullptr;
    const T read = std::is_same_v<T, float> ? T(std::strtof(readable.c_str(), &end))
                                            : T(std::strtod(readable.c_str(), &end));
    if (end == readable.c_str()) return invalid;
    const char* stop = first + (end - readable.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

template <class T>
std::from_chars_result floatFromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return floatFromCharsByStrtod(first, last, value);
#endif
}

}  // namespace engine
