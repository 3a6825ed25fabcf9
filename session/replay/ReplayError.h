#pragma once
#include <stdexcept>
#include <string>

// A replay that cannot be played: damaged, of another format version, recorded with other
// content, or holding inputs the game cannot have had. The message is one line saying which.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
