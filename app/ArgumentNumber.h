#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// A command-line argument that cannot be used; the message is the one line to print.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whole numbers of the command line, each read against its stated range. The library's own
// conversions accept "-5" for an unsigned seed and quote ranges as 309-digit doubles; these say
// plainly what was expected and quote a short prefix of what was given.
class ArgumentNumber {
public:
    static int64_t whole(const std::string& option, const std::string& text, int64_t minimum, int64_t maximum);
    // Any unsigned 64-bit value, in decimal.
    static uint64_t seed(const std::string& option, const std::string& text);
};
