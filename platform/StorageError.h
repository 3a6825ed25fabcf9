#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A profile could not be read or written. The message is one line naming the path and the
// operating system's reason, fit to show to the player as it is.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Another running copy of the game holds the profile directory.
class ProfileInUseError : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace platform
