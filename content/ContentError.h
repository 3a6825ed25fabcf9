#pragma once
#include <stdexcept>
#include <string>

// A content file that cannot be used: the message names the file, the key and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
